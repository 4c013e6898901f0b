// Makes a built site ready to host: stamps the build's hash into the page and its service worker,
// and writes each file precompressed beside it (FILE.gz, FILE.br) for a host that serves those.
// Run again after a change, it gives the new build a new hash; unchanged, the same one.
//   node web/publish.mjs SITE_DIR
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: node publish.mjs SITE_DIR');
  process.exit(2);
}

// Both files name the build in one line of this form.
const stamp = /(\b(?:var|const) build = ')[^']*(')/;
const stamped = ['index.html', 'sw.js'];
const compressed = (name) => name.endsWith('.gz') || name.endsWith('.br');

const names = readdirSync(site).filter((name) => !compressed(name)).sort();
for (const name of stamped)
  if (!names.includes(name) || !stamp.test(readFileSync(join(site, name), 'utf8')))
    throw new Error(`${join(site, name)}: no line "var build = '...'" or "const build = '...'" to stamp`);

// The hash covers every file as it would be unstamped: the worker follows from the rest.
const hash = createHash('sha256');
for (const name of names.filter((n) => n !== 'sw.js')) {
  const file = readFileSync(join(site, name));
  const content = stamped.includes(name) ? Buffer.from(file.toString('utf8').replace(stamp, '$1$2')) : file;
  hash.update(`${name}\0${content.length}\0`);
  hash.update(content);
}
const build = hash.digest('hex').slice(0, 12);

for (const name of stamped) {
  const path = join(site, name);
  writeFileSync(path, readFileSync(path, 'utf8').replace(stamp, `$1${build}$2`));
}

for (const name of readdirSync(site).filter(compressed)) rmSync(join(site, name));
// A copy that saves less than a tenth (the icons, already compressed) is left out: the host then
// sends the file itself.
for (const name of names) {
  const content = readFileSync(join(site, name));
  const copies = {
    gz: gzipSync(content, {level: 9}),
    br: brotliCompressSync(content, {
      params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: content.length},
    }),
  };
  for (const [suffix, copy] of Object.entries(copies))
    if (copy.length < content.length * 0.9) writeFileSync(join(site, `${name}.${suffix}`), copy);
}
console.log(`Published build ${build} in ${site}`);
