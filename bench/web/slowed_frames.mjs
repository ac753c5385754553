// How long the game's animation-frame callback takes on a weak phone: Debian's Chromium on a 390x844
// page at three device pixels per CSS pixel, its CPU slowed 4x by the DevTools protocol, the test page
// (scripts/web --build first). From the menu a bot plays through real touches (every kind of block, the
// knives left to land), retrying from each result, for a fixed number of the game's frames (FRAMES,
// default 400: under a minute on a loaded machine, where Chromium's software GL draws about ten such
// frames a second). Each callback is timed by the test hook (web/test_hook.js), from the frame after the
// menu has settled. SLOWDOWN (default 4) sets the CPU's slowing.
//
//   node bench/web/slowed_frames.mjs            prints the frames, p50, p99 and max
//   node bench/web/slowed_frames.mjs --check    also fails when p99 is over its budget in
//                                               bench/web/budgets (slowed_frame_p99_ms) by more than its
//                                               own tolerance there (slowed_frame_p99_tolerance_percent)
import { pathToFileURL } from 'node:url';
import { SCREENS, firstFrame, start, swipe } from '../../tests/web/browser.mjs';
import { budget } from './download.mjs';

const FRAMES = Number(process.env.FRAMES ?? 400);
const SLOWDOWN = Number(process.env.SLOWDOWN ?? 4);

const flip = (way) => (way.toLowerCase() === 'left' ? 'right' : 'left');

// The swipe that finishes a block: it flies the way its name's last word says, struck from the other
// side; a reverse kind takes the opposite strike.
function finalStrike(kind) {
  const word = /(left|right)$/i.exec(kind)[1];
  return /reverse/i.test(kind) ? word.toLowerCase() : flip(word);
}

// What the top block takes next: a swipe's way or 'tap'. A twice kind's first strike flips its first word;
// a blackout kind is lit by any strike; a tap kind's last tap shows nowhere in the dump, so the bot keeps
// the column's place where it gave one (in kept).
function nextMove(s, kept) {
  const top = s.top;
  if (!top) return null;
  const twice = /^Twice_(Left|Right)(Left|Right)$/i.exec(top.kind);
  if (twice) return flip(top.first ? twice[2] : twice[1]);
  if (/^Blackout_/.test(top.kind)) return top.first ? finalStrike(top.kind) : 'right';
  if (/^Tap_/.test(top.kind)) {
    if (kept.lastTapAt === s.blockCount) return finalStrike(top.kind);
    if (top.taps === 1) kept.lastTapAt = s.blockCount;
    return 'tap';
  }
  return finalStrike(top.kind);
}

// The sorted times' value at fraction q, by nearest rank.
const quantile = (sorted, q) => sorted[Math.max(0, Math.ceil(q * sorted.length) - 1)];

export async function slowedFrames({ frames = FRAMES, slowdown = SLOWDOWN } = {}) {
  const run = await start();
  try {
    const context = await run.browser.newContext(SCREENS.phone);
    const page = await context.newPage();
    await page.goto(run.url + '?test=1&log=0');
    await firstFrame(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    const state = () => page.evaluate(() => window.blockfall.dump());
    const press = async (name) => {
      const control = await page.evaluate((n) => window.blockfall.control(n), name);
      if (control) await page.touchscreen.tap(control.x, control.y);
    };
    // The menu's pictures are painted ahead in its first frames: past them it stands still.
    const settled = (await state()).frame + 60;
    await page.waitForFunction((f) => window.blockfall.dump().frame >= f, settled, { timeout: 60000, polling: 50 });

    await page.evaluate(() => window.blockfall.timeFrames());
    const first = (await state()).frame;
    const { width, height } = page.viewportSize();
    const centre = { x: width / 2, y: height / 2 };
    const kept = {};
    let strikes = 0;
    // A revive offer is left to run out; a result goes straight to the next run.
    for (let s = await state(); s.frame < first + frames; s = await state()) {
      if (s.screen === 'menu') {
        await press('Btn_Play');
      } else if (s.screen === 'result') {
        await press('Btn_Retry');
      } else if (s.screen === 'run' && s.onGround && s.canAttack && !s.stunned) {
        const move = nextMove(s, kept);
        if (move === 'tap') await page.touchscreen.tap(centre.x, centre.y);
        else if (move) await swipe(page, centre, { x: centre.x + (move === 'left' ? -1 : 1) * width / 4, y: centre.y }, 3);
        if (move) ++strikes;
      }
      await page.waitForTimeout(16);
    }
    const times = (await page.evaluate(() => window.blockfall.framesTimed())).sort((a, b) => a - b);
    if (times.length === 0) throw new Error('slowed frames: the test hook timed no frame');
    return { slowdown, frames: times.length, strikes,
      p50: quantile(times, 0.5), p99: quantile(times, 0.99), max: times[times.length - 1] };
  } finally {
    await run.stop();
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const r = await slowedFrames();
  console.log(`slowed ${r.slowdown}x, 390x844 at 3 pixels a CSS pixel: ${r.frames} frames timed (${r.strikes} strikes), ` +
    `callback p50 ${r.p50.toFixed(2)} ms, p99 ${r.p99.toFixed(2)} ms, max ${r.max.toFixed(2)} ms`);
  if (process.argv.includes('--check')) {
    const value = budget('slowed_frame_p99_ms');
    const tolerance = budget('slowed_frame_p99_tolerance_percent');
    if (!(r.p99 <= value * (1 + tolerance / 100))) {
      console.log(`slowed frames: p99 ${r.p99.toFixed(2)} ms is more than ${tolerance}% over the budget of ${value} ms`);
      process.exit(1);
    }
    console.log(`slowed frames: p99 ${r.p99.toFixed(2)} ms, budget ${value} ms (+${tolerance}%)`);
  }
}
