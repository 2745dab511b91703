// The game's offline copy: every file of the site, kept under the site's version, so that the
// game starts without the network. A new version waits until every tab of the game is closed
// (no skipWaiting, no clients.claim): it takes over at the next start, never in a game.
'use strict';

const LISTING = 'site-files.json';
// realm-page.js registers sw.js?v=<version>: a new site is a new worker, and its cache's name.
const VERSION = new URL(self.location.href).searchParams.get('v');
const CACHE = VERSION ? `realm-${VERSION}` : '';

self.addEventListener('install', (event) => {
  event.waitUntil(precache().catch(async (error) => {
    await caches.delete(CACHE);
    // The page logs it: a worker's own log is out of sight for most developers.
    const message = error && error.message ? error.message : String(error);
    for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true }))
      client.postMessage({ realm: 'offline-copy-failed', message });
    throw error;
  }));
});

async function precache() {
  if (!VERSION) throw new Error('sw.js was registered without ?v=<the version in site-files.json>, so it cannot name its cache');
  const response = await fetch(LISTING, { cache: 'no-store' });
  if (!response.ok) throw new Error(`${LISTING} could not be fetched: the server answered ${response.status}`);
  let listing;
  try {
    listing = await response.clone().json();
  } catch (error) {
    throw new Error(`${LISTING} is not JSON (${error.message})`);
  }
  if (!listing || typeof listing.version !== 'string' || !Array.isArray(listing.files) ||
      !listing.files.every((file) => typeof file === 'string'))
    throw new Error(`${LISTING} is not {"version": "...", "files": ["...", ...]}`);
  if (listing.version !== VERSION)
    throw new Error(`the site changed while the page was open (${LISTING} has version ${listing.version}, the page had ${VERSION}); the next visit keeps the new one`);
  // no-cache: the browser may answer from its cache only what the server confirms is current.
  const answers = await Promise.all(listing.files.map(async (file) => {
    let answer;
    try {
      answer = await fetch(new Request(file, { cache: 'no-cache' }));
    } catch (error) {
      throw new Error(`${file} could not be fetched (${error.message})`);
    }
    if (!answer.ok) throw new Error(`${file}, listed in ${LISTING}, could not be fetched: the server answered ${answer.status}`);
    return [file, answer];
  }));
  const cache = await caches.open(CACHE);
  for (const [file, answer] of answers) await cache.put(file, answer);
  await cache.put(LISTING, response);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('realm-') && name !== CACHE) await caches.delete(name);
  })());
});

// The addresses of the site's own files: the cache keeps only the version's copy of those.
let siteFiles = null;

async function isSiteFile(url) {
  if (!siteFiles) {
    const listed = await caches.match(LISTING, { cacheName: CACHE });
    if (!listed) return true;  // the version's copy is gone: keep nothing in its name
    const listing = await listed.json();
    siteFiles = new Set([LISTING, ...listing.files].map((file) => new URL(file, self.location.href).href));
  }
  url.search = '';
  return siteFiles.has(url.href);
}

// A good answer for a file beyond the site's own (an input script) is kept for offline runs;
// errors and the site's own files are never written over.
async function fromNetwork(event, request) {
  const response = await fetch(request);
  if (CACHE && response.status === 200 && response.type === 'basic') {
    const copy = response.clone();
    event.waitUntil((async () => {
      if (await isSiteFile(new URL(request.url))) return;
      const cache = await caches.open(CACHE);
      await cache.put(request, copy);
    })());
  }
  return response;
}

async function cacheFirst(event, request) {
  const cached = CACHE ? await caches.match(request, { cacheName: CACHE }) : undefined;
  return cached || fromNetwork(event, request);
}

async function networkFirst(event, request) {
  try {
    return await fromNetwork(event, request);
  } catch (error) {
    const cached = CACHE ? await caches.match(request, { cacheName: CACHE }) : undefined;
    if (cached) return cached;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
  if (request.mode === 'navigate') {
    // The page with any options (?scene=..., ?data=...) is the one cached index.html.
    const scope = new URL(self.registration.scope);
    const page = url.pathname === scope.pathname || url.pathname === `${scope.pathname}index.html`;
    event.respondWith((async () => {
      const key = page ? new URL('index.html', scope).href : request;
      const cached = CACHE ? await caches.match(key, { cacheName: CACHE, ignoreSearch: true }) : undefined;
      return cached || fetch(request);
    })());
    return;
  }
  // The page asks for no stored copy where it wants the newest one: input scripts (?input=)
  // and the site's list, whose version tells whether a new site is out.
  if (request.cache === 'no-store') {
    event.respondWith(networkFirst(event, request));
    return;
  }
  event.respondWith(cacheFirst(event, request));
});
