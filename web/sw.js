// The service worker of the web build: the game starts with no network once it
// has been opened once.
//
// The build writes this file into bin/ with the placeholders filled in
// (web/offline.cmake): the version is a hash of every file the build serves, so
// any new build is a new worker. Its install step fetches all of those files,
// bypassing the HTTP cache, into a cache of its own version; the step fails as a
// whole if any file fails, and the old worker keeps serving its own complete set.
// Once installed, the new worker takes over at once and deletes every older
// cache, so a page is always served from one build's files, never a mix.
//
// Requests for the build's files are answered from that cache (a page with a
// query string is the page); anything else goes to the network.

const version = "@QUIVER_BUILD_VERSION@";
const files = [@QUIVER_BUILD_FILES@];
const cacheName = "quiver-" + version;
const scope = new URL("./", self.location).href;
const inBuild = new Set(files.map((file) => new URL(file, self.location).href));

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("quiver-") && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The cached copy a request names: the page for a navigation inside the scope
// (whatever its query), a build file by its address without the query.
function cachedName(request) {
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  if (request.mode === "navigate" && (url.href === scope || url.href === scope + "index.html")) return scope;
  return inBuild.has(url.href) ? url.href : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const name = cachedName(event.request);
  if (!name) return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(name))
      .then((response) => response || fetch(event.request)),
  );
});

// The page asks which build serves it (Module.quiverApp.offline).
self.addEventListener("message", (event) => {
  if (event.data === "version") event.source.postMessage({ version, files: files.length });
});
