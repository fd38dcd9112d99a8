// The page's half of the game's start and of its saving (linked in front of the game's
// script). The game's folder lives in memory while the page runs; the browser's IndexedDB
// keeps a copy, read back before the game starts and written after every save, when the tab is
// hidden and when the page goes away.
Module.rallyWeb = (function () {
  var web = { storageOk: false, syncing: false, again: false, folder: null };

  function blocked(why) {
    if (why) console.warn('rallyfield: progress cannot be saved in this browser: ' + why);
    web.storageOk = false;
    if (typeof window !== 'undefined' && window.rallyPage && window.rallyPage.storageBlocked) window.rallyPage.storageBlocked();
  }

  // One copy at a time: a save during a copy asks for one more afterwards.
  web.persistSoon = function () {
    if (!web.storageOk) return;
    if (web.syncing) { web.again = true; return; }
    web.syncing = true;
    FS.syncfs(false, function (err) {
      web.syncing = false;
      if (err) { blocked(String(err)); return; }
      if (web.again) { web.again = false; web.persistSoon(); }
    });
  };

  // A file the game wrote, handed to the browser's downloads.
  web.offerDownload = function (path, type) {
    if (typeof document === 'undefined') return;
    try {
      var url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: type }));
      var link = document.createElement('a');
      link.href = url;
      link.download = path.split('/').pop();
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    } catch (err) {
      console.warn('rallyfield: cannot offer ' + path + ' as a download: ' + err);
    }
  };

  // Once only: should the game fail inside the lock's callback, the lock's promise rejects
  // and gives the lock back, and starting again there would run a second game unlocked.
  var started = false;
  function start() {
    if (started) return;
    started = true;
    if (Module._rally_web_start) Module._rally_web_start();
  }

  // The profile's lock, held for the page's life, so a second tab of the game stays out of it.
  function takeLock() {
    if (typeof navigator === 'undefined' || !navigator.locks || !navigator.locks.request) {
      Module.rallyProfileLock = 0;
      start();
      return;
    }
    navigator.locks.request('rallyfield-profile', { ifAvailable: true }, function (lock) {
      Module.rallyProfileLock = lock ? 1 : 2;
      start();
      if (lock) return new Promise(function () {});   // never let go while the page lives
    }).catch(function (err) {
      console.warn('rallyfield: no profile lock: ' + err);
      Module.rallyProfileLock = 0;
      start();
    });
  }

  web.prepare = function (folder) {
    web.folder = folder;
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (err) {
      blocked(String(err));
      takeLock();
      return;
    }
    FS.syncfs(true, function (err) {
      if (err) blocked(String(err));
      else web.storageOk = true;
      takeLock();
    });
  };

  function leaving() {
    if (Module._rally_web_save) Module._rally_web_save();
    web.persistSoon();
  }
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      var hidden = document.visibilityState === 'hidden';
      if (Module._rally_web_hidden) Module._rally_web_hidden(hidden ? 1 : 0);
      if (hidden) leaving();
    });
  }
  if (typeof window !== 'undefined') window.addEventListener('pagehide', leaving);
  return web;
})();
