// Debian's Chromium driven over its DevTools pipe, with no playwright session attached. Playwright keeps
// every page it drives visible (its focus emulation holds the page as if captured), so a page it drives
// is never hidden and never stops its animation frames; a test of a hidden page drives Chromium itself.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function launchBare() {
  const profile = mkdtempSync(join(tmpdir(), 'blockfall-chromium-'));
  const args = ['--headless', '--remote-debugging-pipe', '--no-first-run', '--disable-quic',
    '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`];
  // Chromium's sandbox cannot start as root (CI runs as root); as anyone else it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push('about:blank');
  const chromium = spawn('/usr/bin/chromium', args, { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const [toBrowser, fromBrowser] = [chromium.stdio[3], chromium.stdio[4]];
  const waiting = new Map();
  let next = 0;
  let unread = '';
  fromBrowser.on('data', (data) => {
    unread += data.toString();
    for (let end; (end = unread.indexOf('\0')) >= 0; unread = unread.slice(end + 1)) {
      const message = JSON.parse(unread.slice(0, end));
      const answer = waiting.get(message.id);
      if (!answer) continue;
      waiting.delete(message.id);
      if (message.error) answer.fail(new Error(`${answer.method}: ${message.error.message}`));
      else answer.done(message.result);
    }
  });
  fromBrowser.on('error', () => {});
  toBrowser.on('error', () => {});
  const send = (method, params = {}, sessionId) => new Promise((done, fail) => {
    const id = ++next;
    waiting.set(id, { done, fail, method });
    toBrowser.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
  });

  return {
    send,
    // A tab at the phone's size with touch, prepared by init (a script run before the page's own).
    async open(url, { width, height, deviceScaleFactor }, init = '') {
      const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
      const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
      const to = (method, params) => send(method, params, sessionId);
      await to('Page.enable');
      await to('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: true });
      await to('Emulation.setTouchEmulationEnabled', { enabled: true });
      if (init) await to('Page.addScriptToEvaluateOnNewDocument', { source: init });
      await to('Page.navigate', { url });
      const tab = {
        send: to,
        async evaluate(expression) {
          const { result, exceptionDetails } = await to('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
          if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
          return result.value;
        },
        // Polls the expression until it gives a true value, within a generous bound.
        async until(expression, what, seconds = 30) {
          const deadline = Date.now() + seconds * 1000;
          while (Date.now() < deadline) {
            const value = await tab.evaluate(expression);
            if (value) return value;
            await new Promise((done) => setTimeout(done, 20));
          }
          throw new Error(`${what}: not within ${seconds} s`);
        },
        async tap(x, y) {
          await to('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
          await to('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        },
        // Another tab opened over this one, as a player switching away does: this one is hidden.
        async cover() {
          const { targetId: over } = await send('Target.createTarget', { url: 'about:blank', newWindow: false });
          await send('Target.activateTarget', { targetId: over });
          tab.uncover = async () => {
            await send('Target.closeTarget', { targetId: over });
            await send('Target.activateTarget', { targetId });
          };
        },
      };
      return tab;
    },
    async close() {
      const ended = new Promise((done) => chromium.once('exit', done));
      await send('Browser.close').catch(() => chromium.kill());
      await ended;
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
