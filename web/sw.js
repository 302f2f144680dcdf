// Keeps the game playable with no network. Each build's files live together in one cache named
// after the build (scripts/web.sh writes the name in), so a page is served by one build only:
// a new build fills its own cache while the old one keeps serving, takes over at the next start
// (page.js asks it to, before the game loads) and then drops the old caches. What the game
// fetches later (content/<hash>: the other languages' levels, the question pictures) is kept
// in the same cache as it comes; a new build takes over what it still uses from the old one,
// which the hashed names make safe (same name, same bytes).
"use strict";

const VERSION = "@BRINDLE_WEB_VERSION@";
const PREFIX = "brindle-";
const CACHE = PREFIX + VERSION;
// The game's .js, .wasm and .data under this build's hashed names (scripts/web.sh writes them in).
const FILES = [
  "./", "index.html", "page.js", ..."@BRINDLE_WEB_GAME@", "manifest.webmanifest",
  "icons/icon-32.png", "icons/icon-180.png", "icons/icon-192.png", "icons/icon-512.png",
  "icons/icon-maskable-512.png", "content/index.json",
];
// The build's files fetched on demand (scripts/web.sh writes the list in).
const CONTENT = new Set("@BRINDLE_WEB_CONTENT@");
const scope = new URL(self.registration.scope);
const contentPath = new URL("content/", scope).pathname;
const local = new Set(FILES.map((f) => new URL(f, scope).pathname));
const settingsPath = new URL("settings.json", scope).pathname;

self.addEventListener("install", (event) => {
  // "no-cache": the browser's HTTP cache may answer only what the server confirms is current,
  // so a cache never holds files of two builds.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
    .catch((e) => caches.delete(CACHE).then(() => { throw e; })));
});

// What an older build fetched on demand and this one lists too, so a player who was offline
// since keeps the languages and pictures they had.
async function carryOver(cache, old) {
  const from = await caches.open(old);
  for (const request of await from.keys()) {
    const path = new URL(request.url).pathname;
    if (!path.startsWith(contentPath) || !CONTENT.has(path.slice(contentPath.length))) continue;
    if (await cache.match(request)) continue;
    const response = await from.match(request);
    if (response) await cache.put(request, response);
  }
}

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const old = (await caches.keys()).filter((k) => k.startsWith(PREFIX) && k !== CACHE);
    for (const k of old) await carryOver(cache, k).catch(() => {});
    await Promise.all(old.map((k) => caches.delete(k)));
    // The first build on this device serves the page that installed it at once, so what that
    // page fetches on demand from now on is kept. (A later build waits for the next start.)
    if (!old.length) await self.clients.claim();
  })());
});

// page.js at the start of a page, before the game runs: a waiting build takes over now.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});


async function fromCache(request) {
  const cache = await caches.open(CACHE);
  // The page is one file whatever its query (?autoplay=1 ...).
  const hit = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
  return hit || fetch(request);
}

// The host's settings as they are now when it can be reached, the last ones seen when not.
async function settings(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(settingsPath, response.clone());
    return response;
  } catch (e) {
    const kept = await cache.match(settingsPath);
    if (kept) return kept;
    throw e;
  }
}

// A file of the build fetched later: from the cache once it has come, else from the network
// into the cache. A name the build does not list is passed on as it is.
async function onDemand(request) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(request.url);
  if (hit) return hit;
  const response = await fetch(request.url);
  if (response.ok) await cache.put(request.url, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== scope.origin) return;
  if (url.pathname === settingsPath) event.respondWith(settings(event.request));
  else if (local.has(url.pathname)) event.respondWith(fromCache(event.request));
  else if (url.pathname.startsWith(contentPath) && CONTENT.has(url.pathname.slice(contentPath.length))) {
    event.respondWith(onDemand(event.request));
  }
});
