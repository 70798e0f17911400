// The floor page's worker: its three files kept at the first visit, and served from there first.
const FILES = ["./", "../minefield.js", "../minefield.wasm"];
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open("floor").then((cache) => cache.addAll(FILES)));
});
self.addEventListener("fetch", (event) => {
  event.respondWith(caches.match(event.request).then((kept) => kept || fetch(event.request)));
});
