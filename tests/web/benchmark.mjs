// Measures the browser build against the native one, in one run, and prints the table of
// docs/performance.md: the cost of a headless frame of the shipped resort (no rendering, no sound,
// 60 frames per second, game minutes 5 to 10, so that the browser's optimizing compiler has taken
// over, as it does within seconds of play), the download size, the time to the first frame, and
// the rendered page's frames per second beside a trivial WebGL 2 page's.
//   node tests/web/benchmark.mjs build/release/app/sunbed [--frame-rate-only] [--site DIR] [--rounds N]
// --site measures a page built elsewhere (an older build, for a before-and-after table).
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, gzipSync} from 'node:zlib';
import {launchBrowser, openGame, phone, servePage, site} from './browser.mjs';

const [native, ...flags] = process.argv.slice(2);
if (!native) {
  console.error('usage: node benchmark.mjs PATH/TO/NATIVE/sunbed [--frame-rate-only] [--site DIR] [--rounds N]');
  process.exit(2);
}
const flag = (name) => flags.indexOf(name);
const frameRateOnly = flag('--frame-rate-only') >= 0;
const servedSite = flag('--site') >= 0 ? flags[flag('--site') + 1] : site;
const frameRateRounds = flag('--rounds') >= 0 ? Number(flags[flag('--rounds') + 1]) : 3;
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
  const server = await servePage(servedSite);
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
const served = () => readdirSync(servedSite).filter((name) => !name.endsWith('.gz') && !name.endsWith('.br'));

function downloadSizes() {
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  for (const name of served()) {
    const content = readFileSync(join(servedSite, name));
    raw += content.length;
    gzip += gzipSync(content, {level: 9}).length;
    brotli += brotliCompressSync(content).length;
  }
  return {raw, gzip, brotli};
}

const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const us = (ms) => `${(ms * 1000).toFixed(1)} µs`;

// The rendered frame: the game page and a trivial WebGL 2 page of the same size (60 multisampled
// triangles a frame, at the device pixel ratio) take turns in one browser, one page open at a time,
// each counting its animation frames over a few seconds after a warm-up. Early is a new game; late is
// the save of a 3,600 s autopilot game of the native build, read in from the browser's storage.
const warmUpMs = 3000;
const countMs = 6000;

const trivialPage = `<!doctype html><html><body style="margin:0;overflow:hidden">
<canvas id="c" style="width:100vw;height:100vh;display:block"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio);
c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext('webgl2', {antialias: true});
const shader = (type, source) => { const s = gl.createShader(type); gl.shaderSource(s, source); gl.compileShader(s); return s; };
const program = gl.createProgram();
gl.attachShader(program, shader(gl.VERTEX_SHADER, '#version 300 es\\nin vec2 p; uniform float t; void main() { float a = t + float(gl_VertexID / 3) * 0.7; gl_Position = vec4(p + 0.6 * vec2(cos(a), sin(a)), 0, 1); }'));
gl.attachShader(program, shader(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision mediump float; out vec4 o; void main() { o = vec4(1, 0.8, 0.4, 1); }'));
gl.linkProgram(program);
gl.useProgram(program);
const corners = [];
for (let i = 0; i < 60; ++i) corners.push(-0.1, -0.1, 0.1, -0.1, 0, 0.15);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(corners), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const time = gl.getUniformLocation(program, 't');
(function frame(ms) {
  gl.clearColor(0.3, 0.6, 0.9, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.uniform1f(time, ms / 1000);
  gl.drawArrays(gl.TRIANGLES, 0, 180);
  requestAnimationFrame(frame);
})(0);
</script></body></html>`;

// Animation frames a second that the page draws, counted by a callback of its own beside the page's.
const framesPerSecond = (page) =>
  page.evaluate(
    (warm, count) =>
      new Promise((resolve) => {
        let start = -1;
        let frames = 0;
        const end = performance.now() + warm;
        const tick = (ms) => {
          if (start < 0 && ms >= end) start = ms;
          else if (start >= 0) ++frames;
          if (start >= 0 && ms - start >= count) resolve((frames * 1000) / (ms - start));
          else requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }),
    warmUpMs,
    countMs,
  );

// What the game's canvas draws into, and its context's multisampling.
const canvasOf = (page) =>
  page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {width: c.width, height: c.height, antialias: Module.ctx.getContextAttributes().antialias};
  });

function lateSave() {
  const saves = mkdtempSync(join(tmpdir(), 'sunbed-late-'));
  // Saved a day ahead of the clock, so that the page's launch finds no time away to greet.
  const now = Math.floor(Date.now() / 1000) + 86400 - 3600;
  const args = ['--headless', '--autopilot', '--seconds', '3600', '--seed', '1', '--new-game', '--save-dir', saves,
                '--now', String(now), '--log', '/dev/null'];
  execFileSync(native, args, {stdio: 'ignore'});
  const save = readFileSync(join(saves, 'set.tsf'));
  rmSync(saves, {recursive: true, force: true});
  return save.toString('base64');
}

// The profile of a frame: WebGL calls counted by kind, with the page's context wrapped before it loads
// (the wrapping slows the page, so frame rates are measured without it).
function countWebGlCalls() {
  const kinds = {
    draws: /^draw/,
    uploads: /^(bufferData|bufferSubData|texImage2D|texSubImage2D)$/,
    queries: /^(get|is|check)/,
  };
  window.glCalls = {draws: 0, uploads: 0, queries: 0, state: 0, frames: 0};
  const proto = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const method = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof method.value !== 'function' || name === 'constructor') continue;
    const kind = Object.keys(kinds).find((k) => kinds[k].test(name)) || 'state';
    proto[name] = function(...args) {
      ++window.glCalls[kind];
      return method.value.apply(this, args);
    };
  }
  const frame = window.requestAnimationFrame.bind(window);
  const count = () => { ++window.glCalls.frames; frame(count); };
  frame(count);
}

async function webGlCallsPerFrame(page) {
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1000)));
  const start = await page.evaluate(() => ({...window.glCalls}));
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 3000)));
  const end = await page.evaluate(() => ({...window.glCalls}));
  const frames = end.frames - start.frames;
  return Object.fromEntries(['draws', 'state', 'uploads', 'queries'].map((k) => [k, (end[k] - start[k]) / frames]));
}

// Where the frame's time goes, from chromium's own trace of a few seconds: the share of the wall
// time that the page's main thread runs tasks, and waits in them for the GPU process (which, with
// software WebGL, draws on the processor too), and that the GPU process's main thread runs tasks.
async function traceShares(page) {
  await page.tracing.start({categories: ['toplevel', 'gpu', 'blink', 'v8']});
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 3000)));
  const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8')).traceEvents;
  const threads = {};
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') threads[`${e.pid}:${e.tid}`] = e.args.name;
  const spent = {};
  let first = Infinity;
  let last = 0;
  for (const e of events) {
    if (e.ph !== 'X' || !e.dur) continue;
    first = Math.min(first, e.ts);
    last = Math.max(last, e.ts + e.dur);
    const key = `${threads[`${e.pid}:${e.tid}`]} ${e.name}`;
    spent[key] = (spent[key] || 0) + e.dur;
  }
  const share = (key) => (spent[key] || 0) / (last - first);
  return {
    page: share('CrRendererMain ThreadControllerImpl::RunTask'),
    waiting: share('CrRendererMain CommandBufferHelper::Finish'),
    gpu: share('CrGpuMain ThreadControllerImpl::RunTask'),
  };
}

async function gamePage(browser, url, save, profile = false) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  if (profile) await page.evaluateOnNewDocument(countWebGlCalls);
  await openGame(page, url);
  if (save) {
    await page.evaluate((base64) => {
      FS.writeFile('/save/set.tsf', Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0)));
      return SunbedStorage.settled();
    }, save);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, {timeout: 120000});
  }
  return {page, close: () => context.close()};
}

async function frameRates() {
  const save = lateSave();
  const server = await servePage(servedSite);
  const browser = await launchBrowser();
  const rates = {trivial: [], early: [], late: []};
  const calls = {};
  const shares = {};
  let canvas;
  try {
    for (let i = 0; i < frameRateRounds; ++i) {
      const trivial = await browser.newPage();
      await trivial.setViewport(phone);
      await trivial.setContent(trivialPage);
      rates.trivial.push(await framesPerSecond(trivial));
      await trivial.close();
      for (const [when, data] of [['early', null], ['late', save]]) {
        const game = await gamePage(browser, server.url, data);
        canvas = await canvasOf(game.page);
        rates[when].push(await framesPerSecond(game.page));
        await game.close();
      }
    }
    for (const [when, data] of [['early', null], ['late', save]]) {
      const game = await gamePage(browser, server.url, data, true);
      calls[when] = await webGlCallsPerFrame(game.page);
      await game.close();
      const traced = await gamePage(browser, server.url, data);
      shares[when] = await traceShares(traced.page);
      await traced.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return {rates, calls, shares, canvas};
}

const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${median(values).toFixed(1)} (${sorted[0].toFixed(1)} to ${sorted[sorted.length - 1].toFixed(1)})`;
};
const ratios = (game, trivial) => game.map((fps, i) => fps / trivial[i]);

async function printFrameRates() {
  const {rates, calls, shares, canvas} = await frameRates();
  console.log(`\nRendered frames at ${phone.width} x ${phone.height} CSS pixels, ratio ${phone.deviceScaleFactor}: ` +
              `the game draws ${canvas.width} x ${canvas.height}, multisampling ${canvas.antialias ? 'on' : 'off'}; ` +
              `${frameRateRounds} rounds in turns, median (lowest to highest).\n`);
  console.log('| page | frames per second | game / trivial, round by round | goal |');
  console.log('|---|---|---|---|');
  console.log(`| trivial WebGL 2 page | ${spread(rates.trivial)} | | |`);
  for (const when of ['early', 'late']) {
    const r = ratios(rates[when], rates.trivial);
    console.log(`| game, ${when} | ${spread(rates[when])} | ${r.map((x) => x.toFixed(2)).join(', ')} | at least 0.9 |`);
  }
  console.log('\n| WebGL calls a frame | draws | state changes | buffer and texture uploads | queries |');
  console.log('|---|---|---|---|---|');
  for (const when of ['early', 'late']) {
    const c = calls[when];
    console.log(`| ${when} | ${c.draws.toFixed(0)} | ${c.state.toFixed(0)} | ${c.uploads.toFixed(0)} | ${c.queries.toFixed(0)} |`);
  }
  const percent = (x) => `${(100 * x).toFixed(0)} %`;
  console.log('\n| share of the wall time (chromium\'s trace) | page\'s main thread busy | of which waiting for the GPU process | GPU process\'s main thread busy |');
  console.log('|---|---|---|---|');
  for (const when of ['early', 'late']) {
    const t = shares[when];
    console.log(`| ${when} | ${percent(t.page)} | ${percent(t.waiting)} | ${percent(t.gpu)} |`);
  }
}

if (frameRateOnly) {
  await printFrameRates();
  process.exit(0);
}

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

await printFrameRates();
