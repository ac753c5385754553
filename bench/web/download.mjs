// The players' page as a first visit downloads it: Debian's Chromium on a phone-sized page, served by
// tests/web/serve.mjs (each file's brotli or gzip copy when the browser accepts it), until the service
// worker has installed and taken the page. Counts the bytes of every answer with a body, as sent.
//
//   node bench/web/download.mjs            prints each file and the total
//   node bench/web/download.mjs --check    also fails when the total is more than 10% over its budget
//                                          in bench/web/budgets (download_bytes)
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { SCREENS, start } from '../../tests/web/browser.mjs';

export async function firstVisit() {
  const run = await start();
  const sent = [];
  run.shippedServer.on('request', (request, response) => response.on('finish', () => sent.push({
    path: new URL(request.url, 'http://x').pathname, status: response.statusCode,
    encoding: response.getHeader('Content-Encoding') ?? 'none', bytes: Number(response.getHeader('Content-Length') ?? 0),
  })));
  try {
    const context = await run.browser.newContext(SCREENS.phone);
    const page = await context.newPage();
    await page.goto(run.shipped);
    await page.waitForFunction(() => document.documentElement.classList.contains('ready'), null, { timeout: 30000 });
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    });
  } finally {
    await run.stop();
  }
  const bodies = sent.filter((r) => r.status === 200);
  return { bodies, total: bodies.reduce((sum, r) => sum + r.bytes, 0), answers: sent.length };
}

export function budget(name) {
  const text = readFileSync(new URL('budgets', import.meta.url), 'utf8');
  const line = text.split('\n').find((l) => l.startsWith(name + ' '));
  if (!line) throw new Error(`bench/web/budgets has no ${name}`);
  return Number(line.split(/\s+/)[1]);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const { bodies, total, answers } = await firstVisit();
  console.log('first visit, as served        bytes  encoding');
  for (const r of bodies) console.log(`${r.path.padEnd(26)} ${String(r.bytes).padStart(8)}  ${r.encoding}`);
  console.log(`${'all'.padEnd(26)} ${String(total).padStart(8)}  (${answers} answers, ${answers - bodies.length} without a body)`);
  if (process.argv.includes('--check')) {
    const limit = budget('download_bytes');
    if (total > limit * 1.1) {
      console.log(`download: ${total} bytes is more than 10% over the budget of ${limit}`);
      process.exit(1);
    }
    console.log(`download: ${total} bytes, budget ${limit}`);
  }
}
