// Keeps the game playable with no network. Each build's files live together in one cache named
// after the build (scripts/web.sh writes the name in), so a page is served by one build only:
// a new build fills its own cache while the old one keeps serving, takes over at the next start
// (page.js asks it to, before the game loads) and then drops the old caches.
"use strict";

const VERSION = "@BRINDLE_WEB_VERSION@";
const PREFIX = "brindle-";
const CACHE = PREFIX + VERSION;
const FILES = [
  "./", "index.html", "page.js", "brindle.js", "brindle.wasm", "brindle.data", "manifest.webmanifest",
  "icons/icon-32.png", "icons/icon-180.png", "icons/icon-192.png", "icons/icon-512.png",
  "icons/icon-maskable-512.png",
];
const scope = new URL(self.registration.scope);
const local = new Set(FILES.map((f) => new URL(f, scope).pathname));
const settingsPath = new URL("settings.json", scope).pathname;

self.addEventListener("install", (event) => {
  // "no-cache": the browser's HTTP cache may answer only what the server confirms is current,
  // so a cache never holds files of two builds.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
    .catch((e) => caches.delete(CACHE).then(() => { throw e; })));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k)))));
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

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== scope.origin) return;
  if (url.pathname === settingsPath) event.respondWith(settings(event.request));
  else if (local.has(url.pathname)) event.respondWith(fromCache(event.request));
});
