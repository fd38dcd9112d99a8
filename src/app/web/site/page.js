// The page around the game: it loads the game's WebAssembly, sizes the canvas, says what went
// wrong instead of leaving a blank canvas, gives the name entry a real text field (so a phone
// shows its keyboard), turns the browser's back into the game's back key, and tells the player
// once when this browser cannot keep their progress.
'use strict';

(function () {
  const body = document.body;
  const canvas = document.getElementById('canvas');
  const $ = (id) => document.getElementById(id);

  const GAME_SCRIPT = 'rallyfield.js';

  const page = {
    state: 'loading',   // loading | running | failed | in-use
    timings: { navigation: 0, scenes: {} },
    notices: [],
    storage: 'unknown',  // unknown | ok | blocked
  };
  window.rallyPage = page;

  function setState(state) {
    page.state = state;
    body.dataset.rallyState = state;
  }

  // ---- Messages -------------------------------------------------------------------------

  function showMessage(title, text, retry) {
    $('rally-loading').hidden = true;
    $('rally-message-title').textContent = title;
    $('rally-message-text').textContent = text;
    $('rally-message-retry').hidden = !retry;
    $('rally-message').hidden = false;
  }

  function fail(reason, detail) {
    if (page.state === 'failed' || page.state === 'in-use') return;
    setState('failed');
    page.failure = reason;
    body.dataset.rallyFailure = reason;
    console.warn('rallyfield: the game could not start (' + reason + ')' + (detail ? ': ' + detail : ''));
    const texts = {
      'no-webgl2': 'This browser cannot draw the game: it needs WebGL 2. Try an up-to-date Chrome, Firefox or Safari.',
      draw: 'This browser cannot draw the game: it needs WebGL 2, and it could not give the game a WebGL 2 canvas. Try an up-to-date Chrome, Firefox or Safari.',
      'no-wasm': 'This browser cannot run the game: it needs WebAssembly.',
      load: 'The game could not be downloaded. Check the connection and try again.',
      abort: 'The game stopped while starting. Reload the page to try again.',
      exit: 'The game has ended. Reload the page to play again.',
    };
    showMessage('Rallyfield could not start', texts[reason] || texts.abort, !['no-webgl2', 'no-wasm', 'draw'].includes(reason));
  }
  $('rally-message-retry').addEventListener('click', () => location.reload());

  let noticeTimer = 0;
  function notice(kind, text) {
    page.notices.push({ kind: kind, text: text });
    const box = $('rally-notice');
    box.textContent = text;
    box.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { box.hidden = true; }, 8000);
  }

  // ---- Canvas size -----------------------------------------------------------------------

  // The page owns the canvas's CSS size (the safe area of the screen); the game's shell sets its
  // pixels from that, at most two device pixels per CSS pixel, so a phone with a ratio of 3 or 4
  // does not spend its frame time on pixels nobody can tell apart.
  function fitCanvas() {
    window.dispatchEvent(new Event('rally-resize'));
    const portrait = window.innerHeight > window.innerWidth && window.matchMedia('(pointer: coarse)').matches;
    $('rally-rotate').hidden = !portrait;
  }
  page.canvasSize = function () {
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
  };
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  fitCanvas();

  // ---- The first touch: full screen, landscape, a history entry for the back key ---------

  let touched = false;
  function firstTouch() {
    if (touched) return;
    touched = true;
    const root = document.documentElement;
    const full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && !document.fullscreenElement) {
      try {
        const asked = full.call(root, { navigationUI: 'hide' });
        if (asked && asked.then) asked.then(lockLandscape, () => {});
      } catch (e) { /* a browser without full screen keeps the page as it is */ }
    }
    armBackKey();
  }
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
  }
  // touchend gives the page the user activation full screen needs; a mouse click on a desktop
  // only arms the back key.
  window.addEventListener('touchend', firstTouch, { passive: true });
  window.addEventListener('pointerup', (e) => { if (e.pointerType === 'mouse') armBackKey(); });

  // The browser's back (a phone's back gesture) is the game's back key. The entry we push has
  // to come after a user action, or browsers skip it when going back.
  let backArmed = false;
  function armBackKey() {
    if (backArmed) return;
    backArmed = true;
    history.pushState({ rallyfield: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    if (!backArmed) return;
    callGame('rally_page_back', null, [], []);
    history.pushState({ rallyfield: 'game' }, '');
  });

  // ---- The name field -------------------------------------------------------------------

  const namePanel = $('rally-name-panel');
  const nameInput = $('rally-name');
  const nameCount = $('rally-name-count');
  let nameLimit = 16;
  let editing = false;

  // The game counts characters, not UTF-16 units: an emoji is one of the 16.
  function cutToLimit(text, limit) {
    const chars = Array.from(text);
    return limit > 0 && chars.length > limit ? chars.slice(0, limit).join('') : text;
  }
  page.cutToLimit = cutToLimit;

  function showCount() {
    const n = Array.from(nameInput.value).length;
    nameCount.textContent = nameLimit > 0 ? n + '/' + nameLimit : String(n);
    nameCount.classList.toggle('rally-full', nameLimit > 0 && n >= nameLimit);
  }

  page.showTextField = function (text, maxChars, placeholder) {
    nameLimit = maxChars > 0 ? maxChars : 0;
    nameInput.value = cutToLimit(String(text || ''), nameLimit);
    nameInput.placeholder = placeholder || '';
    showCount();
    namePanel.hidden = false;
    editing = true;
    nameInput.focus();
    const end = nameInput.value.length;
    try { nameInput.setSelectionRange(end, end); } catch (e) { /* some input types refuse */ }
  };
  page.hideTextField = function () {
    editing = false;
    namePanel.hidden = true;
    if (document.activeElement === nameInput) nameInput.blur();
  };

  nameInput.addEventListener('input', () => {
    const cut = cutToLimit(nameInput.value, nameLimit);
    if (cut !== nameInput.value) nameInput.value = cut;
    showCount();
    if (editing) callGame('rally_page_text', null, ['string', 'number'], [nameInput.value, 0]);
  });
  function commitName() {
    if (!editing) return;
    editing = false;
    callGame('rally_page_text', null, ['string', 'number'], [nameInput.value, 1]);
    page.hideTextField();
    canvas.focus({ preventScroll: true });
  }
  namePanel.addEventListener('submit', (e) => { e.preventDefault(); commitName(); });
  nameInput.addEventListener('blur', commitName);
  // Keys typed here are the field's, not the game's: the game listens on the window.
  for (const type of ['keydown', 'keyup', 'keypress']) {
    nameInput.addEventListener(type, (e) => {
      if (type === 'keydown' && e.key === 'Escape') nameInput.blur();
      e.stopPropagation();
    });
  }

  // ---- Hooks the game calls -------------------------------------------------------------

  let shown = false;
  page.firstFrame = function () {
    if (shown || page.state !== 'loading') return;
    shown = true;
    $('rally-loading').hidden = true;
    setState('running');
  };
  page.sceneShown = function (index) {
    page.firstFrame();
    if (page.timings.scenes[index] === undefined) page.timings.scenes[index] = performance.now();
  };
  page.storageBlocked = function () {
    if (page.storage === 'blocked') return;
    page.storage = 'blocked';
    body.dataset.rallyStorage = 'blocked';
    notice('storage', 'This browser is not keeping your progress (private mode or storage full): you can play, but coins and levels will not be saved.');
  };
  // The game could not get a WebGL 2 context after all.
  page.showFailure = function (text) {
    fail('draw', text);
  };
  // The player quit: a page cannot close its tab, so it says how to play again.
  page.gameEnded = function () {
    setState('ended');
    showMessage('Rallyfield has ended', 'Your coins and levels are saved. Reload the page to play again.', true);
  };
  page.profileInUse = function () {
    setState('in-use');
    showMessage('Rallyfield is open in another tab',
      'Play there, or close that tab and reload this one. This tab saves nothing.', false);
  };

  // The game's exported functions; before the runtime is up (or when the build has no such
  // function) a call does nothing.
  function callGame(name, returns, types, args) {
    const M = window.Module;
    if (!M || !M.calledRun) return undefined;
    try {
      if (M.ccall) return M.ccall(name, returns, types, args);
    } catch (e) {
      console.warn('rallyfield: ' + name + ' failed: ' + e);
    }
    return undefined;
  }

  // What the tests read: the game's state as the headless driver's dump gives it.
  window.rally = {
    state() {
      const text = callGame('rally_page_state', 'string', [], []);
      if (!text) return null;
      const s = JSON.parse(text);
      // The shell gives the places on the screen as one list in the objects' order.
      if (Array.isArray(s.screen) && s.screen.length === s.objects.length) {
        s.objects.forEach((o, i) => {
          if (o.screen === undefined && s.screen[i] && s.screen[i].length) o.screen = s.screen[i];
        });
      }
      return s;
    },
    page: page,
  };

  // ---- Storage --------------------------------------------------------------------------

  // Writes one small record where the game keeps its profile. Private windows and full disks
  // refuse it; the game still plays, and the player hears about it once.
  function probeStorage() {
    return new Promise((resolve) => {
      let request;
      try {
        if (!window.indexedDB) throw new Error('no IndexedDB');
        request = indexedDB.open('rallyfield-storage-check', 1);
      } catch (e) {
        resolve(false);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore('check');
      request.onerror = () => resolve(false);
      request.onblocked = () => resolve(true);
      request.onsuccess = () => {
        const db = request.result;
        try {
          const tx = db.transaction('check', 'readwrite');
          tx.objectStore('check').put(new Uint8Array(4096), 'probe');
          tx.oncomplete = () => { db.close(); resolve(true); };
          tx.onerror = tx.onabort = () => { db.close(); resolve(false); };
        } catch (e) {
          db.close();
          resolve(false);
        }
      };
    });
  }
  probeStorage().then((ok) => {
    if (ok && page.storage === 'unknown') page.storage = 'ok';
    if (!ok) page.storageBlocked();
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // ---- Installable, offline -------------------------------------------------------------

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').then(
      (registration) => { page.serviceWorker = registration; },
      (e) => console.warn('rallyfield: offline play is not available: ' + e));
  }

  // ---- Loading the game -----------------------------------------------------------------

  // Only whether the browser knows WebGL 2 at all: a trial context would cost a tenth of a
  // second or more of the start, and a context the game then fails to get still ends in a
  // message (the game aborts).
  function canDraw() {
    return typeof window.WebGL2RenderingContext === 'function';
  }

  function progress(done, total, text) {
    if (total > 0) $('rally-loading-bar').style.width = Math.round(100 * done / total) + '%';
    if (text) $('rally-loading-text').textContent = text;
  }

  // A few of the game's options may come in the address (?scene=2 opens straight on a match,
  // as --scene does on the desktop); nothing else of the address reaches the game.
  function gameArguments(search) {
    const params = new URLSearchParams(search);
    const args = [];
    const allowed = { scene: /^[0-2]$/, seed: /^[0-9]{1,9}$/, difficulty: /^[0-2]$/ };
    for (const key of Object.keys(allowed)) {
      const value = params.get(key);
      if (value !== null && allowed[key].test(value)) args.push('--' + key, value);
    }
    return args;
  }
  page.gameArguments = gameArguments;

  let dependencies = 0;
  window.Module = {
    canvas: canvas,
    arguments: gameArguments(location.search),
    locateFile: (path) => path,
    print: (text) => console.log(text),
    // The game writes its error lines with an "error: " prefix; everything else on standard
    // error is talk.
    printErr: (text) => (/^error: /.test(text) ? console.error(text) : console.log(text)),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) progress(Number(m[1]), Number(m[2]), 'Loading the game…');
    },
    monitorRunDependencies: (left) => {
      dependencies = Math.max(dependencies, left);
      if (dependencies > 0) progress(dependencies - left, dependencies);
    },
    onAbort: (what) => fail(page.state === 'loading' ? 'load' : 'abort', String(what)),
    onExit: (code) => fail('exit', 'status ' + code),
    onRuntimeInitialized: () => {
      progress(1, 1, 'Starting…');
      // A shell that does not say when it drew its first frame still gets the canvas shown.
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(page.firstFrame, 500)));
    },
  };

  window.addEventListener('error', (e) => {
    if (page.state === 'loading') fail('abort', e.message);
  });

  page.timings.navigation = performance.now();
  if (typeof WebAssembly !== 'object') {
    fail('no-wasm');
  } else if (!canDraw()) {
    fail('no-webgl2');
  } else {
    const script = document.createElement('script');
    script.src = GAME_SCRIPT;
    script.async = true;
    script.onerror = () => fail('load', GAME_SCRIPT);
    body.appendChild(script);
  }
})();
