// Serves a built site on 127.0.0.1 as a host that serves precompressed files does: FILE.br or
// FILE.gz in place of FILE where the browser accepts it. Shared by the browser tests, the benchmark,
// the screenshots and scripts/web.sh.
//   node tests/web/server.mjs SITE_DIR PORT
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

async function firstReadable(paths) {
  for (const [path, encoding] of paths) {
    try {
      return {body: await readFile(path), encoding};
    } catch {
      // the next one
    }
  }
  return null;
}

/**
 * Serves `site` on 127.0.0.1 (a free port unless one is given); resolves to {url, site, close, stop}.
 * With `compressed` false it sends every file as it is, as a plain server does.
 * `site` may be changed while it serves, as a host's files are by a new build; `stop` drops every
 * connection at once, as the network going away does; while `silent` is true it takes requests
 * and answers none, as a network with a weak signal does.
 */
export async function serveSite(site, port = 0, {compressed = true} = {}) {
  const served = {site, silent: false};
  const server = createServer(async (request, response) => {
    if (served.silent) return;
    const asked = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const path = join(served.site, asked.endsWith('/') ? `${asked}index.html` : asked);
    const accepted = compressed ? request.headers['accept-encoding'] || '' : '';
    const found = await firstReadable([
      ...encodings.filter(([name]) => accepted.includes(name)).map(([name, suffix]) => [path + suffix, name]),
      [path, null],
    ]);
    if (!found) {
      response.writeHead(404);
      response.end();
      return;
    }
    // A file asked for by its build never changes; anything else (the page, its worker) may.
    const versioned = new URL(request.url, 'http://x').searchParams.has('v');
    const headers = {
      'Content-Type': types[extname(path)] || 'application/octet-stream', 'Vary': 'Accept-Encoding',
      'Cache-Control': versioned ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    if (found.encoding) headers['Content-Encoding'] = found.encoding;
    response.writeHead(200, headers);
    response.end(found.body);
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  served.url = `http://127.0.0.1:${server.address().port}/`;
  served.close = () => new Promise((resolve) => server.close(resolve));
  served.stop = () => {
    const closed = served.close();
    server.closeAllConnections();
    return closed;
  };
  return served;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port] = process.argv.slice(2);
  if (!site || !port) {
    console.error('usage: node server.mjs SITE_DIR PORT');
    process.exit(2);
  }
  await serveSite(site, Number(port));
}
