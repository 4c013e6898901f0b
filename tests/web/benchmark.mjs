// Measures the browser build against the native one, in one run, and prints the table of
// docs/performance.md: the cost of a headless frame of the shipped resort (no rendering, no sound,
// 60 frames per second, game minutes 5 to 10, so that the browser's optimizing compiler has taken
// over, as it does within seconds of play), the download size, and the time to the first frame.
//   node tests/web/benchmark.mjs build/release/app/sunbed
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, gzipSync} from 'node:zlib';
import {launchBrowser, openGame, phone, servePage, site} from './browser.mjs';

const native = process.argv[2];
if (!native) {
  console.error('usage: node benchmark.mjs PATH/TO/NATIVE/sunbed');
  process.exit(2);
}
const frames = 5 * 3600;  // five minutes of game time
const rounds = 3;
const best = (values) => Math.min(...values);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Native: the processor time of a headless run of ten minutes less that of one of five, which leaves
// out the start-up (loading the scene, synthesizing the sounds) and the first five minutes that both
// share. Processor time, not wall time: the idle resort's five minutes cost some 30 ms, less than the
// wall time that the save at the end waits for the disk varies by. Each length's quickest run is taken
// on its own: the quickest difference of pairs picks the pair whose noise lies most the wrong way.
const nativeRounds = 5;
function nativeFrameMs(options) {
  const saves = mkdtempSync(join(tmpdir(), 'sunbed-bench-'));
  const run = (seconds) => {
    rmSync(saves, {recursive: true, force: true});  // each run starts a new game
    const args = ['--headless', ...options, '--seconds', String(seconds), '--save-dir', saves, '--log', '/dev/null'];
    // bash's `time` reports the child's user and system time from getrusage, to the millisecond.
    const timed = spawnSync('bash', ['-c', 'TIMEFORMAT="%3U %3S"; time "$@" >/dev/null 2>&1', 'bash', native, ...args],
                            {encoding: 'utf8'});
    if (timed.status !== 0) throw new Error(`${native} ${args.join(' ')} failed: ${timed.stderr}`);
    const [user, system] = timed.stderr.trim().split('\n').pop().split(' ').map(Number);
    return (user + system) * 1000;
  };
  const quickest = (seconds) => best(Array.from({length: nativeRounds}, () => run(seconds)));
  const result = (quickest((2 * frames) / 60) - quickest(frames / 60)) / frames;
  rmSync(saves, {recursive: true, force: true});
  return result;
}

async function browserFigures(query) {
  const server = await servePage();
  const browser = await launchBrowser();
  const frameMs = [];
  const coldFrameMs = [];
  const firstFrameMs = [];
  try {
    for (let i = 0; i < rounds; ++i) {
      const context = await browser.createBrowserContext();  // its own storage: a new game each time
      const page = await context.newPage();
      await page.setViewport(phone);
      await openGame(page, server.url);
      firstFrameMs.push(await page.evaluate(() => Module.firstFrameMs));
      // A fresh headless game, as the native run: no canvas, no sound, the game's first minutes.
      await page.goto(`${server.url}?headless${query}`);
      await page.waitForFunction(() => window.Module && Module.headlessReady, {timeout: 120000});
      coldFrameMs.push((await page.evaluate((n) => Module.sunbedHeadlessFrames(n), frames)) / frames);
      frameMs.push((await page.evaluate((n) => Module.sunbedHeadlessFrames(n), frames)) / frames);
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return {frameMs: best(frameMs), coldFrameMs: best(coldFrameMs), firstFrameMs: median(firstFrameMs)};
}

// The site's own files, without the precompressed copies beside them.
const served = () => readdirSync(site).filter((name) => !name.endsWith('.gz') && !name.endsWith('.br'));

function downloadSizes() {
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  for (const name of served()) {
    const content = readFileSync(join(site, name));
    raw += content.length;
    gzip += gzipSync(content, {level: 9}).length;
    brotli += brotliCompressSync(content).length;
  }
  return {raw, gzip, brotli};
}

const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const us = (ms) => `${(ms * 1000).toFixed(1)} µs`;

const nativeMs = nativeFrameMs([]);
const web = await browserFigures('');
// The autopilot plays: it buys, carries and collects, so visitors come and pay (its own look over
// the whole scene each frame is part of the frame).
const nativePlayedMs = nativeFrameMs(['--autopilot']);
const played = await browserFigures('&autopilot');
const size = downloadSizes();
const cpu = readFileSync('/proc/cpuinfo', 'utf8').match(/model name\s*:\s*(.*)/)?.[1] ?? 'unknown processor';
const chromium = execFileSync(process.env.CHROMIUM || '/usr/bin/chromium', ['--version'], {stdio: ['ignore', 'pipe', 'ignore']})
  .toString()
  .trim();

console.log(`Measured on ${cpu}, ${chromium}, headless with software WebGL.\n`);
console.log('| what | native | web | web / native | goal |');
console.log('|---|---|---|---|---|');
console.log(`| headless frame of the resort (game minutes 5 to 10) | ${us(nativeMs)} | ${us(web.frameMs)} | ` +
            `${(web.frameMs / nativeMs).toFixed(2)} | at most 2 |`);
console.log(`| the same in the first five minutes, compiler warming up | | ${us(web.coldFrameMs)} | | |`);
console.log(`| headless frame, the autopilot playing (game minutes 5 to 10) | ${us(nativePlayedMs)} | ` +
            `${us(played.frameMs)} | ${(played.frameMs / nativePlayedMs).toFixed(2)} | at most 2 |`);
console.log(`| download (${served().join(', ')}) | | ${mb(size.raw)}, gzip ${mb(size.gzip)}, ` +
            `brotli ${mb(size.brotli)} | | at most 8 MB compressed |`);
console.log(`| page load to first frame (local server, median of ${rounds}) | | ${(web.firstFrameMs / 1000).toFixed(2)} s | | |`);
