// Shared set-up of the browser tests and the bench: the built sites served on 127.0.0.1, Debian's
// Chromium through playwright-core, phone emulation, gestures through the DevTools protocol.
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

// The page players get, and the same page with the test hook (?test=1) and the console log.
export const SITE = process.env.BLOCKFALL_SITE ?? new URL('../../build-web/site', import.meta.url).pathname;
export const TEST_SITE = process.env.BLOCKFALL_TEST_SITE ?? new URL('../../build-web/site-test', import.meta.url).pathname;

export const SCREENS = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  small: { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};

// url: the test page's site; shipped: the players' page, on a server of its own (shippedServer).
export async function start() {
  const { server, url } = await serve(TEST_SITE);
  const shippedSite = await serve(SITE);
  const args = ['--disable-quic', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root (CI runs as root); as anyone else it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  return { server, url, shippedServer: shippedSite.server, shipped: shippedSite.url, browser,
    async stop() { await browser.close(); server.close(); shippedSite.server.close(); } };
}

// Console lines of the page that are ours: the GPU driver's own performance notes are the browser's.
export function watchConsole(page) {
  const lines = [];
  page.on('console', (message) => {
    const text = message.text();
    if (text.includes('GL Driver Message')) return;
    lines.push({ type: message.type(), text });
  });
  page.on('pageerror', (error) => lines.push({ type: 'error', text: String(error) }));
  return lines;
}

// Resolves once the page has written this console line (or already had, in lines from watchConsole);
// fails with what after a generous bound.
export async function consoleLine(page, lines, text, what = text, timeout = 30000) {
  if (lines.some((l) => l.text === text)) return;
  try {
    await page.waitForEvent('console', { predicate: (m) => m.text() === text, timeout });
  } catch {
    if (!lines.some((l) => l.text === text)) throw new Error(`${what}: no console line '${text}' within ${timeout / 1000} s`);
  }
}

export async function firstFrame(page) {
  await page.waitForFunction(() => document.documentElement.classList.contains('ready'), null, { timeout: 20000 });
}

// A swipe as a finger makes it: down, moves 16 ms apart, up.
export async function swipe(page, from, to, steps = 6) {
  const cdp = await page.context().newCDPSession(page);
  const point = (t) => ({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(0)] });
  for (let i = 1; i <= steps; ++i) {
    await new Promise((done) => setTimeout(done, 16));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(i / steps)] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// What the page shows, from a screenshot decoded by the browser itself: how many distinct colours a
// 24 x 24 grid of samples finds, and the colour at each of the points (fractions of the width and height).
export async function look(browser, page, points = []) {
  const png = (await page.screenshot({ scale: 'css' })).toString('base64');
  const viewer = await browser.newPage();
  const seen = await viewer.evaluate(async ({ data, points }) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + data;
    await picture.decode();
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const g = canvas.getContext('2d');
    g.drawImage(picture, 0, 0);
    const { data: rgba, width, height } = g.getImageData(0, 0, picture.width, picture.height);
    const at = (fx, fy) => {
      const x = Math.min(width - 1, Math.round(fx * (width - 1)));
      const y = Math.min(height - 1, Math.round(fy * (height - 1)));
      return Array.from(rgba.slice((y * width + x) * 4, (y * width + x) * 4 + 3));
    };
    const colours = new Set();
    for (let i = 0; i < 24; ++i) for (let j = 0; j < 24; ++j) colours.add(at((i + 0.5) / 24, (j + 0.5) / 24).join());
    return { distinct: colours.size, samples: points.map(([fx, fy]) => at(fx, fy)) };
  }, { data: png, points });
  await viewer.close();
  return seen;
}
