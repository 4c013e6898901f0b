// Serves build/web/ on a local port (server.mjs) and opens it in Debian's chromium, headless, with its software
// WebGL, over the DevTools protocol. Shared by the browser tests, the benchmark and the screenshots.
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {serveSite} from './server.mjs';

export const root = fileURLToPath(new URL('../..', import.meta.url));
export const site = join(root, 'build/web');

/** Serves the built page (build/web/) on 127.0.0.1 at a free port; resolves as serveSite does. */
export const servePage = () => serveSite(site);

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
