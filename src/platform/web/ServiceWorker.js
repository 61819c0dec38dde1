// The page's service worker: it keeps the game's files so that the game starts and plays
// offline after the first visit. Each build writes its own version and file list below; a new
// build is a new worker, which fetches the new files into a cache of its own, takes over, and
// drops the old caches, so the next start runs the new build.
const version = '@VERSION@';
const files = @FILES@;
const cacheName = `whirlslap-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Past the browser's own cache: the files must be this build's.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('whirlslap-') && name !== cacheName) {
        await caches.delete(name);
      }
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page's own address (the folder) is its HTML file.
    const url = new URL(request.url);
    const key = request.mode === 'navigate' && url.pathname.endsWith('/')
                    ? new URL('whirlslap.html', url).href : request;
    const kept = await cache.match(key, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
