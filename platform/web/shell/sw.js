// Keeps the game playable with no network after the first visit: every file of the build is
// cached when the worker installs, and requests are answered from that cache first. The build
// writes its version (a hash of its files) into the cache's name, so a new build replaces the
// old files once, when its worker takes over.
const CACHE = "stuntgame-@VERSION@";
const FILES = ["./", "index.html", "page.js", "stuntgame.js", "stuntgame.wasm", "stuntgame.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("stuntgame-") && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((cached) => cached || fetch(event.request)));
});
