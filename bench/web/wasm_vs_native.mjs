// The game's step in the browser's WebAssembly against the native build, on the same run: frame_budget's
// (from the menu, the bot through 200 blocks on impossible, seed 1, headless), played natively by
// NATIVE_BUILD/bench/frame_budget (default build/) and in Debian's Chromium by the test page with
// ?test=1&log=0&bench=bot, which plays it ten times before its own game starts (scripts/web --build
// first). Natively it is played RUNS times (default 3), in the browser RUNS pages of ten; the fastest of
// each side is taken. The frames and blocks must agree, or it is not the same run.
//
//   node bench/web/wasm_vs_native.mjs [NATIVE_BUILD]
import { execFileSync } from 'node:child_process';
import { SCREENS, start } from '../../tests/web/browser.mjs';

const RUNS = Number(process.env.RUNS ?? 3);
const native = process.argv[2] ?? 'build';

function nativeRuns() {
  const runs = [];
  for (let i = 0; i < RUNS; ++i) {
    const text = execFileSync(`${native}/bench/frame_budget`, [], { encoding: 'utf8' });
    const value = (key) => Number(new RegExp(`^${key} (\\S+)$`, 'm').exec(text)[1]);
    runs.push({ frames: value('frames'), knockedOut: value('knocked_out'), usPerFrame: value('microseconds_per_frame') });
  }
  return runs;
}

// The page plays it ten times in a row, its code compiled quickly at first and better as it runs hot.
async function browserRuns() {
  const runs = [];
  for (let i = 0; i < RUNS; ++i) {
    const run = await start();
    try {
      const page = await (await run.browser.newContext(SCREENS.phone)).newPage();
      await page.goto(run.url + '?test=1&log=0&bench=bot');
      const played = await (await page.waitForFunction(() => window.blockfallBotRuns, null, { timeout: 300000 })).jsonValue();
      runs.push(...played.map((r) => ({ frames: r.frames, knockedOut: r.knockedOut, usPerFrame: (r.ms * 1000) / r.frames })));
    } finally {
      await run.stop();
    }
  }
  return runs;
}

const show = (runs) => runs.map((r) => r.usPerFrame.toFixed(1)).join(', ');
const fastest = (runs) => Math.min(...runs.map((r) => r.usPerFrame));
const n = nativeRuns();
const w = await browserRuns();
console.log(`native (${native}/bench/frame_budget): ${n[0].frames} frames, ${n[0].knockedOut} blocks; us per frame ${show(n)}`);
console.log(`wasm in Chromium (test page): ${w[0].frames} frames, ${w[0].knockedOut} blocks; us per frame ${show(w)}`);
const same = [...n, ...w].every((r) => r.frames === n[0].frames && r.knockedOut === n[0].knockedOut);
if (!same) {
  console.log('wasm vs native: the runs differ (frames or blocks), so they cannot be compared');
  process.exit(1);
}
console.log(`wasm vs native, fastest of each: ${fastest(w).toFixed(1)} / ${fastest(n).toFixed(1)} us per frame = ` +
  `${(fastest(w) / fastest(n)).toFixed(2)}x`);
