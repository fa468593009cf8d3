// The page's service worker: keeps the files of one build and serves them, so that the game
// starts without a connection. scripts/web.sh writes BUILD (a hash of the build's files; the
// build id can take its place) and FILES (each file's SHA-256, checked as it is fetched).
//  - A new build's worker fetches all of its files into a cache of its own, each checked
//    against its hash, or none: a build served half-updated never installs. It then takes
//    over and drops the other builds' caches; a page already running has all its files in
//    memory, and the next start reads the new build's only. A page never mixes two builds.
//  - Nothing else is kept or answered: not the board (/board/), not any other path.
const BUILD = '@BUILD@';
const FILES = @FILES@;
const PREFIX = 'fruitbox-build-';
const CACHE = PREFIX + BUILD;

const scope = new URL(self.registration.scope);
const urlOf = (file) => new URL(file, scope).href;
const files = new Map(Object.entries(FILES).map(([file, hash]) => [urlOf(file), hash]));

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Each checked against the build's hash: what the page has just loaded is revalidated,
      // not fetched again.
      const responses = await Promise.all(
        [...files].map(async ([url, hash]) => {
          const response = await fetch(url, { cache: 'no-cache', integrity: hash });
          if (!response.ok) throw new Error(`${url}: ${response.status}`);
          return [url, response];
        })
      );
      for (const [url, response] of responses) await cache.put(url, response);
      await self.skipWaiting();
    })()
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys())
        if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
      await self.clients.claim();
    })()
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || url.pathname.startsWith('/board/')) return;
  // The page itself under any query; every other file by its exact address.
  let key = url.href;
  const page = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  if (request.mode === 'navigate' && page) key = urlOf('index.html');
  if (!files.has(key)) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const kept = await cache.match(key);
      return kept || fetch(request);
    })()
  );
});
