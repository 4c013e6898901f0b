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
} finally {
  await browser.close();
  await server.close();
}
