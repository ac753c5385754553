// The built page in headless Chromium: it loads clean and draws on every screen, touches reach the game,
// sound waits for the first touch, a hidden page pauses, progress survives a reload, and the service
// worker serves the page offline. Run by scripts/test-web (npm test here, once the site is built).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { SCREENS, firstFrame, look, start, swipe, watchConsole } from './browser.mjs';

let run;
before(async () => { run = await start(); });
after(async () => { await run?.stop(); });

async function open(screen, query = '?test=1', setup) {
  const context = await run.browser.newContext(SCREENS[screen]);
  if (setup) await context.addInitScript(setup);
  const page = await context.newPage();
  const console = watchConsole(page);
  await page.goto(run.url + query);
  await firstFrame(page);
  return { context, page, console };
}

const dump = (page) => page.evaluate(() => window.blockfall.dump());
const ours = (lines) => lines.filter((l) => (l.type === 'error' || l.type === 'warning') && !l.text.startsWith('audio:'));

async function until(page, predicate, what, frames = 600) {
  for (let i = 0; i < frames; ++i) {
    const state = await dump(page);
    if (predicate(state)) return state;
    await page.waitForTimeout(16);
  }
  assert.fail(`${what}: not within ${frames} polls`);
}

// The swipe that finishes a block: the game flies it the way its name's last word says, struck from the
// other side; a reverse kind takes the opposite strike.
function finalStrike(kind) {
  const word = /(left|right)$/i.exec(kind)?.[1]?.toLowerCase();
  if (!word) return null;
  const flipped = word === 'left' ? 'right' : 'left';
  return /reverse/i.test(kind) ? word : flipped;
}

// The swipe that knocks out a single-strike kind, or null for the other kinds.
function strikeFor(kind) {
  return /^(Normal|Reverse|Rotate)_/.test(kind) ? finalStrike(kind) : null;
}

// Taps a control of the game by name, with the mouse where the page has no touch screen; false when
// no such control shows.
async function press(page, name) {
  const control = await page.evaluate((n) => window.blockfall.control(n), name);
  if (!control) return false;
  try {
    await page.touchscreen.tap(control.x, control.y);
  } catch {
    await page.mouse.click(control.x, control.y);
  }
  return true;
}

// From the menu's play control to a character standing ready.
async function startRun(page) {
  await press(page, 'Btn_Play');
  return until(page, (s) => s.onGround && s.canAttack && !s.playerDeath, 'the character stands ready');
}

// Each visit draws a new column; a test that needs one swipe to knock out the top block visits until the
// top block is a single-strike kind.
async function openReady(screen, query, setup) {
  for (let visit = 0; visit < 12; ++visit) {
    const opened = await open(screen, query, setup);
    const ready = await startRun(opened.page);
    const way = strikeFor(ready.column[0]);
    if (way) return { ...opened, ready, way };
    await opened.context.close();
  }
  assert.fail('no visit began with a single-strike block on top');
}

async function swipeWay(page, way) {
  const { width, height } = page.viewportSize();
  const centre = { x: width / 2, y: height / 2 };
  const dx = way === 'left' ? -width / 4 : way === 'right' ? width / 4 : 0;
  const dy = way === 'up' ? -height / 8 : way === 'down' ? height / 8 : 0;
  await swipe(page, centre, { x: centre.x + dx, y: centre.y + dy });
}

describe('the page', () => {
  for (const screen of ['phone', 'small', 'desktop']) {
    test(`loads with nothing logged amiss and draws its first frame on the ${screen} screen`, async () => {
      const { context, page, console } = await open(screen);
      const { width, height } = SCREENS[screen].viewport;
      const density = SCREENS[screen].deviceScaleFactor;
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const box = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height };
      });
      assert.deepEqual(canvas, { width: width * density, height: height * density, cssWidth: width, cssHeight: height },
        'the canvas fills the page at the screen\'s density');
      // Corners and edges: the game's daytime backdrop, not a dark band (the page's colour, the
      // renderer's clear colour or black) where the picture stops short of the screen.
      const edges = [[0, 0], [1, 0], [0, 1], [1, 1], [0, 0.5], [1, 0.5], [0.02, 0.3], [0.98, 0.7]];
      const seen = await look(run.browser, page, edges);
      assert.ok(seen.distinct > 20, `a drawn frame has many colours (saw ${seen.distinct})`);
      const blank = (rgb) => Math.max(...rgb) < 60;
      seen.samples.forEach((rgb, i) => assert.ok(!blank(rgb), `edge ${edges[i]} is drawn (${rgb})`));
      assert.deepEqual(ours(console), []);
      await context.close();
    });
  }

  test('has no test hook without ?test=1', async () => {
    const { context, page } = await open('phone', '');
    assert.equal(await page.evaluate(() => typeof window.blockfall), 'undefined');
    await context.close();
  });
});

describe('touch', () => {
  test('a swipe knocks out the top block and a tap strikes', async () => {
    const { context, page, console, ready, way } = await openReady('phone');
    await swipeWay(page, way);
    const struck = await until(page, (s) => s.blockCount === ready.blockCount + 1, 'the block is out');
    assert.equal(struck.stunned, false);

    const next = await until(page, (s) => s.onGround && s.canAttack, 'the character lands');
    const { width, height } = page.viewportSize();
    await page.touchscreen.tap(width / 2, height / 2);
    // A tap is the strike tap kinds take, counting one down; a two-strike kind may take it as its first;
    // every other kind stuns for it. A tap kind showing 1 takes it as its last, which readies it for its
    // final swipe and shows nowhere in the dump: that swipe must then knock it out.
    const kind = next.top?.kind ?? '';
    if (/^Tap_/.test(kind) && next.top.taps === 1) {
      await until(page, (s) => s.frame >= next.frame + 30 && s.onGround && s.canAttack, 'the tap is over');
      await swipeWay(page, finalStrike(kind));
      await until(page, (s) => s.blockCount > next.blockCount, 'the readied tap block is out');
    } else {
      const took = (s) =>
        s.stunned || s.blockCount > next.blockCount ||
        (s.top && next.top && (s.top.taps !== next.top.taps || s.top.first !== next.top.first));
      await until(page, took, 'the tap strikes');
    }
    assert.deepEqual(ours(console), []);
    await context.close();
  });

  test('the arrow keys strike on a desktop', async () => {
    const { context, page, console, ready, way } = await openReady('desktop');
    await page.keyboard.press(way === 'left' ? 'ArrowLeft' : 'ArrowRight');
    await until(page, (s) => s.blockCount === ready.blockCount + 1, 'the block is out');
    assert.deepEqual(ours(console), []);
    await context.close();
  });

  test('a touch from the edge, one cancelled by the browser and a resize leave no finger down', async () => {
    const { context, page, ready } = await openReady('phone');
    const cdp = await context.newCDPSession(page);
    const { width, height } = page.viewportSize();
    // Begins on the very edge and is taken by the browser for a system gesture.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 0, y: height / 2, id: 7 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 2, y: height / 2, id: 7 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    // Down, then the phone turns: the page changes size under the finger.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: width / 2, y: height / 2, id: 8 }] });
    await page.setViewportSize({ width: 400, height: 860 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
    const settled = await until(page, (s) => s.onGround && s.canAttack, 'the character stands ready');
    assert.equal(settled.blockCount, ready.blockCount, 'no swipe was half detected');
    const way = strikeFor(settled.column[0]);
    assert.ok(way, `the top block (${settled.column[0]}) takes one swipe`);
    await swipeWay(page, way);
    await until(page, (s) => s.blockCount === settled.blockCount + 1, 'the next swipe still counts');
    await context.close();
  });
});

describe('sound', () => {
  test('the audio context runs and the music starts from the first touch, not before', async () => {
    // Every audio context the page makes reports its state on the console; nothing is evaluated before
    // the tap, since an evaluation counts as a user gesture.
    const { context, page, console } = await open('phone', '?test=1', () => {
      const Real = window.AudioContext;
      window.AudioContext = function (...args) {
        const context = new Real(...args);
        console.log('audio: ' + context.state);
        context.addEventListener('statechange', () => console.log('audio: ' + context.state));
        return context;
      };
      window.AudioContext.prototype = Real.prototype;
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        console.log('audio: source loop=' + this.loop);
        return start.apply(this, args);
      };
    });
    await page.waitForTimeout(300);
    assert.ok(!console.some((l) => l.text.startsWith('audio:')), 'no sound before the player touches the page');
    const { width, height } = page.viewportSize();
    await page.touchscreen.tap(width / 2, height * 0.9);
    await page.waitForFunction(() => true);
    for (let i = 0; i < 100 && !console.some((l) => l.text === 'audio: running'); ++i) await page.waitForTimeout(20);
    assert.ok(console.some((l) => l.text === 'audio: running'), 'the audio context runs after the first touch');
    for (let i = 0; i < 100 && !console.some((l) => l.text === 'audio: source loop=true'); ++i) await page.waitForTimeout(20);
    assert.ok(console.some((l) => l.text === 'audio: source loop=true'), 'the music begins at that touch');
    assert.deepEqual(ours(console), []);
    await context.close();
  });
});

describe('the page\'s life', () => {
  test('a hidden page asks the game to pause', async (t) => {
    const { context, page } = await open('phone');
    const ready = await startRun(page);
    if (ready.timeScale !== 1) assert.fail('the run plays at time scale 1');
    const binds = await page.evaluate(() => window.blockfall.control('Btn_Pause'));
    if (!binds) {
      // Until the game has its pause dialog, nothing stops on a pause request.
      t.skip('the game has no pause dialog yet');
      await context.close();
      return;
    }
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await until(page, (s) => s.timeScale === 0 && s.screen === 'paused', 'the run pauses');
    await context.close();
  });

  test('a reload keeps the stored coins and switches, and a damaged store is kept aside', async () => {
    const { context, page, console } = await open('phone');
    const first = await dump(page);
    const stored = { ...first.prefs, coin: 345, music: 0, vibrate: 0 };
    await page.evaluate((prefs) => localStorage.setItem('blockfall.prefs', JSON.stringify(prefs)), stored);
    await page.reload();
    await firstFrame(page);
    const again = await dump(page);
    assert.equal(again.coins, 345);
    assert.equal(again.prefs.music, 0);
    assert.equal(again.prefs.vibrate, 0);
    const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('blockfall.prefs')));
    assert.equal(kept.coin, 345, 'the game did not reset the stored coins');
    assert.deepEqual(ours(console), []);

    // Without a previous generation to load whole, the readable keys of the damaged value are kept.
    const damaged = '{"coin": 77, "music": 0, "vibrate": tru';
    await page.evaluate((text) => {
      localStorage.removeItem('blockfall.prefs.bak');
      localStorage.setItem('blockfall.prefs', text);
    }, damaged);
    await page.reload();
    await firstFrame(page);
    assert.equal((await dump(page)).coins, 77, 'the readable keys are salvaged');
    assert.equal(await page.evaluate(() => localStorage.getItem('blockfall.prefs.damaged')), damaged);
    assert.ok(console.some((l) => l.type === 'error' && l.text.includes('kept it as \'blockfall.prefs.damaged\'')));
    await context.close();
  });

  test('a count below zero or a value of the wrong type is damage, and the last good state loads whole', async () => {
    const { context, page, console } = await open('phone');
    const negative = '{"coin": -100, "Potion": -3, "BestScore_Easy": -100, "music": 0}';
    await page.evaluate((text) => {
      localStorage.removeItem('blockfall.prefs.bak');  // so that the keys in range are salvaged
      localStorage.setItem('blockfall.prefs', text);
    }, negative);
    await page.reload();
    await firstFrame(page);
    const salvaged = await dump(page);
    assert.equal(salvaged.coins, 0, 'no negative balance');
    assert.equal(salvaged.items.Potion, 0);
    assert.equal(salvaged.best['0'], 0);
    assert.equal(salvaged.prefs.music, 0, 'the keys in range are kept');
    assert.equal(await page.evaluate(() => localStorage.getItem('blockfall.prefs.damaged')), negative);
    assert.ok(console.some((l) => l.type === 'error' && l.text.includes('holds a negative count')));

    // A good state with a previous generation, then a value of the wrong type in place.
    await page.evaluate(() => localStorage.setItem('blockfall.prefs', '{"coin": 250, "Potion": 2}'));
    await page.reload();
    await firstFrame(page);
    assert.equal((await dump(page)).coins, 250);
    assert.ok(await page.evaluate(() => localStorage.getItem('blockfall.prefs.bak')), 'a previous generation is kept');
    await page.evaluate(() => localStorage.setItem('blockfall.prefs', '{"coin": "lots", "Potion": 2}'));
    await page.reload();
    await firstFrame(page);
    const recovered = await dump(page);
    assert.equal(recovered.coins, 250, 'the previous generation loads whole');
    assert.equal(recovered.items.Potion, 2);
    assert.ok(console.some((l) => l.type === 'error' && l.text.includes('"coin" holds text, not a number')));
    await context.close();
  });

  for (const [what, setup, line] of [
    ['private browsing, where local storage refuses every call', () => {
      const refuse = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
      Object.defineProperty(window, 'localStorage', { configurable: true, get: refuse });
    }, 'may not use local storage'],
    ['a full storage quota', () => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    }, 'cannot save to local storage (QuotaExceededError)'],
  ]) {
    test(`${what} is logged once and the game plays on`, async () => {
      const { context, page, console, ready, way } = await openReady('phone', '?test=1', setup);
      await swipeWay(page, way);
      await until(page, (s) => s.blockCount === ready.blockCount + 1, 'the block is out');
      const said = ours(console).filter((l) => l.text.includes(line));
      assert.equal(said.length, 1, `one line about it (${JSON.stringify(ours(console))})`);
      assert.deepEqual(ours(console).filter((l) => !l.text.includes(line)), []);
      await context.close();
    });
  }

  test('the service worker serves the page offline on a second load', async () => {
    const { context, page } = await open('phone');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    });
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    assert.ok(Array.isArray((await dump(page)).column), 'the game runs offline');
    await context.close();
  });

  test('a lost graphics context comes back and the game draws again', async () => {
    const { context, page } = await open('phone');
    const before = (await dump(page)).frame;
    await page.evaluate(() => {
      const lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 50);
    });
    await page.waitForFunction(() => !document.documentElement.classList.contains('graphics-lost'));
    const later = await until(page, (s) => s.frame > before + 30, 'frames go on');
    assert.ok(later.frame > before);
    const seen = await look(run.browser, page);
    assert.ok(seen.distinct > 20, `the frame is drawn again (saw ${seen.distinct} colours)`);
    await context.close();
  });
});
