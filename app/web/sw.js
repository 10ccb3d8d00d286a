// The offline copy of the game: after the first visit the page plays without a network.
//
// The build's files are kept in one cache per build, named after the build's version. The version
// is read from the server's own description of the program and content files (their length and
// modification stamp), so any static server and any build work without a file list to keep up
// to date. While online, each visit looks whether the server has a newer build; if so, it fills a
// new cache with the new build and only then drops the old one, so a half-fetched update never
// leaves the game without a complete copy. The page and this file are asked of the network first
// (a new build shows on the next visit), everything else comes from the complete cache first.
'use strict';

var PREFIX = 'pocket-pilots-';
var FILES = [
  './',
  'index.html',
  'page.js',
  'page.css',
  'pocket-pilots.js',
  'pocket-pilots.wasm',
  'pocket-pilots.data',
  'manifest.webmanifest',
  'icons/icon-192.png',
  'icons/icon-512.png',
];
// What makes one build differ from the next.
var VERSIONED = ['pocket-pilots.js', 'pocket-pilots.wasm', 'pocket-pilots.data'];
// Stored in a cache once every file is in it.
var COMPLETE = 'complete-build';

function scoped(path) {
  return new URL(path, self.registration.scope).href;
}

function hashText(text) {
  // FNV-1a, 32 bits: a short, stable name; not a secret.
  var h = 0x811c9dc5;
  for (var i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return ('00000000' + h.toString(16)).slice(-8);
}

// The version the server offers now, or null offline (or when a file is missing).
function serverVersion() {
  return Promise.all(
    VERSIONED.map(function (path) {
      return fetch(scoped(path), { method: 'HEAD', cache: 'no-store' }).then(function (response) {
        if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
        return [
          path,
          response.headers.get('Content-Length') || '',
          response.headers.get('ETag') || '',
          response.headers.get('Last-Modified') || '',
        ].join(' ');
      });
    })
  ).then(
    function (descriptions) {
      return PREFIX + hashText(descriptions.join('\n'));
    },
    function () {
      return null;
    }
  );
}

// The newest cache that holds a whole build (caches.keys lists them in creation order).
function completeCache() {
  return caches.keys().then(function (names) {
    var ours = names.filter(function (n) {
      return n.indexOf(PREFIX) === 0;
    });
    return ours.reduceRight(function (found, name) {
      return found.then(function (f) {
        if (f) return f;
        return caches.open(name).then(function (cache) {
          return cache.match(scoped(COMPLETE)).then(function (mark) {
            return mark ? name : null;
          });
        });
      });
    }, Promise.resolve(null));
  });
}

function fill(name) {
  return caches.open(name).then(function (cache) {
    return Promise.all(
      FILES.map(function (path) {
        return fetch(scoped(path), { cache: 'no-store' }).then(function (response) {
          if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
          return cache.put(scoped(path), response);
        });
      })
    ).then(function () {
      return cache.put(scoped(COMPLETE), new Response(name));
    });
  });
}

function dropAllBut(keep) {
  return caches.keys().then(function (names) {
    return Promise.all(
      names
        .filter(function (n) {
          return n.indexOf(PREFIX) === 0 && n !== keep;
        })
        .map(function (n) {
          return caches.delete(n);
        })
    );
  });
}

// Brings the offline copy up to the server's build; a failure keeps the copy there was.
var updating = null;
function update() {
  if (updating) return updating;
  updating = serverVersion()
    .then(function (version) {
      if (!version) return null;
      return completeCache().then(function (current) {
        if (current === version) return current;
        return caches
          .delete(version)
          .then(function () {
            return fill(version);
          })
          .then(function () {
            return dropAllBut(version);
          })
          .then(function () {
            return version;
          });
      });
    })
    .catch(function (error) {
      console.warn('offline copy not updated: ' + error);
      return null;
    })
    .then(function (result) {
      updating = null;
      return result;
    });
  return updating;
}

self.addEventListener('install', function (event) {
  event.waitUntil(update().then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

function fromCache(request) {
  return completeCache().then(function (name) {
    if (!name) return undefined;
    return caches.open(name).then(function (cache) {
      return cache.match(request, { ignoreSearch: true });
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var path = new URL(request.url).pathname;
  var isPage = request.mode === 'navigate' || /\/(index\.html|sw\.js)?$/.test(path);
  if (isPage) {
    event.respondWith(
      fetch(request, { cache: 'no-store' })
        .then(function (response) {
          // Online: look for a newer build in the background.
          event.waitUntil(update());
          return response;
        })
        .catch(function () {
          return fromCache(request).then(function (cached) {
            return cached || Response.error();
          });
        })
    );
    return;
  }
  event.respondWith(
    fromCache(request).then(function (cached) {
      return cached || fetch(request);
    })
  );
});
