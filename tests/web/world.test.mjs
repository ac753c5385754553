// The page as the world boards' client, against the real blockfall-server serving it: a run played in
// Chromium while the server is down is recorded and waits in the store; once the server is back it is sent
// to the page's own origin, verified and ranked there, and found on the page's world board. Run by scripts/test-web with BLOCKFALL_SERVER_BINARY set (the native build's server).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { SCREENS, TEST_SITE, firstFrame, watchConsole } from './browser.mjs';

const binary = process.env.BLOCKFALL_SERVER_BINARY;
let server, url, data, browser;

// The server on a loopback port (0: a free one), its database in the folder of its own; its first line
// names the address.
async function startServer(port) {
  const child = spawn(binary, ['--host', '127.0.0.1', '--port', String(port), '--data', data, '--site', TEST_SITE,
    '--submit-rate', '0', '--read-rate', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the server did not say where it listens within 20 s')), 20000);
    child.stdout.on('data', (chunk) => {
      const found = /listening on (http:\/\/\S+)/.exec(String(chunk));
      if (found) { clearTimeout(timer); resolve(found[1]); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`the server exited (${code})`)); });
  });
  return { child, address };
}

async function stopServer() {
  const exited = new Promise((resolve) => server.child.once('exit', resolve));
  server.child.kill('SIGTERM');
  await exited;
}

before(async () => {
  if (!binary) return;
  data = mkdtempSync(join(tmpdir(), 'blockfall-world-'));
  server = await startServer(0);
  url = server.address;
  const args = ['--disable-quic'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
});

after(async () => {
  await browser?.close();
  server?.child.kill('SIGTERM');
  if (data) rmSync(data, { recursive: true, force: true });
});

const dump = (page) => page.evaluate(() => window.blockfall.dump());

async function until(page, predicate, what, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const state = await dump(page);
    if (predicate(state)) return state;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: not within ${seconds} s`);
}

async function press(page, name) {
  const control = await until(page, () => true, 'a dump');
  assert.ok(control.controls.includes(name), `${name} shows (${control.controls})`);
  const at = await page.evaluate((n) => window.blockfall.control(n), name);
  await page.touchscreen.tap(at.x, at.y);
}

test('a run played on the page while its server is down waits, then is ranked once it is back, and found on the page\'s world board', { skip: !binary }, async () => {
  const context = await browser.newContext(SCREENS.phone);
  // On the hardest level the spike ends an idle run soonest.
  await context.addInitScript(() => {
    if (!localStorage.getItem('blockfall.prefs')) localStorage.setItem('blockfall.prefs', '{"DIFFICULTY": 3}');
  });
  const page = await context.newPage();
  const console = watchConsole(page);
  await page.goto(url + '?test=1');
  await firstFrame(page);
  await press(page, 'Btn_Play');
  await stopServer();
  // No strike: the spike ends the run.
  await until(page, (s) => s.controls.includes('Btn_MainMenu'), 'the result offers the menu', 120);
  await press(page, 'Btn_MainMenu');
  const waiting = await until(page, (s) => s.world.error !== null, 'the run waits for the server');
  assert.equal(waiting.world.queue, 1);
  assert.ok(await page.evaluate(() => JSON.parse(localStorage.getItem('blockfall.prefs')).WorldQueue), 'it is stored');
  server = await startServer(new URL(url).port);
  await until(page, (s) => s.world.queue === 0 && s.world.error === null, 'the run is sent once the server is back');
  assert.ok(console.some((l) => /^world: run ranked Impossible #1$/.test(l.text)), 'the server ranked it');

  await press(page, 'Btn_World');
  const board = await until(page, (s) => s.world.rows.length > 0, 'the board shows the run');
  assert.equal(board.world.board, 'Impossible');
  assert.equal(board.world.rank, 1);
  assert.equal(board.world.rows[0].name, 'Player');
  const ranked = await (await fetch(url + 'api/boards/Impossible')).json();
  assert.equal(ranked.entries.length, 1);
  assert.equal(ranked.entries[0].score, board.world.rows[0].score);
  await context.close();
});
