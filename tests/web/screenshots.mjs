// Takes the screenshots of the browser build in docs/: the game in a phone-sized viewport
// (390 x 844 at a device pixel ratio of 3), as it opens, while a finger walks the player, and a
// return to a resort left three hours ago (the welcome-back panel, then the next goal's arrow at the
// screen's edge). That save is made by the desktop program (build/dev, or SUNBED_BINARY).
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {launchBrowser, openGame, phone, putSave, root, servePage} from './browser.mjs';

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Five minutes of the autopilot from a new game (three managers hired), saved `hoursAgo` before now.
function savedResort(hoursAgo) {
  const folder = mkdtempSync(join(tmpdir(), 'sunbed-shots-'));
  const seconds = 300;
  const start = Math.floor(Date.now() / 1000) - hoursAgo * 3600 - seconds;
  try {
    execFileSync(process.env.SUNBED_BINARY || join(root, 'build/dev/app/sunbed'), [
      '--headless', '--autopilot', '--new-game', '--seed', '1', '--seconds', String(seconds),
      '--save-dir', folder, '--now', String(start), '--log', '/dev/null',
    ]);
    return readFileSync(join(folder, 'set.tsf'));
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

const dumped = (state, path) => state.objects.find((o) => o.path === path);
const goalOf = (state) => dumped(state, '/Game/Next Goal').components.find((c) => c.type === 'NextGoal').fields;
// A point of the game's screen (pixels from the bottom-left corner) as a touch in CSS pixels.
const touchAt = ([x, y]) => ({touchPoints: [{id: 0, x: x / phone.deviceScaleFactor, y: phone.height - y / phone.deviceScaleFactor}]});

const server = await servePage();
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await openGame(page, server.url);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.screenshot({path: join(root, 'docs/web-phone.png')});

  const touch = await page.createCDPSession();
  const at = (y) => ({touchPoints: [{id: 0, x: 195, y}]});
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', ...at(640)});
  for (let y = 620; y >= 560; y -= 20) {
    await touch.send('Input.dispatchTouchEvent', {type: 'touchMove', ...at(y)});
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.screenshot({path: join(root, 'docs/web-phone-walking.png')});
  await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  console.log('Wrote docs/web-phone.png and docs/web-phone-walking.png');

  const context = await browser.createBrowserContext();
  await putSave(context, server.url, 'set.tsf', savedResort(3));
  const back = await context.newPage();
  await back.setViewport(phone);
  await openGame(back, server.url);
  await settle(1000);
  let state = await back.evaluate(() => Module.sunbedState());
  if (!dumped(state, '/Canvas/Welcome Back/Panel').active) throw new Error('no welcome-back panel after three hours away');
  await back.screenshot({path: join(root, 'docs/web-welcome-back.png')});

  const collect = await back.createCDPSession();
  const button = dumped(state, '/Canvas/Welcome Back/Panel/Collect Button').position;
  await collect.send('Input.dispatchTouchEvent', {type: 'touchStart', ...touchAt(button)});
  await collect.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await settle(1500);
  state = await back.evaluate(() => Module.sunbedState());
  const goal = goalOf(state);
  if (dumped(state, '/Canvas/Welcome Back/Panel').active || !goal.shown || goal.onScreen) {
    throw new Error(`after Collect: panel ${dumped(state, '/Canvas/Welcome Back/Panel').active}, arrow ${JSON.stringify(goal)}`);
  }
  await back.screenshot({path: join(root, 'docs/web-next-goal-at-edge.png')});
  await context.close();
  console.log('Wrote docs/web-welcome-back.png and docs/web-next-goal-at-edge.png');

  // The layout by the screen: a phone with a notch (its safe-area insets set as a real one gives
  // them), a taller phone and a tablet.
  for (const [width, height, ratio, insets] of [[390, 844, 3, [47, 0, 34, 0]], [360, 800, 3, [32, 0, 20, 0]],
    [768, 1024, 1, [24, 0, 20, 0]]]) {
    const shape = await (await browser.createBrowserContext()).newPage();
    await shape.setViewport({width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
    await openGame(shape, server.url);
    await shape.evaluate((values) => {
      ['top', 'right', 'bottom', 'left'].forEach((edge, i) =>
        document.documentElement.style.setProperty(`--safe-${edge}`, `${values[i]}px`));
      window.dispatchEvent(new Event('resize'));
    }, insets);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const file = `docs/screen-web-${width * ratio}x${height * ratio}.png`;
    await shape.screenshot({path: join(root, file)});
    console.log(`Wrote ${file}`);
  }
} finally {
  await browser.close();
  await server.close();
}
