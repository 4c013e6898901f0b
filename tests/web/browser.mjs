// Serves build/web/ on a local port (server.mjs) and opens it in Debian's chromium, headless, with its software
// WebGL, over the DevTools protocol. Shared by the browser tests, the benchmark and the screenshots.
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {serveSite} from './server.mjs';

export const root = fileURLToPath(new URL('../..', import.meta.url));
export const site = join(root, 'build/web');

/** Serves the built page (or the one built into `folder`) on 127.0.0.1 at a free port; resolves as serveSite does. */
export const servePage = (folder = site) => serveSite(folder);

/** Debian's chromium, headless with software WebGL 2; its sandbox is off only when running as root. */
export function launchBrowser() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args});
}

/** A phone in portrait: 390 x 844 CSS pixels at a device pixel ratio of 3, with touch. */
export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

/** Opens the game and waits until its first frame is drawn; page errors fail the wait. */
export async function openGame(page, url) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => (window.Module && Module.firstFrameMs) || document.querySelector('.failed'), {
    timeout: 120000,
  });
  const failure = await page.evaluate(() => (document.querySelector('.failed') ? document.getElementById('status').textContent : ''));
  if (failure || errors.length) throw new Error(failure || errors.join('\n'));
}

/**
 * Puts `bytes` into the browser's storage as the save file `name`, from a page of the site with no
 * game in it (a running game's write-back would replace it); a game opened once before makes the
 * database. The next game opened in `context` reads it in.
 */
export async function putSave(context, url, name, bytes) {
  const first = await context.newPage();
  await openGame(first, url);
  await first.evaluate(() => SunbedStorage.settled());
  await first.close();
  const page = await context.newPage();
  await page.goto(`${url}sunbed.js`);
  await page.evaluate(async (key, contents) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('/save');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const transaction = db.transaction(['FILE_DATA'], 'readwrite');
    const file = {timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(contents)};
    transaction.objectStore('FILE_DATA').put(file, key);
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
  }, `/save/${name}`, [...bytes]);
  await page.close();
}
