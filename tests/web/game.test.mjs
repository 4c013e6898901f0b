// The browser build in a real browser: the page loads and draws the resort, touch steers the
// player as on the desktop, sound starts on the first touch, and the save folder survives a reload.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {launchBrowser, openGame, phone, putSave, root, servePage, site} from './browser.mjs';
import {serveSite} from './server.mjs';

let server;
let browser;

before(async () => {
  server = await servePage();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function object(state, path) {
  const found = state.objects.find((o) => o.path === path);
  assert.ok(found, `no object ${path} in the state dump`);
  return found;
}

function field(state, path, type, name) {
  const component = object(state, path).components.find((c) => c.type === type);
  assert.ok(component, `no ${type} on ${path}`);
  return component.fields[name];
}

const state = (page) => page.evaluate(() => Module.sunbedState());

// Waits until the game has run `seconds` more of game time: software rendering on a small machine
// may draw only a few frames a second.
async function runGame(page, seconds) {
  const until = (await state(page)).time + seconds;
  await page.waitForFunction((t) => Module.sunbedState().time >= t, {polling: 100, timeout: 60000}, until);
}

// Waits until the state dump satisfies `condition` (the game may stand still meanwhile, as while
// the settings menu is open); gives the last state.
async function until(page, condition, what) {
  for (const end = Date.now() + 30000; ; await settle(100)) {
    const s = await state(page);
    if (condition(s)) return s;
    if (Date.now() > end) assert.fail(`waited in vain for ${what}`);
  }
}

// The game draws the phone at 2 device pixels per CSS pixel, within its pixel budget (the first test
// checks the canvas), not at the phone's 3.
const drawnRatio = 2;
// A point of the game's screen (pixels from the bottom-left corner) in the page's CSS pixels.
const cssPoint = ([x, y]) => [x / drawnRatio, phone.height - y / drawnRatio];
const player = async (page) => object(await state(page), '/Character').position;

// Touches through the DevTools protocol, as a phone's touch screen sends them (CSS pixels).
class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }
  // Chromium ends the points an end lists (the others stay down: listing those ended the wrong finger),
  // starts or moves those a start or a move lists, and a cancel, listing none, cancels them all.
  send(type, changed) {
    return this.session.send('Input.dispatchTouchEvent', {type, touchPoints: changed});
  }
  async press(id, x, y) {
    this.down.set(id, {id, x, y});
    await this.send('touchStart', [...this.down.values()]);
  }
  async move(id, x, y) {
    this.down.set(id, {id, x, y});
    await this.send('touchMove', [...this.down.values()]);
  }
  async drag(id, x, y, steps = 6) {
    const from = this.down.get(id);
    for (let i = 1; i <= steps; ++i) {
      await this.move(id, from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
      await settle(30);
    }
  }
  async lift(id) {
    const lifted = this.down.get(id);
    this.down.delete(id);
    await this.send('touchEnd', [lifted]);
  }
  async cancel() {
    this.down.clear();
    await this.send('touchCancel', []);  // it cancels every point
  }
}

// A page in a browser context of its own starts with empty storage: a new game.
async function phonePage() {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport(phone);
  await openGame(page, server.url);
  return {page, fingers: new Fingers(await page.createCDPSession())};
}

// Headless chromium never hides a page, so the test tells the page it is hidden, or shown again.
function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (value ? 'hidden' : 'visible')});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function walkedWhile(page, action, seconds) {
  const start = await player(page);
  await action();
  await runGame(page, seconds);
  const end = await player(page);
  return {dx: end[0] - start[0], dz: end[2] - start[2]};
}

describe('the page', () => {
  test('draws the resort in its first frame: many colours, sea and sand, in portrait within the pixel budget', async () => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await openGame(page, server.url);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const antialias = Module.ctx.getContextAttributes().antialias;
      return {width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight, antialias};
    });
    // Two device pixels per CSS pixel, not the phone's three, and no multisampling at that density.
    assert.deepEqual(canvas, {width: 390 * drawnRatio, height: 844 * drawnRatio, cssWidth: 390, cssHeight: 844, antialias: false});

    const shot = await page.screenshot({encoding: 'base64'});
    const colours = await page.evaluate(async (png) => {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const c = new OffscreenCanvas(image.width, image.height);
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const pixels = g.getImageData(0, 0, image.width, image.height).data;
      const distinct = new Set();
      let sea = 0;
      let sand = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        const [r, gr, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
        distinct.add((r >> 3) * 1024 + (gr >> 3) * 32 + (b >> 3));
        if (b > 150 && b > r + 60) ++sea;
        if (r > 190 && gr > 160 && b > 90 && r > b + 40) ++sand;
      }
      const all = pixels.length / 4;
      return {distinct: distinct.size, sea: sea / all, sand: sand / all};
    }, shot);
    assert.ok(colours.distinct > 200, `only ${colours.distinct} colours`);
    assert.ok(colours.sea > 0.03, `sea covers ${colours.sea}`);
    assert.ok(colours.sand > 0.3, `sand covers ${colours.sand}`);
    await page.close();
  });

  test('turning the phone sizes the canvas by the pixel budget again: the whole landscape screen within the budget', async () => {
    const {page} = await phonePage();
    const canvas = () =>
      page.evaluate(() => {
        const c = document.getElementById('canvas');
        return {width: c.width, height: c.height, cssHeight: c.clientHeight};
      });
    await page.setViewport({...phone, width: 844, height: 390});
    await page.waitForFunction(() => document.getElementById('canvas').clientHeight === 390);
    await runGame(page, 0.1);
    const turned = await canvas();
    assert.deepEqual(turned, {width: 844 * drawnRatio, height: 390 * drawnRatio, cssHeight: 390});
    await page.setViewport(phone);
    await page.waitForFunction(() => document.getElementById('canvas').clientHeight === 844);
    await runGame(page, 0.1);
    assert.deepEqual(await canvas(), {width: 390 * drawnRatio, height: 844 * drawnRatio, cssHeight: 844});
    await page.close();
  });

  test('shows a clear message, and loads nothing, where WebGL 2 is missing', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    });
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await page.goto(server.url);
    await page.waitForSelector('.failed');
    assert.match(await page.$eval('#status', (e) => e.textContent), /needs WebGL 2/);
    assert.ok(!requests.some((u) => u.endsWith('.wasm') || u.endsWith('.data')), requests.join(' '));
    await page.close();
  });
});

describe('touch', () => {
  test('a drag upwards walks the player forward, and lifting the finger stops it', async () => {
    const {page, fingers} = await phonePage();
    const walked = await walkedWhile(page, async () => {
      await fingers.press(0, 195, 600);
      await fingers.drag(0, 195, 450);
    }, 0.8);
    assert.ok(walked.dz > 1, `walked ${JSON.stringify(walked)}`);
    assert.ok(Math.abs(walked.dx) < walked.dz / 4, `walked ${JSON.stringify(walked)}`);

    await fingers.lift(0);
    await runGame(page, 0.2);
    const still = await walkedWhile(page, async () => {}, 0.5);
    assert.ok(Math.hypot(still.dx, still.dz) < 0.05, `kept walking ${JSON.stringify(still)}`);
    await page.close();
  });

  test('a second finger is ignored, and the first one steers to its release', async () => {
    const {page, fingers} = await phonePage();
    await fingers.press(0, 195, 600);
    await fingers.drag(0, 195, 450);
    const withSecond = await walkedWhile(page, async () => {
      await fingers.press(1, 100, 300);
      await fingers.drag(1, 380, 300);  // would steer to the right if it counted
    }, 0.5);
    assert.ok(withSecond.dz > 0.5 && Math.abs(withSecond.dx) < withSecond.dz / 4, JSON.stringify(withSecond));

    await fingers.lift(0);  // the second finger stays down, and still steers nothing
    await runGame(page, 0.2);
    const still = await walkedWhile(page, () => fingers.drag(1, 200, 100), 0.5);
    assert.ok(Math.hypot(still.dx, still.dz) < 0.05, `walked ${JSON.stringify(still)}`);
    await fingers.lift(1);
    await page.close();
  });

  test('a touch that the browser cancels is released where it was last seen', async () => {
    const {page, fingers} = await phonePage();
    await fingers.press(0, 195, 600);
    await fingers.drag(0, 300, 600);
    await fingers.cancel();
    await runGame(page, 0.2);
    const s = await state(page);
    assert.equal(field(s, '/Canvas/JoyStick', 'JoyStick', 'playerMoveCOR'), false);
    const still = await walkedWhile(page, async () => {}, 0.5);
    assert.ok(Math.hypot(still.dx, still.dz) < 0.05, `kept walking ${JSON.stringify(still)}`);
    await page.close();
  });

  test('hiding the page pauses at once: a touch in progress ends and the game time stands still until it shows again', async () => {
    const {page, fingers} = await phonePage();
    await fingers.press(0, 195, 600);
    await fingers.drag(0, 195, 450);
    await setHidden(page, true);
    const hidden = await state(page);
    assert.equal(field(hidden, '/Canvas/JoyStick', 'JoyStick', 'playerMoveCOR'), false);
    await settle(300);
    const stillHidden = await state(page);
    assert.equal(stillHidden.time, hidden.time);
    assert.equal(stillHidden.frames, hidden.frames);
    await setHidden(page, false);
    await runGame(page, 0.1);  // fails by its time-out if the game does not go on
    await page.close();
  });
});

describe('the mouse', () => {
  test('on a wide desktop page the whole window plays, and a mouse drag walks the player', async () => {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    await openGame(page, server.url);
    const column = await page.$eval('#canvas', (c) => ({width: c.clientWidth, height: c.clientHeight}));
    assert.deepEqual(column, {width: 1280, height: 720});
    const box = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
    const x = box.x + box.width / 2;
    const walked = await walkedWhile(page, async () => {
      await page.mouse.move(x, 500);
      await page.mouse.down();
      await page.mouse.move(x, 400, {steps: 6});
    }, 0.8);
    await page.mouse.up();
    assert.ok(walked.dz > 1 && Math.abs(walked.dx) < walked.dz / 4, `walked ${JSON.stringify(walked)}`);
    await page.close();
  });
});

// Phones from 9:16 to 21:9 with their notches and home indicators (as the page's safe-area insets,
// in CSS pixels: top, right, bottom, left), a tablet, and a phone turned: the game's state dump
// says where its HUD lies and what its camera sees.
describe('screen shapes', () => {
  const shapes = [
    {name: '9:16', viewport: {width: 360, height: 640, deviceScaleFactor: 3}, insets: [0, 0, 0, 0]},
    {name: '19.5:9', viewport: {width: 390, height: 844, deviceScaleFactor: 3}, insets: [47, 0, 34, 0]},
    {name: '20:9', viewport: {width: 360, height: 800, deviceScaleFactor: 3}, insets: [32, 0, 20, 0]},
    {name: '4:3', viewport: {width: 768, height: 1024, deviceScaleFactor: 1}, insets: [24, 0, 20, 0]},
    {name: '21:9', viewport: {width: 360, height: 840, deviceScaleFactor: 3}, insets: [40, 0, 27, 0]},
    {name: 'landscape', viewport: {width: 844, height: 390, deviceScaleFactor: 3}, insets: [0, 47, 21, 47]},
  ];
  for (const {name, viewport, insets} of shapes) {
    test(`${name}: the top bar keeps to the safe area's top, and the player and the next pad are in view, clear of it`, async () => {
      const page = await (await browser.createBrowserContext()).newPage();
      await page.setViewport({...viewport, isMobile: true, hasTouch: true});
      await openGame(page, server.url);
      await page.evaluate((values) => {
        ['top', 'right', 'bottom', 'left'].forEach((edge, i) =>
          document.documentElement.style.setProperty(`--safe-${edge}`, `${values[i]}px`));
        window.dispatchEvent(new Event('resize'));
      }, insets);
      await runGame(page, 0.5);
      const screen = (await state(page)).screen;
      // Drawn at the render scale's ratio, which keeps dense screens within the pixel budget.
      const ratio = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return c.width / c.clientWidth;
      });
      assert.ok(ratio >= 1 && ratio <= viewport.deviceScaleFactor, `${ratio}`);
      assert.deepEqual(screen.size, [viewport.width * ratio, viewport.height * ratio]);
      assert.deepEqual(screen.safeArea, insets.map((v) => v * ratio), 'the page passes its insets in device pixels');
      const [width, height] = screen.size;
      const safeTop = height - screen.safeArea[0];
      const hud = Object.entries(screen.hud);
      assert.equal(hud.length, 2, JSON.stringify(screen.hud));
      for (const [path, [, , , top]] of hud) {
        assert.ok(top <= safeTop + 0.5 && top >= safeTop - 0.03 * height, `${path} tops at ${top} of ${height}`);
      }
      const inView = ([x, y, z]) => z > 0 && x > 0 && x < width && y > 0 && y < height &&
        hud.every(([, [x0, y0, x1, y1]]) => !(x >= x0 && x <= x1 && y >= y0 && y <= y1));
      assert.ok(inView(screen.player), `the player at ${screen.player}`);
      assert.ok(screen.nextPad && inView(screen.nextPad.at), `the next pad: ${JSON.stringify(screen.nextPad)}`);
      assert.deepEqual(screen.underHud, []);
      await page.close();
    });
  }
});

describe('sound', () => {
  // The loudness of what the game's audio graph sends to the speakers over a fifth of a second,
  // read by an analyser on its output gain.
  async function level(page) {
    return page.evaluate(async () => {
      const context = AL.currentCtx;
      if (!window.tap) {
        window.tap = context.audioCtx.createAnalyser();
        context.gain.connect(window.tap);
      }
      await new Promise((resolve) => setTimeout(resolve, 200));
      const samples = new Float32Array(window.tap.fftSize);
      window.tap.getFloatTimeDomainData(samples);
      return Math.sqrt(samples.reduce((sum, s) => sum + s * s, 0) / samples.length);
    });
  }

  test('a hidden page is silent: its audio output is suspended and the game holds its voices, until it shows again', async () => {
    const {page} = await phonePage();
    await page.waitForFunction(() => SunbedAudio.state() === 'running', {timeout: 5000});
    assert.ok((await level(page)) > 1e-3, 'the music is not heard to begin with');

    await setHidden(page, true);
    await page.waitForFunction(() => SunbedAudio.state() === 'suspended', {timeout: 5000});
    assert.equal(await page.evaluate(() => SunbedAudio.playing()), 0);
    // Were the output let run while hidden, the game's own voices would still be silent.
    await page.evaluate(() => AL.currentCtx.audioCtx.resume());
    assert.equal(await level(page), 0);

    await setHidden(page, false);
    await page.waitForFunction(() => SunbedAudio.state() === 'running' && SunbedAudio.playing() >= 1, {timeout: 5000});
    assert.ok((await level(page)) > 1e-3, 'the music does not come back');
    await page.close();
  });

  test('a suspended audio output starts on the first touch, and the music plays', async () => {
    const {page, fingers} = await phonePage();
    // Headless chromium lets pages sound at once; a phone waits for a gesture, as here.
    await page.evaluate(() => Promise.all(SunbedAudio.contexts().map((c) => c.suspend())));
    assert.equal(await page.evaluate(() => SunbedAudio.state()), 'suspended');
    await fingers.press(0, 195, 600);
    await fingers.lift(0);
    await page.waitForFunction(() => SunbedAudio.state() === 'running', {timeout: 5000});
    assert.ok((await page.evaluate(() => SunbedAudio.playing())) >= 1, 'no source plays');
    await page.close();
  });
});

// Everything under the save folder, as names and contents.
const saveFolder = (page) =>
  page.evaluate(() =>
    Object.fromEntries(
      FS.readdir('/save')
        .filter((name) => !name.startsWith('.'))
        .map((name) => [name, FS.readFile(`/save/${name}`, {encoding: 'utf8'})]),
    ),
  );

async function reload(page) {
  await page.evaluate(() => SunbedStorage.settled());
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.firstFrameMs, {timeout: 120000});
}

describe('saves', () => {
  test('a file written into the save folder, and one replaced by renaming, survive a reload', async () => {
    const {page} = await phonePage();
    await page.evaluate(() => {
      FS.writeFile('/save/probe.txt', 'kept');
      FS.writeFile('/save/replaced.tmp', 'new');  // as the save store replaces a file
      FS.rename('/save/replaced.tmp', '/save/replaced.txt');
    });
    const saved = await saveFolder(page);
    await reload(page);
    const restored = await saveFolder(page);
    assert.equal(restored['probe.txt'], 'kept');
    assert.equal(restored['replaced.txt'], 'new');
    assert.deepEqual(Object.keys(restored).sort(), Object.keys(saved).sort());
    await page.close();
  });

  test('the save that the app pause writes when the page is hidden survives a reload', async () => {
    const {page} = await phonePage();
    assert.deepEqual(await saveFolder(page), {});
    await setHidden(page, true);
    const saved = await saveFolder(page);
    assert.ok('set.tsf' in saved, Object.keys(saved).join(' '));
    await reload(page);
    assert.equal((await saveFolder(page))['set.tsf'], saved['set.tsf']);
    await page.close();
  });

  test('each save keeps the one before as the backup, which a reload takes in place of a damaged save', async () => {
    const {page} = await phonePage();
    await setHidden(page, true);  // the app pause saves
    const first = (await saveFolder(page))['set.tsf'];
    assert.ok(first, 'the pause wrote no save');
    await setHidden(page, false);
    await runGame(page, 0.1);
    await setHidden(page, true);  // and saves again, over the first
    assert.equal((await saveFolder(page))['set.tsf.bak'], first);

    await setHidden(page, false);  // frames run again, so that what follows reaches the browser's storage
    await page.evaluate(() => FS.writeFile('/save/set.tsf', 'damaged'));
    await reload(page);
    const repaired = await saveFolder(page);
    assert.equal(repaired['set.tsf.damaged-1'], 'damaged');
    assert.equal(repaired['set.tsf'], first);
    const lines = (await state(page)).log.filter((line) => line.includes('set.tsf is damaged'));
    assert.equal(lines.length, 1, lines.join('\n'));
    assert.match(lines[0], /kept as set\.tsf\.damaged-1; loaded the backup/);
    await page.close();
  });

  test('the volume levels set in the settings menu survive a reload', async () => {
    const {page, fingers} = await phonePage();
    const tap = async (path) => {
      const [x, y] = cssPoint(object(await state(page), path).position);
      await fingers.press(0, x, y);
      await fingers.lift(0);
    };
    const menuOpen = (s) => object(s, '/Canvas/Settings').active;
    const slider = '/Canvas/Settings/Sound Settings/Music Slider';
    const music = (s) => field(s, slider, 'UiSlider', 'value');

    await tap('/Canvas/Settings Button');
    await until(page, menuOpen, 'the settings menu to open');
    const [x, y] = cssPoint(object(await state(page), slider).position);
    await fingers.press(0, x, y);
    await fingers.drag(0, x - 150, y);
    await fingers.lift(0);
    const level = music(await until(page, (s) => music(s) < 0.2, 'the music slider to go down'));
    await tap('/Canvas/Settings/Sound Settings/Close Button');  // closing the menu keeps the levels
    await until(page, (s) => !menuOpen(s), 'the settings menu to close');
    const saved = await saveFolder(page);
    assert.ok('volume.json' in saved, Object.keys(saved).join(' '));

    await reload(page);
    assert.equal((await saveFolder(page))['volume.json'], saved['volume.json']);
    assert.equal(music(await state(page)), level);
    await page.close();
  });

  test('the vibration switch in the settings menu turns the buzzes off and survives a reload', async () => {
    const {page, fingers} = await phonePage();
    const on = (s) => field(s, '/Vibration', 'Vibration', 'on');
    const tap = async (path) => {
      const [x, y] = cssPoint(object(await state(page), path).position);
      await fingers.press(0, x, y);
      await fingers.lift(0);
    };
    assert.equal(on(await state(page)), true);
    await tap('/Canvas/Settings Button');
    await until(page, (s) => object(s, '/Canvas/Settings').active, 'the settings menu to open');
    await tap('/Canvas/Settings/Sound Settings/Vibration Switch');
    await until(page, (s) => !on(s), 'the switch to turn vibration off');
    assert.equal(field(await state(page), '/Canvas/Settings/Sound Settings/Vibration Switch/Switch Text', 'UiText', 'text'),
                 'Vibration: off');
    assert.equal(JSON.parse((await saveFolder(page))['volume.json']).vibration, false);
    await reload(page);
    assert.equal(on(await state(page)), false);
    await page.close();
  });

  test('buying the first mattress buzzes through the phone\'s vibration call', async () => {
    const {page, fingers} = await phonePage();
    await page.evaluate(() => {
      window.vibrated = [];
      Object.defineProperty(navigator, 'vibrate', {configurable: true, value: (ms) => window.vibrated.push(ms)});
    });
    // Steer onto the first mattress's pad: a finger's offset on the screen is the direction on the sand.
    const pad = object(await state(page), '/All Matrasses/Matrass 1/Bottom Buy').position;
    await fingers.press(0, 195, 600);
    for (const end = Date.now() + 60000; ; await settle(50)) {
      const at = await player(page);
      const [dx, dz] = [pad[0] - at[0], pad[2] - at[2]];
      const distance = Math.hypot(dx, dz);
      if (distance < 0.3) break;
      if (Date.now() > end) assert.fail(`the player stayed ${distance} from the pad`);
      await fingers.move(0, 195 + (60 * dx) / distance, 600 - (60 * dz) / distance);
    }
    await fingers.lift(0);
    for (const end = Date.now() + 30000; (await page.evaluate(() => window.vibrated.length)) === 0; await settle(100))
      if (Date.now() > end) assert.fail('no buzz reached the vibration call');
    assert.deepEqual(await page.evaluate(() => window.vibrated), [40]);
    assert.equal(field(await state(page), '/Vibration', 'Vibration', 'buzzes'), 1);
    await page.close();
  });
});

// What a page may do to the player's saved game: nothing unless the player plays it, nothing outside
// the save folder when it is read in, and say so in the settings menu where the browser may clear it.
describe("the player's own game", () => {
  async function openIn(context, query = '') {
    const page = await context.newPage();
    await page.setViewport(phone);
    await openGame(page, server.url + query);
    return page;
  }

  test('a page opened with ?autopilot plays a new game of its own: the player\'s save is neither read nor changed', async () => {
    const context = await browser.createBrowserContext();
    const played = await openIn(context);
    await setHidden(played, true);  // the app pause saves the player's game
    const saved = await saveFolder(played);
    assert.ok('set.tsf' in saved, Object.keys(saved).join(' '));
    await played.evaluate(() => SunbedStorage.settled());
    await played.close();

    const autopilot = await openIn(context, '?autopilot');
    assert.deepEqual(await saveFolder(autopilot), {});
    await runGame(autopilot, 1);
    await setHidden(autopilot, true);
    assert.ok('set.tsf' in (await saveFolder(autopilot)), "the autopilot's game saved nothing");
    await autopilot.evaluate(() => SunbedStorage.settled());
    await autopilot.close();

    const again = await openIn(context);
    assert.deepEqual(await saveFolder(again), saved);
    await context.close();
  });

  test('records of the save database outside the save folder are skipped when read in, one log line each', async () => {
    const context = await browser.createBrowserContext();
    const first = await openIn(context);  // makes the database
    await first.evaluate(() => SunbedStorage.settled());
    await first.close();
    // Written from a page of the same site with no game in it (the script shown as text): a running
    // game's write-back would drop them.
    const page = await context.newPage();
    await page.goto(`${server.url}sunbed.js`);
    const outside = ['/home/web_user/outside.txt', '/save/../outside.txt', '/saved/outside.txt', '/save/',
                     '/save//outside.txt', '/save/./outside.txt', 'outside.txt', 7];
    await page.evaluate(async (keys) => {
      const db = await new Promise((resolve, reject) => {
        const request = indexedDB.open('/save');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      const file = (text) => ({timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text)});
      for (const key of keys) store.put(file('outside'), key);
      store.put(file('inside'), '/save/inside.txt');
      await new Promise((resolve, reject) => {
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
      });
      db.close();
    }, outside);
    await page.close();

    const logged = [];
    const reopened = await context.newPage();
    reopened.on('console', (message) => logged.push(message.text()));
    await reopened.setViewport(phone);
    await openGame(reopened, server.url);
    const written = await reopened.evaluate(() => ({
      inside: FS.readFile('/save/inside.txt', {encoding: 'utf8'}),
      outside: ['/home/web_user/outside.txt', '/outside.txt', '/saved'].filter((p) => FS.analyzePath(p).exists),
    }));
    assert.deepEqual(written, {inside: 'inside', outside: []});
    const skipped = logged.filter((line) => line.startsWith('sunbed: skipped a saved record outside the save folder'));
    assert.equal(skipped.length, outside.length, logged.join('\n'));
    assert.ok(!logged.some((line) => line.includes('cannot read the save')), logged.join('\n'));
    await context.close();
  });

  // Headless chromium answers for itself; the other answers are the page's own stand-ins.
  const answers = [
    {answer: "the browser's own", stub: null},
    {answer: 'granted', stub: 'granted', kept: true},
    {answer: 'refused', stub: 'refused', kept: false},
    {answer: 'a failure', stub: 'failing', kept: false},
    {answer: 'none, the call missing', stub: 'missing', kept: false},
  ];
  for (const {answer, stub, kept} of answers) {
    test(`the page asks the browser once to keep its storage; answer ${answer}: the settings menu says whether the save may be cleared`, async () => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument((how) => {
        window.persistAsked = 0;
        const own = StorageManager.prototype.persist;
        if (how === 'missing') {
          delete StorageManager.prototype.persist;
          return;
        }
        StorageManager.prototype.persist = function() {
          ++window.persistAsked;
          if (how === 'granted') return Promise.resolve(true);
          if (how === 'refused') return Promise.resolve(false);
          if (how === 'failing') return Promise.reject(new Error('no storage manager'));
          return own.call(this);
        };
      }, stub);
      await page.setViewport(phone);
      await openGame(page, server.url);
      const browserKept = await page.evaluate(() => SunbedStorage.keeping);  // waits for the answer
      assert.equal(await page.evaluate(() => window.persistAsked), stub === 'missing' ? 0 : 1);

      await page.keyboard.press('Escape');  // the settings key opens the menu
      const note = '/Canvas/Settings/Storage Note';
      const s = await until(page, (s) => object(s, '/Canvas/Settings').active, 'the settings menu to open');
      assert.equal(object(s, note).active, !(kept ?? browserKept));
      assert.match(field(s, note, 'UiText', 'text'), /browser may clear/);
      await context.close();
    });
  }
});

// A resort with three managers, saved by the desktop program in November 2023 (`--now 1700000000`
// after five minutes of the autopilot): to any browser's clock, long ago.
const leftLongAgo = readFileSync(new URL('./three-managers-2023.tsf', import.meta.url));

describe('coming back', () => {
  test('a save in the browser\'s storage left long ago greets the player with two hours\' earnings; Collect pays them once', async () => {
    const context = await browser.createBrowserContext();
    await putSave(context, server.url, 'set.tsf', leftLongAgo);
    const page = await context.newPage();
    await page.setViewport(phone);
    await openGame(page, server.url);
    const panel = '/Canvas/Welcome Back/Panel';
    const back = await state(page);
    assert.ok(object(back, panel).active, 'no welcome-back panel');
    const owed = field(back, '/Game/Save', 'Save', 'owed');
    const perMinute = field(back, '/Game/Away Earnings', 'AwayEarnings', 'moneyPerMinute');
    assert.equal(owed, Math.floor((perMinute * 7200) / 60), 'two hours of the model\'s rate');
    assert.match(field(back, `${panel}/Cap Text`, 'UiText', 'text'), /2 h at most/);
    const wallet = field(back, '/Character', 'Character', 'money');

    const fingers = new Fingers(await page.createCDPSession());
    const [x, y] = cssPoint(object(back, `${panel}/Collect Button`).position);
    await fingers.press(0, x, y);
    await fingers.lift(0);
    const collected = await until(page, (s) => !object(s, panel).active, 'Collect to close the panel');
    assert.equal(field(collected, '/Game/Save', 'Save', 'owed'), 0);
    assert.ok(field(collected, '/Character', 'Character', 'money') >= wallet + owed);

    await reload(page);
    const again = await state(page);
    assert.ok(!object(again, panel).active, 'the reload owes nothing more');
    assert.equal(field(again, '/Game/Save', 'Save', 'owed'), 0);
    await context.close();
  });
});

// The game as an app of the phone: installable, kept for offline play by its service worker, and a
// new build taken on the next visit.
describe('installed and offline', () => {
  const png = (bytes) => ({
    signature: bytes.subarray(0, 8).toString('hex'),
    width: bytes.readUInt32BE(16),
    height: bytes.readUInt32BE(20),
  });

  // In the browser's own context: Chromium installs nothing from a private one.
  test('Chromium finds the page installable, and the manifest and its icons are what it says', async () => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await openGame(page, server.url);
    const session = await page.createCDPSession();
    assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    assert.deepEqual((await session.send('Page.getAppManifest')).errors, []);

    const manifest = await (await fetch(`${server.url}manifest.webmanifest`)).json();
    assert.equal(manifest.name.startsWith('Sunbed'), true);
    assert.equal(manifest.short_name, 'Sunbed');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display), manifest.display);
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    for (const icon of manifest.icons) {
      const response = await fetch(server.url + icon.src);
      assert.equal(response.headers.get('content-type'), icon.type, icon.src);
      const {signature, width, height} = png(Buffer.from(await response.arrayBuffer()));
      assert.equal(signature, '89504e470d0a1a0a', icon.src);
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
    const sizes = manifest.icons.map((icon) => Number(icon.sizes.split('x')[0]));
    assert.ok(Math.min(...sizes) <= 192 && Math.max(...sizes) >= 512, sizes.join(' '));
    // The other tests' pages in this context get their files from the server, as before.
    await page.evaluate(() => navigator.serviceWorker.getRegistrations().then((all) => Promise.all(all.map((r) => r.unregister()))));
    await page.close();
  });

  test('the game\'s files are asked for once each, by their build, the program and data beside the loader', async () => {
    const page = await (await browser.createBrowserContext()).newPage();
    const asked = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname.slice(1) + new URL(r.url()).search));
    await page.setViewport(phone);
    await openGame(page, server.url);
    const build = await page.evaluate(() => sunbedBuild);
    const game = asked.filter((name) => name.startsWith('sunbed.'));
    assert.deepEqual([...game].sort(), ['sunbed.data', 'sunbed.js', 'sunbed.wasm'].map((name) => `${name}?v=${build}`));
    assert.equal(game[2], `sunbed.js?v=${build}`, game.join(' '));
    await page.close();
  });

  // Opens the game in a context of its own and waits until the service worker has kept its files
  // and runs the page.
  async function openKept(url) {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.setViewport(phone);
    await openGame(page, url);
    await page.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 60000});
    return {page, fingers: new Fingers(await page.createCDPSession())};
  }

  async function reopen(page) {
    await page.reload();
    await page.waitForFunction(() => (window.Module && Module.firstFrameMs) || document.querySelector('.failed'),
                               {timeout: 120000});
    assert.equal(await page.$('.failed'), null, await page.$eval('#status', (e) => e.textContent));
  }

  test('after the first visit the game starts and plays with no network', async () => {
    const own = await serveSite(site);
    const {page, fingers} = await openKept(own.url);
    await own.stop();
    await reopen(page);
    const walked = await walkedWhile(page, async () => {
      await fingers.press(0, 195, 600);
      await fingers.drag(0, 195, 450);
    }, 0.8);
    assert.ok(walked.dz > 1, `walked ${JSON.stringify(walked)}`);
    await fingers.lift(0);
    await page.close();
  });

  test('after the first visit the game starts where the network takes requests but answers none', async () => {
    const own = await serveSite(site);
    try {
      const {page} = await openKept(own.url);
      own.silent = true;
      await reopen(page);
      await runGame(page, 0.2);
      await page.close();
    } finally {
      await own.stop();
    }
  });

  test('a new build on the host is the one that the next visit plays, and the old build\'s files go', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'sunbed-site-'));
    cpSync(site, folder, {recursive: true});
    const own = await serveSite(folder);
    try {
      const {page} = await openKept(own.url);
      const first = await page.evaluate(() => sunbedBuild);

      const index = join(folder, 'index.html');
      const change = '<meta name="change" content="built again">';
      writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', `${change}<title>`));
      execFileSync('node', [join(root, 'web/publish.mjs'), folder], {stdio: 'ignore'});
      await reopen(page);
      assert.equal(await page.$eval('meta[name=change]', (m) => m.content), 'built again');
      const second = await page.evaluate(() => sunbedBuild);
      assert.notEqual(second, first);
      const wasm = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes('.wasm')));
      assert.deepEqual(wasm.map((n) => new URL(n).search), [`?v=${second}`]);
      const cacheNames = () => page.evaluate(() => caches.keys());
      for (const end = Date.now() + 60000; (await cacheNames()).join() !== `sunbed-${second}`; await settle(200))
        if (Date.now() > end) assert.fail(`the caches are ${(await cacheNames()).join(' ')}, not only sunbed-${second}`);
      await runGame(page, 0.1);
      await page.close();
    } finally {
      await own.stop();
      rmSync(folder, {recursive: true, force: true});
    }
  });

  const refusals = [
    {where: 'a browser with no service workers', script: () => delete Navigator.prototype.serviceWorker},
    {where: 'a browser that refuses to register one', script: () => {
      ServiceWorkerContainer.prototype.register = () => Promise.reject(new DOMException('not here', 'SecurityError'));
    }},
  ];
  for (const {where, script} of refusals) {
    test(`in ${where} the game plays online as before`, async () => {
      const page = await (await browser.createBrowserContext()).newPage();
      await page.evaluateOnNewDocument(script);
      await page.setViewport(phone);
      await openGame(page, server.url);
      await runGame(page, 0.2);
      assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)), false);
      await page.close();
    });
  }
});
