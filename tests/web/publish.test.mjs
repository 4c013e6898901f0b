// web/publish.mjs on a small site: the build's hash follows the files and nothing else, so that
// publishing again without a change keeps every visitor's cache, and the precompressed copies
// are the files themselves.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {randomBytes} from 'node:crypto';
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {root} from './browser.mjs';

const publish = (site) => execFileSync('node', [join(root, 'web/publish.mjs'), site], {encoding: 'utf8', stdio: 'pipe'});
const build = (site) => readFileSync(join(site, 'index.html'), 'utf8').match(/var build = '(\w+)'/)[1];

function site() {
  const folder = mkdtempSync(join(tmpdir(), 'sunbed-publish-'));
  writeFileSync(join(folder, 'index.html'), `<script>var build = 'unstamped';</script>${'<p>sand</p>'.repeat(200)}`);
  writeFileSync(join(folder, 'sw.js'), "const build = 'unstamped';\n");
  writeFileSync(join(folder, 'sunbed.wasm'), Buffer.alloc(5000, 7));
  writeFileSync(join(folder, 'icon.png'), randomBytes(500));  // as good as compressed already
  return folder;
}

test('the build hash is stamped into the page and its worker, and changes with a file and only then', () => {
  const folder = site();
  try {
    publish(folder);
    const first = build(folder);
    assert.match(first, /^[0-9a-f]{12}$/);
    assert.match(readFileSync(join(folder, 'sw.js'), 'utf8'), new RegExp(`const build = '${first}'`));
    publish(folder);
    assert.equal(build(folder), first, 'publishing again without a change gave a new build');
    writeFileSync(join(folder, 'sunbed.wasm'), Buffer.alloc(5000, 8));
    publish(folder);
    assert.notEqual(build(folder), first);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
});

test('each compressible file gets copies that decompress to it; the rest is sent as it is', () => {
  const folder = site();
  try {
    publish(folder);
    const names = readdirSync(folder).sort();
    assert.deepEqual(names, ['icon.png', 'index.html', 'index.html.br', 'index.html.gz', 'sunbed.wasm', 'sunbed.wasm.br',
                             'sunbed.wasm.gz', 'sw.js']);
    for (const name of ['index.html', 'sunbed.wasm']) {
      const file = readFileSync(join(folder, name));
      assert.deepEqual(gunzipSync(readFileSync(join(folder, `${name}.gz`))), file, name);
      assert.deepEqual(brotliDecompressSync(readFileSync(join(folder, `${name}.br`))), file, name);
    }
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
});

test('a site whose page names no build stops with the file and the reason', () => {
  const folder = site();
  try {
    writeFileSync(join(folder, 'sw.js'), '// no build line\n');
    assert.throws(() => publish(folder), (error) => /sw\.js: no line "var build = '\.\.\.'" or "const build = '\.\.\.'" to stamp/.test(error.stderr));
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
});
