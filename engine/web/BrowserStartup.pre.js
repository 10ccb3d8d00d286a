// Pocket Pilots in a browser: the page's side of the platform services (engine/web). Linked with
// --pre-js, so it runs inside the module before the game's main: Module.preRun loads the saved progress
// from IndexedDB into /data and reads settings.json beside the page, and main waits for both (run
// dependencies). The C++ side reaches everything here through Module.ppBrowser.
//
// The saved progress is the SQLite store in /data (an in-memory folder). After each commit the C++ side
// asks for a copy: every file of /data is read at that instant, between two steps of the game, so the copy
// is one consistent state of the store, and it goes into IndexedDB in one read-write transaction, so the
// stored copy is the old state or the new one, never a mix, even if the tab closes during the write.
(function () {
  var DB_NAME = "pocket-pilots";
  var DB_VERSION = 1;
  var STORE = "files";
  var FOLDER = "/data";
  var SETTINGS_FILE = "settings.json";
  var MAX_SETTINGS_BYTES = 1024 * 1024;
  // A browser that never answers (some private windows leave the open request pending) must not keep the
  // game from starting: it then starts on an empty store that is not saved.
  var LOAD_TIMEOUT_MS = 8000;

  var pp = (Module["ppBrowser"] = Module["ppBrowser"] || {});

  function describe(error) {
    if (!error) return "no reason given";
    if (error.name && error.message) return error.name + ": " + error.message;
    return String(error.message || error.name || error);
  }

  // ---- Saved progress --------------------------------------------------------------------------------
  var storage = (pp.storage = {
    // "loading", then "ready" (kept in IndexedDB) or "refused" (this run keeps progress in memory only).
    state: "loading",
    problem: "",
    db: null,
    // What the last successful copy wrote, by path, so an unchanged file is not written again.
    written: {},
    // The outcome of the copy that ended last and has not been collected by the C++ side: null, or
    // { saved: bool, reason: string }.
    result: null,
    running: false,
  });

  function refuse(reason) {
    if (storage.state === "refused") return;
    storage.state = "refused";
    storage.problem = reason;
    if (storage.db) {
      try { storage.db.close(); } catch (e) {}
      storage.db = null;
    }
  }

  function openDatabase(done) {
    var factory = typeof indexedDB !== "undefined" ? indexedDB : null;
    if (!factory) return done("this browser has no IndexedDB");
    var request;
    try {
      request = factory.open(DB_NAME, DB_VERSION);
    } catch (e) {
      return done(describe(e));
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      if (!db.objectStoreNames.contains(STORE)) db.createObjectStore(STORE);
    };
    request.onsuccess = function () { done(null, request.result); };
    request.onerror = function (event) {
      if (event && event.preventDefault) event.preventDefault();
      done(describe(request.error));
    };
    request.onblocked = function () { done("IndexedDB is blocked by another copy of the page"); };
  }

  function parentOf(path) {
    var slash = path.lastIndexOf("/");
    return slash <= 0 ? "/" : path.substring(0, slash);
  }

  function ensureFolder(path) {
    var names = path.split("/").filter(function (name) { return name.length > 0; });
    var at = "";
    for (var i = 0; i < names.length; ++i) {
      at += "/" + names[i];
      try { FS.mkdir(at); } catch (e) {}
    }
  }

  // Reads every stored file, then writes them all into /data at once, and only if the start still waits.
  function loadSaved(finish) {
    openDatabase(function (error, db) {
      if (error) return finish(error);
      if (storage.state !== "loading") return db.close();
      storage.db = db;
      var files = [];
      var transaction;
      try {
        transaction = db.transaction([STORE], "readonly");
      } catch (e) {
        return finish(describe(e));
      }
      var cursorRequest = transaction.objectStore(STORE).openCursor();
      cursorRequest.onsuccess = function () {
        var cursor = cursorRequest.result;
        if (!cursor) return;
        var entry = cursor.value;
        if (typeof cursor.key === "string" && cursor.key.indexOf(FOLDER + "/") === 0 && entry &&
            entry.contents instanceof Uint8Array)
          files.push({ path: cursor.key, contents: entry.contents });
        cursor.continue();
      };
      transaction.oncomplete = function () {
        if (storage.state !== "loading") return;
        try {
          files.forEach(function (file) {
            ensureFolder(parentOf(file.path));
            FS.writeFile(file.path, file.contents);
            storage.written[file.path] = file.contents;
          });
        } catch (e) {
          return finish("the stored progress could not be put in place (" + describe(e) + ")");
        }
        finish(null);
      };
      transaction.onabort = transaction.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        finish(describe(transaction.error));
      };
    });
  }

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i)
      if (a[i] !== b[i]) return false;
    return true;
  }

  // Every file below /data as it is now (FS.readFile copies the bytes).
  function snapshot() {
    var files = {};
    var pending = [FOLDER];
    while (pending.length) {
      var folder = pending.pop();
      FS.readdir(folder).forEach(function (name) {
        if (name === "." || name === "..") return;
        var path = folder + "/" + name;
        var mode = FS.stat(path).mode;
        if (FS.isDir(mode)) pending.push(path);
        else if (FS.isFile(mode)) files[path] = FS.readFile(path);
      });
    }
    return files;
  }

  // One copy of /data into IndexedDB. The C++ side never starts a second while one runs (StorageSync).
  storage.persist = function () {
    var report = function (saved, reason) {
      storage.running = false;
      storage.result = { saved: saved, reason: reason || "" };
    };
    if (storage.state !== "ready" || !storage.db) return report(false, storage.problem || "the storage is not open");
    storage.running = true;
    var files;
    try {
      files = snapshot();
    } catch (e) {
      return report(false, "the data folder could not be read (" + describe(e) + ")");
    }
    var transaction;
    try {
      // Strict: the copy is on disk when it completes, as the desktop's synchronous commits are (browsers
      // that do not know the option ignore it).
      transaction = storage.db.transaction([STORE], "readwrite", { durability: "strict" });
    } catch (e) {
      return report(false, describe(e));
    }
    var store = transaction.objectStore(STORE);
    var keysRequest = store.getAllKeys();
    keysRequest.onsuccess = function () {
      // Files gone from /data (a damaged store moved aside and replaced) go from the storage too.
      keysRequest.result.forEach(function (key) {
        if (!Object.prototype.hasOwnProperty.call(files, key)) store.delete(key);
      });
      Object.keys(files).forEach(function (path) {
        if (sameBytes(storage.written[path], files[path])) return;
        store.put({ contents: files[path] }, path);
      });
    };
    transaction.oncomplete = function () {
      storage.written = files;
      report(true);
    };
    // A full quota aborts the transaction; nothing of this copy is kept, so everything is written next time.
    transaction.onabort = transaction.onerror = function (event) {
      if (event && event.preventDefault) event.preventDefault();
      if (!storage.running) return;
      storage.written = {};
      report(false, describe(transaction.error || (event && event.target && event.target.error)));
    };
  };

  // Whichever copy of the page came first keeps the storage (a second tab would write its own state
  // over the first one's); the second plays on without saving, as a second copy of the game does on the
  // desktop. Browsers without Web Locks skip this.
  function holdStorageLock(then) {
    if (typeof navigator === "undefined" || !navigator.locks || !navigator.locks.request) return then(null);
    var answered = false;
    navigator.locks
      .request(DB_NAME + "-progress", { ifAvailable: true }, function (lock) {
        answered = true;
        if (!lock) {
          then("another tab of the game holds the saved progress");
          return null;
        }
        then(null);
        // Held for the life of the page.
        return new Promise(function () {});
      })
      .catch(function (e) {
        if (!answered) then(null);
      });
  }

  function startStorage() {
    try { FS.mkdir(FOLDER); } catch (e) {}
    addRunDependency("pp-storage");
    var settled = false;
    var finish = function (error) {
      if (settled) return;
      settled = true;
      if (error) refuse(error);
      else storage.state = "ready";
      removeRunDependency("pp-storage");
    };
    setTimeout(function () { finish("IndexedDB did not answer within " + LOAD_TIMEOUT_MS / 1000 + " s"); },
               LOAD_TIMEOUT_MS);
    holdStorageLock(function (locked) {
      if (locked) return finish(locked);
      loadSaved(finish);
    });
  }

  // ---- Settings beside the page ----------------------------------------------------------------------
  pp.settings = { text: null, source: "settings file \"" + SETTINGS_FILE + "\"", problem: "" };

  function readSettings() {
    if (typeof fetch !== "function") return;
    addRunDependency("pp-settings");
    var done = function () { removeRunDependency("pp-settings"); };
    var url;
    try {
      url = new URL(SETTINGS_FILE, document.baseURI).href;
      pp.settings.source = "settings file \"" + url + "\"";
    } catch (e) {
      url = SETTINGS_FILE;
    }
    fetch(url, { cache: "no-cache", credentials: "same-origin" })
      .then(function (response) {
        // None beside the page is the usual case.
        if (response.status === 404) return null;
        if (!response.ok) throw new Error("HTTP status " + response.status);
        return response.text();
      })
      .then(function (text) {
        if (text !== null && text.length > MAX_SETTINGS_BYTES) throw new Error("it is larger than 1 MiB");
        pp.settings.text = text;
        done();
      })
      .catch(function (e) {
        pp.settings.problem = describe(e);
        done();
      });
  }

  // ---- The page being seen ---------------------------------------------------------------------------
  // The game's loop does not run while the page is hidden, so a hide is counted here and read at the next
  // frame; the sound is held here at once (it would play on in a hidden tab).
  var page = (pp.page = { hides: 0 });

  function audioContext() {
    var sdl = Module["SDL2"];
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }

  if (typeof document !== "undefined") document.addEventListener("visibilitychange", function () {
    var context = audioContext();
    if (document.hidden) {
      ++page.hides;
      if (context && context.state === "running") {
        page.suspendedAudio = true;
        context.suspend().catch(function () {});
      }
    } else {
      if (context && page.suspendedAudio) context.resume().catch(function () {});
      page.suspendedAudio = false;
      pp.wakeLock.renew();
    }
  });

  // ---- Screen kept awake -----------------------------------------------------------------------------
  var wakeLock = (pp.wakeLock = { wanted: false, sentinel: null, asking: false, toldRefusal: false });

  wakeLock.renew = function () {
    if (!wakeLock.wanted || wakeLock.sentinel || wakeLock.asking || document.hidden) return;
    if (!navigator.wakeLock || !navigator.wakeLock.request) return;
    wakeLock.asking = true;
    navigator.wakeLock
      .request("screen")
      .then(function (sentinel) {
        wakeLock.asking = false;
        // Let go while it was asked for.
        if (!wakeLock.wanted) return sentinel.release();
        wakeLock.sentinel = sentinel;
        // The browser lets go itself when the page is hidden; it is asked for again when it shows.
        sentinel.addEventListener("release", function () {
          if (wakeLock.sentinel === sentinel) wakeLock.sentinel = null;
        });
      })
      .catch(function (e) {
        wakeLock.asking = false;
        if (!wakeLock.toldRefusal) console.warn("Pocket Pilots: the screen may sleep: " + describe(e));
        wakeLock.toldRefusal = true;
      });
  };

  wakeLock.set = function (wanted) {
    wakeLock.wanted = wanted;
    if (wanted) return wakeLock.renew();
    var sentinel = wakeLock.sentinel;
    wakeLock.sentinel = null;
    if (sentinel) sentinel.release().catch(function () {});
  };

  // ---- Web requests (FetchTransport) ----------------------------------------------------------------
  // Each FetchTransport is an owner with its own numbering and its own queue of finished transfers.
  var fetches = (pp.fetches = { live: {}, finished: {}, taken: null });

  function queueOf(owner) {
    return fetches.finished[owner] || (fetches.finished[owner] = []);
  }

  // limits: { connectMs, totalMs, lowSpeedBytes, lowSpeedSeconds, maxBody }
  fetches.start = function (owner, id, url, postJson, body, limits) {
    var key = owner + "/" + id;
    var controller = typeof AbortController === "function" ? new AbortController() : null;
    var transfer = { id: id, controller: controller, done: false, timers: [], why: null, overCap: false };
    fetches.live[key] = transfer;
    var received = 0;
    var receivedAtCheck = 0;
    var headersIn = false;

    var finish = function (status, bytes, error) {
      if (transfer.done) return;
      transfer.done = true;
      transfer.timers.forEach(function (timer) { clearTimeout(timer); clearInterval(timer); });
      delete fetches.live[key];
      queueOf(owner).push({ id: id, status: status, body: bytes, error: error || "", overCap: transfer.overCap });
    };
    var abort = function (why, overCap) {
      if (transfer.done) return;
      transfer.why = why;
      transfer.overCap = !!overCap;
      if (controller) controller.abort();
      finish(0, null, why);
    };
    transfer.abort = abort;

    transfer.timers.push(setTimeout(function () {
      if (!headersIn) abort("Connection timed out after " + limits.connectMs + " milliseconds");
    }, limits.connectMs));
    transfer.timers.push(setTimeout(function () {
      abort("Operation timed out after " + limits.totalMs + " milliseconds with " + received + " bytes received");
    }, limits.totalMs));
    // As the desktop's: slower than lowSpeedBytes a second over lowSpeedSeconds ends the transfer.
    transfer.timers.push(setInterval(function () {
      var bytes = received - receivedAtCheck;
      receivedAtCheck = received;
      if (bytes < limits.lowSpeedBytes * limits.lowSpeedSeconds)
        abort("Operation too slow. Less than " + limits.lowSpeedBytes + " bytes/sec transferred the last " +
              limits.lowSpeedSeconds + " seconds");
    }, limits.lowSpeedSeconds * 1000));

    var options = {
      method: postJson ? "POST" : "GET",
      credentials: "omit",
      redirect: "follow",
      signal: controller ? controller.signal : undefined,
    };
    if (postJson) {
      options.headers = { "Content-Type": "application/json" };
      options.body = body;
    }
    fetch(url, options)
      .then(function (response) {
        headersIn = true;
        if (transfer.done) return;
        var announced = Number(response.headers.get("Content-Length"));
        if (announced > limits.maxBody) return abort("the answer is too large", true);
        var chunks = [];
        var reader = response.body ? response.body.getReader() : null;
        if (!reader) {
          return response.arrayBuffer().then(function (buffer) {
            if (buffer.byteLength > limits.maxBody) return abort("the answer is too large", true);
            finish(response.status, new Uint8Array(buffer), "");
          });
        }
        var pump = function () {
          return reader.read().then(function (step) {
            if (transfer.done) return reader.cancel().catch(function () {});
            if (step.done) {
              var all = new Uint8Array(received);
              var at = 0;
              chunks.forEach(function (chunk) { all.set(chunk, at); at += chunk.length; });
              return finish(response.status, all, "");
            }
            received += step.value.length;
            // Checked as it streams in: a chunked answer announces no length.
            if (received > limits.maxBody) {
              reader.cancel().catch(function () {});
              return abort("the answer is too large", true);
            }
            chunks.push(step.value);
            return pump();
          });
        };
        return pump();
      })
      .catch(function (e) {
        // The browser's message may quote the address, whose query can hold keys: never in the log.
        var message = describe(e).split(url).join("(the address)");
        finish(0, null, transfer.why || "the request failed (" + message + ")");
      });
  };

  fetches.drop = function (owner, id) {
    var transfer = fetches.live[owner + "/" + id];
    if (transfer) transfer.abort("cancelled");
    fetches.finished[owner] = queueOf(owner).filter(function (item) { return item.id !== id; });
  };

  // Hands the owner's oldest finished transfer to the C++ side (it then reads fetches.taken); 0 when none.
  fetches.take = function (owner) {
    fetches.taken = queueOf(owner).shift() || null;
    return fetches.taken ? fetches.taken.id : 0;
  };

  fetches.forget = function (owner) {
    Object.keys(fetches.live).forEach(function (key) {
      if (key.indexOf(owner + "/") === 0) fetches.live[key].abort("cancelled");
    });
    delete fetches.finished[owner];
  };

  // ---- Start -----------------------------------------------------------------------------------------
  Module["preRun"] = [].concat(Module["preRun"] || [], [function () {
    startStorage();
    readSettings();
  }]);
})();
