// Keeps the game's files so that it starts and plays with no network after the first visit. The
// build stamps its hash below (web/publish.mjs): a new build is a new worker with a cache of its
// own, and the old cache goes once the new one is complete.
const build = 'unstamped';
const cache = `sunbed-${build}`;
// The page asks for the game's files with the build in their address, so that a page of a new
// build never gets an older build's files from a cache.
const files = ['./', 'manifest.webmanifest', 'icon-192.png', 'icon-384.png', 'icon-512.png',
               ...['sunbed.js', 'sunbed.wasm', 'sunbed.data'].map((name) => `${name}?v=${build}`)];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cache).then((c) => c.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('sunbed-') && n !== cache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// A network that connects but does not answer (a weak signal) must not keep the game from
// starting: after this long the kept page starts it.
const patienceMs = 4000;

// The page itself from the network when there is one, so that a new build shows on the next
// visit, else the kept one; everything else from the cache first, since its address names its build.
function page(request) {
  const network = fetch(request);
  const kept = caches.match('./', {cacheName: cache});
  const late = new Promise((resolve) => setTimeout(resolve, patienceMs)).then(() => kept);
  return Promise.race([network, late.then((page) => page || network)])
    .catch(() => kept.then((page) => page || network));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.match(request, {cacheName: cache}).then((kept) => kept || fetch(request)));
});
