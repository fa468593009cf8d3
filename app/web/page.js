// The page's side of the web build, run before the game's module starts (--pre-js):
//  - one tab at a time holds the records (a Web Lock, or a storage flag with a heartbeat
//    where Web Locks are missing); a second tab says so and never touches them;
//  - the records live in IndexedDB through IDBFS, read in before main and flushed after every
//    frame that saved;
//  - the browser's back action arrives as the back key (a history entry of our own that each
//    back pops and we push again);
//  - the loading words turn to the player's language once the records are read (the page's
//    loader, in shell.html, shows them in the browser's until then, and the bar);
//  - once the game runs, the service worker (sw.js) is registered, which keeps this build's
//    files for a start without a connection;
//  - a touch screen held sideways shows a prompt to turn it, in the player's language, and a
//    run behind it pauses (as when the window loses focus);
//  - window.fruitbox gives tests the state dump, the frame count and the flush state.

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var RECORDS = '/records';
  var LOCK_NAME = 'fruitbox-records';
  var FLAG_KEY = 'fruitbox-open';
  var HEARTBEAT_MS = 1000;
  var FLAG_STALE_MS = 4000;

  var state = {
    holdsRecords: false,
    elsewhere: false,
    flushing: false,
    flushAgain: false,
    flushes: 0,
    flushErrors: 0,
    started: false, // main has run: the game's exports may be called
    turnPrompt: false, // the prompt to turn the phone is up
    build: (document.querySelector('meta[name="fruitbox-build"]') || {}).content || '',
    firstFrameMs: null,
  };

  // A storage flag for browsers without Web Locks: the holder rewrites it every second; a
  // flag older than a few seconds is a closed tab's.
  function claimWithFlag(granted, refused) {
    var me = String(Math.random()).slice(2) + Date.now();
    var now = Date.now();
    var seen = null;
    try {
      seen = JSON.parse(localStorage.getItem(FLAG_KEY) || 'null');
    } catch (e) {
      seen = null;
    }
    if (seen && seen.id !== me && now - seen.at < FLAG_STALE_MS) return refused();
    function beat() {
      localStorage.setItem(FLAG_KEY, JSON.stringify({ id: me, at: Date.now() }));
    }
    beat();
    setInterval(beat, HEARTBEAT_MS);
    addEventListener('pagehide', function () {
      localStorage.removeItem(FLAG_KEY);
    });
    granted();
  }

  // Held for as long as the tab lives: the promise handed to the lock never settles.
  function claimRecords(granted, refused) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
        if (!lock) {
          refused();
          return undefined;
        }
        granted();
        return new Promise(function () {});
      });
    } else {
      claimWithFlag(granted, refused);
    }
  }

  function mountRecords(done) {
    FS.mkdir(RECORDS);
    FS.mount(IDBFS, {}, RECORDS);
    FS.syncfs(true, function (err) {
      if (err) console.error('fruitbox: cannot read the records from IndexedDB: ' + err);
      done();
    });
  }

  // One flush at a time; a save during a flush asks for one more after it.
  Module.fruitboxFlush = function () {
    if (!state.holdsRecords) return;
    if (state.flushing) {
      state.flushAgain = true;
      return;
    }
    state.flushing = true;
    FS.syncfs(false, function (err) {
      state.flushing = false;
      state.flushes++;
      if (err) {
        state.flushErrors++;
        console.error('fruitbox: cannot write the records to IndexedDB: ' + err);
      }
      if (state.flushAgain) {
        state.flushAgain = false;
        Module.fruitboxFlush();
      }
    });
  };

  var english = function () {
    var game = state.started ? UTF8ToString(Module._fruitbox_language()) : '';
    return game ? game === 'en' : Module.fruitboxBrowserEnglish;
  };

  // The page's loader (shell.html) has the code compiling as it streams and the data in
  // memory (Module.getPreloadedPackage); the runtime instantiates the one and unpacks the other.
  Module.instantiateWasm = function (imports, receive) {
    Module.fruitboxCode.then(
      function (code) {
        return WebAssembly.instantiate(code, imports)
          .then(function (instance) {
            receive(instance, code);
          })
          .catch(Module.fruitboxFail);
      },
      function () {
        // A code that did not compile is said by the loader already.
      }
    );
    return {};
  };

  // Once the records are read the loading words are in the player's language.
  function relabel() {
    var label = document.getElementById('loading-text');
    var loading = document.getElementById('loading');
    if (label && loading && loading.style.display !== 'none')
      label.textContent = Module.fruitboxLoadingWords(english());
  }

  // Sideways on a touch screen: the prompt, and a run behind it pauses.
  function checkTurn() {
    var box = document.getElementById('turn');
    if (!box) return;
    var touch = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
    var sideways = touch && innerWidth > innerHeight;
    state.turnPrompt = sideways && !state.elsewhere;
    box.style.display = state.turnPrompt ? 'flex' : 'none';
    document.getElementById('turn-text').textContent = english() ?
      'Please turn your phone upright' : '请把手机竖过来';
    if (state.turnPrompt && state.started) Module._fruitbox_focus_lost();
  }
  // The game has read its records and opened its window (its start takes a few turns).
  Module.fruitboxOpened = function () {
    relabel();
    checkTurn();
  };
  addEventListener('resize', checkTurn);
  addEventListener('orientationchange', checkTurn);

  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('fruitbox: no offline copy: ' + e);
    });
  }

  Module.fruitboxFirstFrame = function () {
    state.firstFrameMs = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.style.display = 'none';
    checkTurn();
    // Every file of this build is in memory by now: a new build's worker taking over from here
    // on changes nothing under this page.
    keepOffline();
  };

  // A buzz of the phone, where the browser can (navigator.vibrate); the page keeps a list of
  // them for its tests either way.
  state.vibrations = [];
  Module.fruitboxVibrate = function (ms) {
    state.vibrations.push(ms);
    try {
      if (navigator.vibrate) navigator.vibrate(ms);
    } catch (err) {
      // A browser may refuse before the first touch; the game goes on without it.
    }
  };

  // The back action pops our own history entry; it is pushed again at once so that the next
  // back arrives too and the page is never left by it.
  function catchBack() {
    history.pushState({ fruitbox: true }, '');
    addEventListener('popstate', function () {
      history.pushState({ fruitbox: true }, '');
      if (state.started) Module._fruitbox_back();
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('fruitbox-records');
    claimRecords(
      function () {
        state.holdsRecords = true;
        mountRecords(function () {
          catchBack();
          removeRunDependency('fruitbox-records');
        });
      },
      function () {
        state.elsewhere = true;
        var loading = document.getElementById('loading');
        if (loading) loading.style.display = 'none';
        Module.fruitboxShowMessage('游戏已在另一个标签页中打开 / The game is open in another tab');
      }
    );
  });

  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    state.started = true;
    checkTurn();
  });

  // The game decodes its own sounds: the runtime need not make an audio element of each.
  Module.noAudioDecoding = true;
  Module.noImageDecoding = true;
  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) {
    console.log(text);
  };
  // The log's plain lines ("I ...") are no errors; its error lines ("E ...") and whatever
  // else reaches stderr (the runtime's own failures) are.
  Module.printErr = function (text) {
    if (text.startsWith('I ')) console.log(text);
    else console.error(text);
  };

  window.fruitbox = {
    // The state dump (as the desktop's `dump` writes it), as a JSON string.
    dump: function () {
      return state.started ? UTF8ToString(Module._fruitbox_dump()) : null;
    },
    frames: function () {
      return state.started ? Module._fruitbox_frames() : 0;
    },
    // True once every save so far is in IndexedDB.
    flushed: function () {
      return !state.flushing && !state.flushAgain;
    },
    state: state,
    module: Module,
  };
})();
