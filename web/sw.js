// Keeps the game on the phone: every file is cached at install, and served from the cache first, so the
// game starts offline and at once. The cache is named after the build; a new build replaces it.
// The install asks for the files the page has just fetched: the server answers from their tags that
// the browser's own copies are current, so a first visit downloads each file once.
const CACHE = 'blockfall-@VERSION@';
// The launcher's icons are fetched by the browser when the game is installed, not kept here.
const FILES = ['./', 'blockfall.js', 'blockfall.wasm', 'manifest.webmanifest', 'icon-192.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('blockfall-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The address's query (?test=1, a cache buster) does not make another file, and the shell is one
  // file under both of its names.
  const url = new URL(event.request.url);
  const key = url.pathname.endsWith('/index.html') ? new URL('./', url) : event.request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
