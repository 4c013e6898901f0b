// Takes the screenshots of the browser build in docs/: the game in a phone-sized viewport
// (390 x 844 at a device pixel ratio of 3), as it opens and while a finger walks the player.
import {join} from 'node:path';
import {launchBrowser, openGame, phone, root, servePage} from './browser.mjs';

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
