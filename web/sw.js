// The service worker: keeps the page, its code, the WebAssembly and the
// OSTN15 data on first visit, and serves them from there, so the page
// converts with no network. The build fills in ASSETS and VERSION.
const VERSION = '@VERSION@';
const ASSETS = [/*@ASSETS@*/];
const CACHE = `gridwise-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(ASSETS)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('gridwise-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache (a page's query string, which holds
// the position, does not change the page); anything else (map tiles) from
// the network as usual.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    return kept ?? fetch(event.request);
  }));
});
