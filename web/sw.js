// The page's service worker: keeps one build of Sortilex (the page, the program and its data,
// which is built into the program) so that the page opens with no network. The page itself is
// asked of the network first, so that a new build is taken on the next visit; it names the files
// of its build by the build's stamp, and those are taken from the cache first.
'use strict';
const build = '@BUILD@';
const cacheName = 'sortilex-' + build;
// The manifest's large icons are the browser's to fetch when it installs the page, online.
const files = ['./', 'page.js?build=' + build, 'sortilex.js?build=' + build, 'sortilex.wasm?build=' + build,
               'manifest.webmanifest', 'icon-32.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    // The build's own files may come from the browser's cache (they never change); the page is asked again.
    return cache.addAll(files.map(function (file) {
      return new Request(file, { cache: file.indexOf('?build=') >= 0 ? 'default' : 'no-cache' });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

// Older builds go once this one is in place. The page's own request starts while the worker
// starts (navigation preload), so that asking the network first costs no time of its own.
self.addEventListener('activate', function (event) {
  const preload = self.registration.navigationPreload ? self.registration.navigationPreload.enable() : Promise.resolve();
  event.waitUntil(preload.then(function () { return caches.keys(); }).then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith('sortilex-') && name !== cacheName; })
                            .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The newest page when the network answers (kept for the next visit offline), else the one kept.
    const answer = Promise.resolve(event.preloadResponse).then(function (preloaded) {
      return preloaded || fetch(request, { cache: 'no-cache' });
    });
    event.respondWith(answer.then(function (response) {
      // Kept only when it is the page of this build: a newer one is kept by its own worker.
      if (response.ok) {
        const copy = response.clone();
        response.clone().text().then(function (text) {
          if (text.includes('content="' + build + '"')) caches.open(cacheName).then(function (cache) { cache.put('./', copy); });
        });
      }
      return response;
    }, function () {
      return caches.match('./').then(function (kept) {
        return kept || new Response('Sortilex cannot be reached and was not kept for offline use.',
                                    { status: 503, headers: { 'Content-Type': 'text/plain; charset=utf-8' } });
      });
    }));
    return;
  }
  event.respondWith(caches.match(request).then(function (kept) {
    return kept || fetch(request);
  }));
});
