// The service worker: every file of the site is kept in the browser's
// cache when the page is first opened, and served from there, so KAMIX
// loads and works with the server gone. A new version of the site (a new
// cache name, written by the build) replaces the old one at its next load.
'use strict';

const kCache = 'kamix-@KAMIX_WEB_VERSION@';
const kFiles = [
  './', 'index.html', 'kamix-page.js', 'kamix-keypad.js', 'kamix.css', 'kamix.js', 'kamix.wasm', 'kamix.data',
  'manifest.webmanifest', 'kamix.svg', 'kamix-192.png', 'kamix-512.png',
  'enseignant.html', 'kamix-enseignant.js', 'kamix-import.js', 'enseignant.css', 'kamix-classe.js', 'kamix-classe.wasm',
  'fflate.js',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
                    .then(() => self.skipWaiting()));
});

// Only this site's older caches go: other web applications of the school's
// server share the origin and keep theirs.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('kamix-') && n !== kCache)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first; the network for anything it lacks.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
