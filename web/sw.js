// Keeps the game on the phone: every file is cached at install, and served from the cache first, so the
// game starts offline and at once. The cache is named after the build; a new build replaces it.
const CACHE = 'blockfall-@VERSION@';
const FILES = ['./', 'index.html', 'blockfall.js', 'blockfall.wasm', 'manifest.webmanifest', 'icon-192.png',
  'icon-512.png'];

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
  // The address's query (?test=1, a cache buster) does not make another file.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
