// The page around the game: the loading bar, the canvas kept at the screen's real pixels, the
// full-screen button, the game's arguments from the address (?scene=NAME&level=N&autopilot...),
// the touch-device hint to the game, problems said in words, and the offline copy (sw.js).
// Plain script, no build step: it runs before pocket-pilots.js and sets up `Module` for it.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var loadingFill = document.getElementById('loading-fill');
  var loadingText = document.getElementById('loading-text');
  var problem = document.getElementById('problem');
  var fullscreenButton = document.getElementById('fullscreen');
  var query = new URLSearchParams(window.location.search);

  // What the page learnt, for people and for the browser test.
  var page = (window.ppPage = {
    startedAt: performance.now(),
    firstFrameAt: null,
    touch: false,
    arguments: [],
    // Each share of the download the loading bar showed, in percent.
    progress: [],
  });

  // --- The game's arguments from the address ---------------------------------------------------
  // Options with a value and options that are only switched on; anything else in the address is
  // the page's own (touch, nosw) or not the game's business, and the game checks the values.
  var VALUE_OPTIONS = { scene: '--scene', level: '--level', quality: '--quality' };
  var SWITCH_OPTIONS = { autopilot: '--autopilot', verbose: '--verbose' };

  function isOff(value) {
    return value === '0' || value === 'false' || value === 'no' || value === 'off';
  }

  function touchDevice() {
    if (query.has('touch')) return !isOff(query.get('touch'));
    var coarse = window.matchMedia && window.matchMedia('(any-pointer: coarse)').matches;
    return coarse || navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
  }

  function gameArguments() {
    var args = [];
    query.forEach(function (value, key) {
      if (VALUE_OPTIONS[key] !== undefined) {
        args.push(VALUE_OPTIONS[key], value);
      } else if (SWITCH_OPTIONS[key] !== undefined) {
        if (!isOff(value)) args.push(SWITCH_OPTIONS[key]);
      }
    });
    if (page.touch) args.push('--touch');
    // The page hides its loading screen when the game says its first picture is on show.
    args.push('--startup-mark');
    return args;
  }

  page.touch = touchDevice();
  page.arguments = gameArguments();

  // --- The canvas at the screen's real pixels ---------------------------------------------------
  // Its CSS size fills the window; its drawing buffer is that size times the pixel ratio, kept so
  // on resizes, rotation and zoom (a new pixel ratio), so the game draws sharp on a phone.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var rect = canvas.getBoundingClientRect();
    var width = Math.max(1, Math.round(rect.width * ratio));
    var height = Math.max(1, Math.round(rect.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  function watchPixelRatio() {
    if (!window.matchMedia) return;
    var media = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      fitCanvas();
      watchPixelRatio();
    };
    if (media.addEventListener) media.addEventListener('change', changed, { once: true });
  }

  // After the game's own resize handling has run in the same turn, so the page has the last word.
  var fitPending = false;
  function fitSoon() {
    if (fitPending) return;
    fitPending = true;
    requestAnimationFrame(function () {
      fitPending = false;
      fitCanvas();
    });
  }

  fitCanvas();
  watchPixelRatio();
  window.addEventListener('resize', fitSoon);
  window.addEventListener('orientationchange', fitSoon);
  if (window.ResizeObserver) new ResizeObserver(fitSoon).observe(canvas);

  // --- Tilt ------------------------------------------------------------------------------------
  // The latest device orientation, which the game reads every frame (engine/web/DeviceTilt).
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? (window.orientation + 360) % 360 : 0;
  }
  window.addEventListener('deviceorientation', function (event) {
    if (event.beta === null || event.gamma === null) return;
    page.orientation = { stamp: event.timeStamp || performance.now(), beta: event.beta, gamma: event.gamma, screenAngle: screenAngle() };
  });
  // Some phones tell the orientation only once the player allowed it, asked on a tap.
  if (window.DeviceOrientationEvent && typeof DeviceOrientationEvent.requestPermission === 'function') {
    window.addEventListener(
      'pointerup',
      function () {
        DeviceOrientationEvent.requestPermission().catch(function () {});
      },
      { once: true }
    );
  }

  // --- Loading bar ---------------------------------------------------------------------------------
  // Two downloads feed it: the program (.wasm, read here in pieces) and the content (.data, whose
  // loader reports "Downloading data... (done/total)" through setStatus).
  var downloads = { wasm: { done: 0, total: 0 }, data: { done: 0, total: 0 } };

  function showProgress() {
    var done = downloads.wasm.done + downloads.data.done;
    var total = downloads.wasm.total + downloads.data.total;
    var share = total > 0 ? Math.min(1, done / total) : 0;
    page.progress.push(Math.round(share * 100));
    loadingFill.style.width = (share * 100).toFixed(1) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(share * 100)));
    if (total > 0 && done < total) {
      loadingText.textContent = 'Loading... ' + (done / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB';
    }
  }

  function setStatus(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      downloads.data.done = Number(m[1]);
      downloads.data.total = Number(m[2]);
      showProgress();
    } else if (text && /complete/i.test(text)) {
      downloads.data.done = downloads.data.total;
      showProgress();
    }
  }

  function hideLoading() {
    if (loading.classList.contains('done')) return;
    loadingFill.style.width = '100%';
    loading.classList.add('done');
    setTimeout(function () {
      loading.hidden = true;
    }, 500);
  }

  function showProblem(text) {
    problem.textContent = text;
    problem.classList.add('shown');
    loading.classList.add('done');
  }

  // The program read in pieces so the bar moves, and compiled while it arrives.
  function instantiateWasm(imports, receiveInstance) {
    var url = 'pocket-pilots.wasm';
    fetch(url, { credentials: 'same-origin' })
      .then(function (response) {
        if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
        downloads.wasm.total = Number(response.headers.get('Content-Length')) || 0;
        if (!response.body || !window.ReadableStream) return response;
        var reader = response.body.getReader();
        var counted = new ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (part) {
              if (part.done) {
                controller.close();
                return;
              }
              downloads.wasm.done += part.value.byteLength;
              showProgress();
              controller.enqueue(part.value);
            });
          },
        });
        return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
      })
      .then(function (response) {
        if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
        return response.arrayBuffer().then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        });
      })
      .then(function (result) {
        receiveInstance(result.instance, result.module);
      })
      .catch(function (error) {
        console.error('pocket-pilots.wasm could not be loaded: ' + error);
        showProblem('The game could not be loaded. Check the connection and reload the page.');
      });
    return {};
  }

  // --- The game's output ---------------------------------------------------------------------------
  function print(text) {
    console.log(text);
    if (text === 'first frame presented' && page.firstFrameAt === null) {
      page.firstFrameAt = performance.now();
      hideLoading();
      registerOfflineCopy();
    }
  }

  function printErr(text) {
    console.warn(text);
  }

  // --- WebGL 2 check ---------------------------------------------------------------------------------
  // Asked on a canvas of its own: the game's canvas must get its context from the game.
  function hasWebGl2() {
    try {
      var probe = document.createElement('canvas');
      var gl = probe.getContext('webgl2');
      var ok = !!gl;
      if (gl && gl.getExtension('WEBGL_lose_context')) gl.getExtension('WEBGL_lose_context').loseContext();
      return ok;
    } catch (e) {
      return false;
    }
  }

  // --- Full screen ---------------------------------------------------------------------------------
  var root = document.documentElement;
  var requestFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  var fullscreenElement = function () {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  };
  function showFullscreenButton() {
    fullscreenButton.hidden = !requestFullscreen || !!fullscreenElement();
  }
  fullscreenButton.addEventListener('click', function () {
    if (!requestFullscreen || fullscreenElement()) return;
    var started = requestFullscreen.call(root, { navigationUI: 'hide' });
    // A phone in full screen may also hold the picture sideways; a refusal changes nothing.
    if (started && started.then) {
      started
        .then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        })
        .catch(function () {});
    }
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', showFullscreenButton);
  document.addEventListener('webkitfullscreenchange', showFullscreenButton);
  showFullscreenButton();

  // --- Offline copy ------------------------------------------------------------------------------
  // Registered once the game shows, so its download never competes with the first visit's.
  var offlineRegistered = false;
  function registerOfflineCopy() {
    if (offlineRegistered || query.has('nosw')) return;
    offlineRegistered = true;
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    setTimeout(function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('the offline copy could not be set up: ' + error);
      });
    }, 3000);
  }

  // --- Module -----------------------------------------------------------------------------------------
  if (!hasWebGl2()) {
    showProblem('This browser cannot show the game: it needs WebGL 2. Try an up-to-date browser.');
    return;
  }

  window.Module = {
    canvas: canvas,
    arguments: page.arguments,
    // Other set-up (the saved progress) adds its own steps here before the game starts.
    preRun: [],
    postRun: [],
    print: print,
    printErr: printErr,
    setStatus: setStatus,
    instantiateWasm: instantiateWasm,
    onAbort: function (what) {
      console.error('the game stopped: ' + what);
      showProblem('Something went wrong and the game stopped. Reload the page to play again.');
    },
    onRuntimeInitialized: function () {
      loadingText.textContent = 'Starting...';
      fitCanvas();
      // If this build never says when its first picture shows, the loading screen still goes.
      setTimeout(hideLoading, 8000);
    },
  };

  window.addEventListener('error', function (event) {
    if (event.filename && /pocket-pilots\.js/.test(event.filename)) console.error('page error: ' + event.message);
  });
})();
