// A static server for the built site on 127.0.0.1: the browser tests, the bench and scripts/web use it.
// It sends a file's precompressed copy (NAME.br, NAME.gz) when the browser accepts that encoding.
//   node serve.mjs SITE_DIR [PORT]     (port 0 or none: any free one; prints the address)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// The encodings of a request's Accept-Encoding with a weight above zero.
function accepted(header = '') {
  const names = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

// A file's brotli or gzip copy beside it, the first the browser accepts, else the file itself.
async function variant(file, encodings) {
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!encodings.has(encoding) && !encodings.has('*')) continue;
    try {
      return { path: file + suffix, encoding, info: await stat(file + suffix) };
    } catch {
      // no such copy: try the next
    }
  }
  return { path: file, encoding: null, info: await stat(file) };
}

// Resolves with { server, url }. Only files inside root are served; anything else is a 404.
export function serve(root, port = 0) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const chosen = await variant(file, accepted(request.headers['accept-encoding']));
      if (!chosen.info.isFile()) throw new Error('not a file');
      // No caching by the browser without asking: a new build shows at once, and the service worker's
      // own cache is the only one that offline play relies on. The tag lets the asking cost nothing
      // when the file has not changed (the worker's install asks for what the page just fetched).
      const tag = `"${chosen.info.size.toString(36)}-${Math.floor(chosen.info.mtimeMs).toString(36)}-${chosen.encoding ?? 'id'}"`;
      const headers = { 'Content-Type': types[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache',
        ETag: tag, Vary: 'Accept-Encoding' };
      if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
      if (request.headers['if-none-match']?.split(',').some((t) => t.trim() === tag)) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = await readFile(chosen.path);
      // Set one by one, so that a listener on the server can read what was sent.
      for (const [name, value] of Object.entries({ ...headers, 'Content-Length': body.length })) response.setHeader(name, value);
      response.writeHead(200);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const { url } = await serve(process.argv[2] ?? '.', Number(process.argv[3] ?? 0));
  console.log(`serving ${process.argv[2] ?? '.'} at ${url}`);
}
