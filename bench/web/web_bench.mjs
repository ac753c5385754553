// Measures the web build (scripts/web --build first; then `node bench/web/web_bench.mjs`):
//   the download, per file, raw, gzip and brotli, and as a first visit is served it;
//   navigation to the first drawn frame in headless Chromium, cold (a fresh browser each time) and warm
//   (a reload with the service worker installed), median of several;
//   the time our code takes per frame while a bot plays through real touches for a while;
//   what the page allocates on the JavaScript heap while the game runs untouched (sampled by the
//   browser's heap profiler, objects already collected included).
import { existsSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { SCREENS, SITE, firstFrame, start, swipe } from '../../tests/web/browser.mjs';
import { firstVisit } from './download.mjs';

const RUNS = Number(process.env.RUNS ?? 7);
const BOT_SECONDS = Number(process.env.BOT_SECONDS ?? 20);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const firstFrameMs = (page) => page.evaluate(() => performance.getEntriesByName('blockfall-first-frame')[0].startTime);

// Each file of the players' page raw and as its gzip and brotli copies, then what a first visit downloads.
async function sizes() {
  console.log('file                      raw B    gzip B  brotli B');
  const size = (path) => (existsSync(path) ? String(statSync(path).size) : '-');
  for (const name of readdirSync(SITE).filter((n) => !/\.(br|gz)$/.test(n)).sort()) {
    const path = join(SITE, name);
    console.log(`${name.padEnd(22)} ${size(path).padStart(8)}  ${size(path + '.gz').padStart(8)}  ${size(path + '.br').padStart(8)}`);
  }
  const { bodies, total } = await firstVisit();
  console.log(`first visit, as served: ${total} B in ${bodies.length} files (budget in bench/web/budgets)`);
}

async function cold() {
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    const run = await start();
    const context = await run.browser.newContext(SCREENS.phone);
    const page = await context.newPage();
    await page.goto(run.shipped);
    await firstFrame(page);
    times.push(await firstFrameMs(page));
    await run.stop();
  }
  return times;
}

async function warm() {
  const run = await start();
  const context = await run.browser.newContext(SCREENS.phone);
  const page = await context.newPage();
  await page.goto(run.shipped);
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    await page.reload();
    await firstFrame(page);
    times.push(await firstFrameMs(page));
  }
  await run.stop();
  return times;
}

function strikeFor(kind) {
  const word = /(left|right)$/i.exec(kind)?.[1]?.toLowerCase();
  if (!word || !/^(Normal|Reverse|Rotate)_/.test(kind)) return null;
  const flipped = word === 'left' ? 'right' : 'left';
  return /reverse/i.test(kind) ? word : flipped;
}

async function bot() {
  const run = await start();
  const context = await run.browser.newContext(SCREENS.phone);
  const page = await context.newPage();
  await page.goto(run.url + '?test=1');
  await firstFrame(page);
  const play = await page.evaluate(() => window.blockfall.control('Btn_Play'));
  if (play) await page.touchscreen.tap(play.x, play.y);
  const { width, height } = page.viewportSize();
  await page.evaluate(() => window.blockfall.frameStats());  // from here on
  const startBlocks = (await page.evaluate(() => window.blockfall.dump())).blockCount;
  const end = Date.now() + BOT_SECONDS * 1000;
  let state;
  while (Date.now() < end) {
    state = await page.evaluate(() => window.blockfall.dump());
    if (state.playerDeath) break;
    const way = strikeFor(state.column[0]);
    if (state.onGround && state.canAttack && !state.stunned && way) {
      const dx = way === 'left' ? -width / 4 : width / 4;
      await swipe(page, { x: width / 2, y: height / 2 }, { x: width / 2 + dx, y: height / 2 }, 3);
    } else {
      await page.waitForTimeout(16);
    }
  }
  const stats = await page.evaluate(() => window.blockfall.frameStats());
  await run.stop();
  return { frames: stats.frames, meanMs: stats.totalMs / stats.frames, maxMs: stats.maxMs,
    knockedOut: state.blockCount - startBlocks };
}

async function idleAllocations(seconds = 3) {
  const run = await start();
  const context = await run.browser.newContext(SCREENS.phone);
  const page = await context.newPage();
  await page.goto(run.shipped);
  await firstFrame(page);
  await page.waitForTimeout(500);
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.enable');
  await cdp.send('HeapProfiler.startSampling', { samplingInterval: 256,
    includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true });
  await page.waitForTimeout(seconds * 1000);
  const { profile } = await cdp.send('HeapProfiler.stopSampling');
  const by = new Map();
  const walk = (node) => {
    const where = `${node.callFrame.functionName || '(anonymous)'} ${node.callFrame.url.split('/').pop()}:${node.callFrame.lineNumber}`;
    if (node.selfSize > 0) by.set(where, (by.get(where) ?? 0) + node.selfSize);
    node.children.forEach(walk);
  };
  walk(profile.head);
  await run.stop();
  const total = [...by.values()].reduce((a, b) => a + b, 0);
  return { seconds, total, top: [...by.entries()].sort((a, b) => b[1] - a[1]).slice(0, 4) };
}

await sizes();
const c = await cold();
console.log(`first frame, cold: median ${median(c).toFixed(0)} ms of ${c.map((t) => t.toFixed(0)).join(', ')}`);
const w = await warm();
console.log(`first frame, warm: median ${median(w).toFixed(0)} ms of ${w.map((t) => t.toFixed(0)).join(', ')}`);
const b = await bot();
console.log(`bot in the browser: ${b.knockedOut} blocks out in ${b.frames} frames; our code ${b.meanMs.toFixed(2)} ms ` +
  `per frame on average, ${b.maxMs.toFixed(2)} ms at most`);
const a = await idleAllocations();
console.log(`JavaScript heap while the game runs untouched: about ${(a.total / a.seconds / 1024).toFixed(1)} KB/s sampled` +
  (a.top.length ? `; most from ${a.top.map(([where, bytes]) => `${where} (${bytes} B)`).join(', ')}` : ''));
