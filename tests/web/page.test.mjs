// The built page in headless Chromium: it loads clean and draws on every screen, touches reach the game,
// sound waits for the first touch, a hidden page pauses and goes silent, progress survives a reload, and the service
// worker serves the page offline, a best run and a challenger's are watched, and a challenge opens from
// a link or a paste with its ghost. Run by scripts/test-web (npm test here, once the site is built).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { SCREENS, SITE, consoleLine, firstFrame, look, start, swipe, watchConsole } from './browser.mjs';
import { launchBare } from './devtools_pipe.mjs';

let run;
before(async () => { run = await start(); });
after(async () => { await run?.stop(); });

// On the test page's site, or with shipped on the players' page.
// setup runs in the page before its own code, given arg.
// clock: the page's clock is Playwright's, to be paused and hurried.
async function open(screen, query = '?test=1', setup, { shipped = false, arg, clock = false } = {}) {
  const context = await run.browser.newContext(SCREENS[screen]);
  if (setup) await context.addInitScript(setup, arg);
  const page = await context.newPage();
  if (clock) await page.clock.install();
  const console = watchConsole(page);
  await page.goto((shipped ? run.shipped : run.url) + query);
  await firstFrame(page);
  return { context, page, console };
}

const dump = (page) => page.evaluate(() => window.blockfall.dump());
const ours = (lines) => lines.filter((l) => (l.type === 'error' || l.type === 'warning') && !l.text.startsWith('audio:'));

// Polls the game's state until the predicate holds; the bound is generous, for a loaded machine.
async function until(page, predicate, what, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const state = await dump(page);
    if (predicate(state)) return state;
    await page.waitForTimeout(16);
  }
  assert.fail(`${what}: not within ${seconds} s`);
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
async function openReady(screen, query, setup, options) {
  for (let visit = 0; visit < 12; ++visit) {
    const opened = await open(screen, query, setup, options);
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

  for (const [what, file, answer] of [
    ['the code missing', 'blockfall.js', (route) => route.fulfill({ status: 404 })],
    ['the code refused', 'blockfall.js', (route) => route.abort('connectionrefused')],
    ['the wasm missing', 'blockfall.wasm', (route) => route.fulfill({ status: 404 })],
    ['the wasm cut short', 'blockfall.wasm', async (route) => {
      const whole = await route.fetch();
      await route.fulfill({ response: whole, body: (await whole.body()).subarray(0, 20000) });
    }],
    ['the wasm refused', 'blockfall.wasm', (route) => route.abort('connectionreset')],
  ]) {
    test(`a failed load (${what}) says so and loads on a retry`, async () => {
      const context = await run.browser.newContext({ ...SCREENS.phone, serviceWorkers: 'block' });
      const page = await context.newPage();
      await page.route(`**/${file}`, answer);
      await page.goto(run.url + '?test=1');
      await page.waitForFunction(() => document.documentElement.classList.contains('failed'), null, { timeout: 30000 });
      assert.match(await page.textContent('#failure'), /could not be loaded/);
      assert.equal(await page.isVisible('#loading'), false, 'no spinner turns on');
      await page.unroute(`**/${file}`);
      await page.tap('#retry');
      await firstFrame(page);
      assert.ok(Array.isArray((await dump(page)).column), 'the game runs after the retry');
      await context.close();
    });
  }

  test('the spinner says what it loads', async () => {
    const context = await run.browser.newContext({ ...SCREENS.phone, serviceWorkers: 'block' });
    const page = await context.newPage();
    // The wasm held back until the spinner has been read.
    let release;
    const held = new Promise((done) => { release = done; });
    await page.route('**/blockfall.wasm', async (route) => { await held; await route.continue(); });
    await page.goto(run.url + '?test=1', { waitUntil: 'domcontentloaded' });
    assert.equal(await page.textContent('#loading'), 'Loading the game');
    assert.ok(await page.isVisible('#loading'));
    release();
    await firstFrame(page);
    await context.close();
  });

  test('the game keeps its controls out of the safe-area insets', async () => {
    // A notched phone: the notch above, the home indicator below.
    const inset = { top: 47, bottom: 34, left: 0, right: 0 };
    const where = {};
    for (const insets of [null, inset]) {
      const context = await run.browser.newContext(SCREENS.phone);
      const page = await context.newPage();
      if (insets) await (await context.newCDPSession(page)).send('Emulation.setSafeAreaInsetsOverride', { insets });
      await page.goto(run.url + '?test=1');
      await firstFrame(page);
      const shop = await page.evaluate(() => window.blockfall.control('Btn_Shop'));
      await startRun(page);
      const pause = await page.evaluate(() => window.blockfall.control('Btn_Pause'));
      where[insets ? 'inset' : 'plain'] = { shop, pause };
      await context.close();
    }
    const { plain, inset: moved } = where;
    assert.ok(Math.abs(plain.shop.y - moved.shop.y - inset.bottom) < 1, `the shop control rises over the home indicator (${JSON.stringify(where)})`);
    assert.ok(Math.abs(moved.pause.y - plain.pause.y - inset.top) < 1, `the pause control comes down from the notch (${JSON.stringify(where)})`);
  });

  test('the manifest has one icon to show as it is and one drawn for a launcher to cut', async () => {
    const { context, page } = await open('phone', '', undefined, { shipped: true });
    const manifest = await (await page.request.get(run.shipped + 'manifest.webmanifest')).json();
    const by = Object.fromEntries(manifest.icons.map((i) => [i.purpose, i.src]));
    assert.deepEqual(manifest.icons.map((i) => i.purpose).sort(), ['any', 'maskable']);
    const seen = await page.evaluate(async ({ any, maskable }) => {
      const pixels = async (src) => {
        const picture = new Image();
        picture.src = src;
        await picture.decode();
        const g = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
        g.drawImage(picture, 0, 0);
        return g.getImageData(0, 0, picture.width, picture.height);
      };
      const a = await pixels(any);
      const m = await pixels(maskable);
      const at = (img, x, y) => Array.from(img.data.slice((y * img.width + x) * 4, (y * img.width + x) * 4 + 4));
      // The maskable icon's sky is a gradient from top to bottom: outside the central circle (two
      // fifths of the side in radius) every pixel of a row has its row's sky colour: no art is cut.
      let artOutside = 0;
      const r = 0.4 * m.width;
      for (let y = 0; y < m.height; ++y) {
        const sky = at(m, 0, y).join();
        for (let x = 0; x < m.width; ++x)
          if (Math.hypot(x + 0.5 - m.width / 2, y + 0.5 - m.height / 2) > r && at(m, x, y).join() !== sky) ++artOutside;
      }
      return { anyCorner: at(a, 0, 0)[3], anyCentre: at(a, a.width >> 1, a.height >> 1)[3],
        maskableCorners: [at(m, 0, 0)[3], at(m, m.width - 1, m.height - 1)[3]], artOutside };
    }, { any: by.any, maskable: by.maskable });
    assert.equal(seen.anyCorner, 0, 'the shown icon has its own rounded shape');
    assert.equal(seen.anyCentre, 255);
    assert.deepEqual(seen.maskableCorners, [255, 255], 'the maskable icon is sky to its edges');
    assert.equal(seen.artOutside, 0, 'the maskable icon keeps its art within the safe circle');
    await context.close();
  });

  test('has no test hook without ?test=1, and the players\' page none at all', async () => {
    for (const [query, shipped] of [['', false], ['?test=1', true]]) {
      const { context, page } = await open('phone', query, undefined, { shipped });
      assert.equal(await page.evaluate(() => typeof window.blockfall), 'undefined', `${query} shipped: ${shipped}`);
      await context.close();
    }
  });

  test('the players\' page holds none of the test harness', async () => {
    // The harness's own words, which no part of the game says: the drivers' trace lines and a dump key.
    const shipped = await (await fetch(run.shipped + 'blockfall.wasm')).arrayBuffer();
    const test = await (await fetch(run.url + 'blockfall.wasm')).arrayBuffer();
    const holds = (bytes, word) => Buffer.from(bytes).includes(Buffer.from(word));
    assert.ok(holds(test, 'blocksCreated'), 'the test page has the dump');
    for (const word of ['monkey: ', 'soak: ', 'bot: ', 'blocksCreated'])
      assert.ok(!holds(shipped, word), `the players' page has no '${word}'`);
    assert.ok(shipped.byteLength < test.byteLength, `${shipped.byteLength} < ${test.byteLength} bytes`);
  });

  test('writes the debug log on the console on the test page only, not on the players\' page', async () => {
    // The game logs a line in its first frames; twenty frames of the page's own give it the time.
    const countFrames = () => {
      let frames = 0;
      const count = () => (++frames === 20 ? console.log('frames: 20') : requestAnimationFrame(count));
      requestAnimationFrame(count);
    };
    const said = {};
    for (const shipped of [false, true]) {
      const { context, page, console } = await open('phone', '?test=1', countFrames, { shipped });
      await consoleLine(page, console, 'frames: 20');
      said[shipped ? 'shipped' : 'test'] = console.filter((l) => l.text === 'Cookies is cancel').length;
      await context.close();
    }
    assert.ok(said.test > 0, 'the test page shows the game\'s log');
    assert.equal(said.shipped, 0, 'the players\' page writes none of it');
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
  test('the audio context runs and the music is heard from the first touch, not before', async () => {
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
      // The loudest sample that reaches the speakers.
      window.heard = 0;
      const connect = AudioNode.prototype.connect;
      AudioNode.prototype.connect = function (target, ...rest) {
        if (target instanceof AudioDestinationNode) {
          const analyser = target.context.createAnalyser();
          connect.call(this, analyser);
          const samples = new Float32Array(analyser.fftSize);
          setInterval(() => {
            analyser.getFloatTimeDomainData(samples);
            for (const sample of samples) window.heard = Math.max(window.heard, Math.abs(sample));
          }, 20);
        }
        return connect.call(this, target, ...rest);
      };
      // Twenty frames of the page's own, counted without an evaluation: the game has had time to try.
      let frames = 0;
      const count = () => (++frames === 20 ? console.log('frames: 20') : requestAnimationFrame(count));
      requestAnimationFrame(count);
    });
    await consoleLine(page, console, 'frames: 20');
    assert.ok(!console.some((l) => l.text.startsWith('audio:')), 'no sound before the player touches the page');
    const { width, height } = page.viewportSize();
    await page.touchscreen.tap(width / 2, height * 0.9);
    await consoleLine(page, console, 'audio: running', 'the audio context runs after the first touch');
    await consoleLine(page, console, 'audio: source loop=true', 'the music begins at that touch');
    await page.waitForFunction(() => window.heard > 0.05, null, { timeout: 30000 });
    assert.deepEqual(ours(console), []);
    await context.close();
  });
});

describe('the page\'s life', () => {
  test('a hidden page, whose frames stop, pauses the run and silences the sound at once', async () => {
    const chromium = await launchBare();
    try {
      // The page's own animation frames are counted, and their count when it was hidden kept; every
      // audio context the page makes is kept, to read its state.
      const phone = { ...SCREENS.phone.viewport, deviceScaleFactor: SCREENS.phone.deviceScaleFactor };
      const tab = await chromium.open(run.url + '?test=1', phone, `
        window.seen = { frames: 0, framesWhenHidden: null, audio: [] };
        const count = () => { ++seen.frames; requestAnimationFrame(count); };
        requestAnimationFrame(count);
        document.addEventListener('visibilitychange', () => {
          if (document.hidden && seen.framesWhenHidden === null) seen.framesWhenHidden = seen.frames;
        });
        const Real = window.AudioContext;
        window.AudioContext = function (...args) { const c = new Real(...args); seen.audio.push(c); return c; };
        window.AudioContext.prototype = Real.prototype;`);
      await tab.until(`!!document.documentElement?.classList.contains('ready')`, 'the first frame');
      const play = await tab.evaluate(`window.blockfall.control('Btn_Play')`);
      await tab.tap(play.x, play.y);
      await tab.until(`(() => { const s = window.blockfall.dump();
        return s.screen === 'run' && s.timeScale === 1 && s.onGround && seen.audio.some((c) => c.state === 'running'); })()`,
      'the run plays with sound');

      await tab.cover();
      const hidden = await tab.until(`(() => {
        if (!document.hidden || !seen.audio.every((c) => c.state === 'suspended')) return null;
        const s = window.blockfall.dump();
        return { screen: s.screen, timeScale: s.timeScale, frames: seen.frames, framesWhenHidden: seen.framesWhenHidden };
      })()`, 'the page is hidden and its sound suspended');
      assert.equal(hidden.frames, hidden.framesWhenHidden, 'no animation frame ran since the page was hidden');
      assert.deepEqual([hidden.screen, hidden.timeScale], ['paused', 0], 'the run paused without a frame');

      await tab.uncover();
      const back = await tab.until(`(() => {
        if (document.hidden || seen.frames <= seen.framesWhenHidden || !seen.audio.every((c) => c.state === 'running')) return null;
        const s = window.blockfall.dump();
        return { screen: s.screen, timeScale: s.timeScale };
      })()`, 'the page shows again with its frames and sound');
      assert.deepEqual([back.screen, back.timeScale], ['paused', 0], 'the run waits behind the pause dialog');
    } finally {
      await chromium.close();
    }
  });

  test('a phone on its side shows the hint to turn it over the paused run; a desktop shows none', async () => {
    const { context, page } = await open('phone');
    await startRun(page);
    assert.equal(await page.isVisible('#turn'), false, 'no hint upright');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForSelector('#turn', { state: 'visible', timeout: 30000 });
    assert.match(await page.textContent('#turn'), /^Turn your phone/);
    await until(page, (s) => s.screen === 'paused' && s.timeScale === 0, 'the run pauses');
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForSelector('#turn', { state: 'hidden', timeout: 30000 });
    assert.equal((await dump(page)).screen, 'paused', 'the run waits for the player behind its dialog');
    await context.close();

    const desktop = await open('desktop');
    assert.equal(await desktop.page.isVisible('#turn'), false, 'a wide window is no phone on its side');
    await desktop.context.close();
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

  test('a first visit downloads each file once, compressed where the browser accepts it', async () => {
    const sent = [];
    const note = (request, response) => response.on('finish', () => sent.push({
      path: new URL(request.url, 'http://x').pathname, status: response.statusCode,
      encoding: response.getHeader('Content-Encoding') ?? null, bytes: Number(response.getHeader('Content-Length') ?? 0),
    }));
    run.shippedServer.on('request', note);
    try {
      const { context, page } = await open('phone', '', undefined, { shipped: true });
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
      });
      await context.close();
    } finally {
      run.shippedServer.off('request', note);
    }
    const downloads = {};
    for (const { path, status } of sent) if (status === 200) downloads[path] = (downloads[path] ?? 0) + 1;
    for (const [path, times] of Object.entries(downloads)) assert.equal(times, 1, `${path} is downloaded once (${JSON.stringify(sent)})`);
    for (const path of ['/', '/blockfall.js', '/blockfall.wasm', '/sw.js', '/manifest.webmanifest', '/icon-192.png'])
      assert.ok(downloads[path], `${path} is downloaded (${JSON.stringify(sent)})`);
    for (const path of ['/', '/blockfall.js', '/blockfall.wasm']) {
      const first = sent.find((r) => r.path === path && r.status === 200);
      assert.ok(['br', 'gzip'].includes(first.encoding), `${path} comes compressed (${first.encoding})`);
    }
  });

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

describe('a challenge link', () => {
  test('opens from the address\'s fragment as "Beat N" on the menu, and plays its column on its level', async () => {
    const { context, page, console } = await open('phone', '?test=1#challenge=blockfall:challenge:v1:2:12345:456');
    const menu = await dump(page);
    assert.deepEqual(menu.challenge, { level: 2, seed: 12345, score: 456, hasReplay: false, playing: false, ghostDepth: null });
    assert.ok(menu.controls.includes('Btn_BeatChallenge'), menu.controls.join());
    assert.ok(console.some((l) => l.text.includes('challenge: opened: beat 456 on level 2')));
    assert.ok(await press(page, 'Btn_BeatChallenge'));
    const begun = await until(page, (s) => s.screen === 'run', 'the challenge\'s run begins');
    assert.equal(begun.difficulty, 'Hard');
    assert.equal(begun.challenge.playing, true);
    await context.close();
  });

  test('that is damaged is said to be, on the console, and opens nothing', async () => {
    const { context, page, console } = await open('phone', '?test=1#challenge=blockfall:challenge:v1:9:1:1');
    const menu = await dump(page);
    assert.equal(menu.challenge, null);
    assert.ok(!menu.controls.includes('Btn_BeatChallenge'));
    assert.ok(console.some((l) => l.type === 'error' && l.text.includes('challenge: not opened: its level is not 0 to 3')),
      console.map((l) => l.text).join('\n'));
    await context.close();
  });
});

// The headless game the web toolchain built, under node, in a folder of its own holding files (name to
// contents): its trace's lines, and what read takes from the folder before it goes. Its replays are
// pako's, the page's stb's: both zlib, in other bytes.
function onNode(files, args, read = () => undefined) {
  const dir = mkdtempSync(path.join(tmpdir(), 'blockfall-node-'));
  try {
    for (const [name, contents] of Object.entries(files)) writeFileSync(path.join(dir, name), contents);
    const out = execFileSync('node', ['--no-experimental-fetch', path.join(SITE, '..', 'blockfall.js'), '--headless',
      '--script', 'script.txt', ...args], { cwd: dir, encoding: 'utf8', maxBuffer: 64 << 20 });
    return { lines: out.split('\n'), kept: read(dir) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A run played under node: what it dumped and the replay it recorded.
function playedOnNode(script, prefs, seed) {
  const { lines, kept } = onNode({ 'script.txt': script, 'prefs.json': JSON.stringify(prefs) },
    ['--seed', String(seed), '--prefs', 'prefs.json', '--record', 'run.bfr'], (dir) => readFileSync(path.join(dir, 'run.bfr')));
  const dumps = lines.filter((l) => l.startsWith('dump: ')).map((l) => JSON.parse(l.slice(6)));
  return { dumps, replay: kept };
}

// A replay played back under node: how the playback ended.
function replayedOnNode(replay) {
  const { lines } = onNode({ 'script.txt': 'replay run.bfr\n', 'run.bfr': replay }, []);
  const ended = lines.find((l) => l.startsWith('replay: '));
  assert.ok(ended, lines.join('\n'));
  return JSON.parse(ended.slice(8));
}

// On a page whose clock is paused: a quarter of a second a frame until the predicate holds, so that a
// run the spike ends takes seconds, not minutes.
async function hurry(page, predicate, what, frames = 4000) {
  for (let i = 0; i < frames; ++i) {
    await page.clock.fastForward(250);
    const state = await dump(page);
    if (predicate(state)) return state;
  }
  assert.fail(`${what}: not within ${frames} frames`);
}

// A run on hard: six blocks out, then the spike to its result, and the challenge made of it.
const challengerRun = () => playedOnNode('press Btn_Play\nbot 6\nwait 120\ndump\npress Btn_Challenge\ndump\n', { DIFFICULTY: 2 }, 7);

describe('watching', () => {
  test('the page\'s best run, kept in its storage, plays back under node to the same result', async () => {
    const { context, page, ready, way } = await openReady('phone', '?test=1', undefined, { clock: true });
    await swipeWay(page, way);
    await until(page, (s) => s.blockCount === ready.blockCount + 1, 'a block is out');
    await page.clock.pauseAt(Date.now() + 1000);
    const result = await hurry(page, (s) => s.screen === 'result', 'the spike ends the run');
    assert.ok(result.score > 0);
    const kept = await page.evaluate(() => localStorage.getItem('blockfall.prefs.best-Easy.bfr'));
    assert.ok(kept, 'the run is kept as the best on easy');
    const played = replayedOnNode(Buffer.from(kept, 'base64url'));
    assert.deepEqual([played.matched, played.score], [true, result.score]);
    await context.close();
  });

  test('the best run kept in the browser\'s storage plays at 1x and 2x, skips to its end, and credits nothing', async () => {
    const made = challengerRun();
    const theirs = made.dumps[0];
    assert.equal(theirs.screen, 'result');
    const { context, page, console } = await open('phone', '?test=1', (kept) => {
      if (!localStorage.getItem('blockfall.prefs.best-Hard.bfr')) localStorage.setItem('blockfall.prefs.best-Hard.bfr', kept);
    }, { arg: made.replay.toString('base64url') });
    assert.ok(!(await dump(page)).controls.includes('Btn_WatchBest'), 'none kept on easy');
    assert.ok(await press(page, 'Btn_Difficulty'));
    await until(page, (s) => s.controls.includes('Btn_Hard'), 'the levels show');
    assert.ok(await press(page, 'Btn_Hard'));
    const before = await until(page, (s) => s.controls.includes('Btn_WatchBest'), 'hard\'s best run is offered');

    assert.ok(await press(page, 'Btn_WatchBest'));
    const watching = await until(page, (s) => s.watching !== null, 'the watch begins');
    assert.equal(watching.watching.level, 2);
    assert.deepEqual(watching.controls.sort(), ['Btn_WatchExit', 'Btn_WatchSkip', 'Btn_WatchSpeed']);
    assert.ok(await press(page, 'Btn_WatchSpeed'));
    await until(page, (s) => s.watching?.speed === 2, '2x');
    assert.ok(await press(page, 'Btn_WatchSkip'));
    const end = await until(page, (s) => s.watching && s.watching.frame === s.watching.frames, 'the end');
    assert.equal(end.screen, 'result');
    assert.equal(end.score, theirs.score, 'the recorded run, played on the page');

    assert.ok(await press(page, 'Btn_WatchExit'));
    const back = await until(page, (s) => s.watching === null && s.screen === 'menu', 'back on the menu');
    for (const key of ['coins', 'gm', 'best', 'items', 'history', 'difficulty']) assert.deepEqual(back[key], before[key], key);
    await until(page, (s) => s.controls.includes('Btn_WatchBest'), 'the best run is offered again');
    assert.deepEqual(ours(console), []);
    await context.close();
  });

  test('a challenge link\'s replay opens on the page: its ghost follows their depth', async () => {
    const made = challengerRun();
    const text = made.dumps[1].clipboard;
    assert.ok(text.split(':').length === 7, 'the challenge carries the replay');
    const { context, page, console } = await open('phone', '?test=1#challenge=' + text);
    const menu = await dump(page);
    assert.equal(menu.challenge.hasReplay, true);
    assert.ok(await press(page, 'Btn_BeatChallenge'));
    const followed = await until(page, (s) => s.challenge?.ghostDepth > 0, 'the ghost goes down');
    assert.equal(followed.blockCount, 0, 'the ghost moves, not the player');
    assert.deepEqual(ours(console), []);
    await context.close();
  });

  test('a challenge\'s result offers their run, which is watched to its end, and the challenge stays open', async () => {
    const made = challengerRun();
    const theirs = made.dumps[0];
    const { context, page, console } = await open('phone', '?test=1#challenge=' + made.dumps[1].clipboard,
      undefined, { clock: true });
    const before = await dump(page);
    await page.clock.pauseAt(Date.now() + 1000);
    assert.ok(await press(page, 'Btn_BeatChallenge'));
    const result = await hurry(page, (s) => s.screen === 'result' && s.controls.includes('Btn_WatchTheirs'),
      'the challenge\'s result offers their run');
    const earned = Number(result.result[2]);
    await page.clock.resume();
    assert.ok(await press(page, 'Btn_WatchTheirs'));
    const watching = await until(page, (s) => s.watching !== null, 'their run plays');
    assert.equal(watching.watching.level, 2);
    assert.ok(await press(page, 'Btn_WatchSkip'));
    const end = await until(page, (s) => s.watching && s.watching.frame === s.watching.frames, 'the end of theirs');
    assert.equal(end.score, theirs.score);
    assert.ok(await press(page, 'Btn_WatchExit'));
    const back = await until(page, (s) => s.watching === null && s.screen === 'menu', 'back on the menu');
    assert.equal(back.challenge.score, theirs.score, 'the challenge is still open');
    assert.ok(back.controls.includes('Btn_BeatChallenge'));
    assert.equal(back.coins, before.coins + earned, 'the run\'s coins, and nothing for watching');
    // The test's server has no world boards: the finished run's sending is said to wait, and nothing else.
    const unsent = (l) => l.text.startsWith('world: ') || l.text.includes('status of 404');
    assert.deepEqual(ours(console).filter((l) => !unsent(l)), []);
    await context.close();
  });

  test('a challenge link pasted into the menu\'s entry opens, ghost and all; a damaged one is said to be', async () => {
    const made = challengerRun();
    const link = 'https://example.invalid/#challenge=' + encodeURIComponent(made.dumps[1].clipboard);
    const { context, page, console } = await open('phone');
    let answer = 'blockfall:challenge:v1:9:1:1';
    page.on('dialog', (dialog) => dialog.accept(answer));
    assert.ok(await press(page, 'Btn_PasteChallenge'));
    await consoleLine(page, console, 'challenge: not opened: its level is not 0 to 3', 'the damaged one');
    assert.equal((await dump(page)).challenge, null);
    answer = link;
    assert.ok(await press(page, 'Btn_PasteChallenge'));
    const opened = await until(page, (s) => s.challenge !== null, 'the pasted challenge opens');
    assert.equal(opened.challenge.hasReplay, true);
    assert.equal(opened.challenge.score, made.dumps[0].score);
    assert.ok(await press(page, 'Btn_BeatChallenge'));
    await until(page, (s) => s.challenge?.ghostDepth > 0, 'its ghost goes down');
    await context.close();
  });
});
