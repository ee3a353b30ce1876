// Runs inside the program's script before it starts: the saves on IndexedDB, the
// save's lock between tabs, and the arguments from the page's address.
(function () {
  'use strict';
  var saveRoot = '/libsdl'; // where SDL's pref path puts the game's folder on the web

  // "?autoplay&games=1&seed=7" runs as "--autoplay --games 1 --seed 7".
  if (!Module['arguments'] && typeof location !== 'undefined') {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    Module['arguments'] = args;
  }

  // One tab at a time writes the progress; a second one plays without saving.
  function takeSaveLock(done) {
    if (typeof navigator === 'undefined' || !navigator.locks) {
      console.warn('This browser has no Web Locks: two tabs of the game could overwrite each other\'s progress');
      done(true);
      return;
    }
    // A tab that was just reloaded or closed may still hold it for a moment: wait a little.
    var abort = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = abort ? setTimeout(function () { abort.abort(); }, 2000) : 0;
    var options = abort ? { signal: abort.signal } : { ifAvailable: true };
    navigator.locks.request('nestfall-save', options, function (lock) {
      clearTimeout(timer);
      done(lock !== null);
      // Held until the tab closes.
      return lock ? new Promise(function () {}) : undefined;
    }).catch(function (e) {
      if (e && e.name === 'AbortError') {
        done(false); // another tab holds it
        return;
      }
      console.warn('The save lock could not be taken: ' + e);
      done(true);
    });
  }

  var syncing = false;
  var again = false;
  Module['nfSyncCount'] = 0;
  // Copies the save folder to IndexedDB after a commit; a request during a copy runs after it.
  Module['nfPersistSaves'] = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('Progress could not be written to the browser\'s storage: ' + err);
      else Module['nfSyncCount']++;
      if (again) {
        again = false;
        Module['nfPersistSaves']();
      }
    });
  };

  // Whether this tab may write the progress: until the lock is known, it may not.
  Module['nfHoldsSaveLock'] = function () {
    return Module['nfSaveLock'] === true ? 1 : 0;
  };

  // Hands a file of the program's to the player as a download, then removes it.
  Module['nfOfferDownload'] = function (path, name) {
    try {
      var url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'image/png' }));
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    } catch (e) {
      console.warn('The download of ' + name + ' failed: ' + e);
    }
    try {
      FS.unlink(path);
    } catch (e) {
      // already gone
    }
  };

  Module['preRun'] = Module['preRun'] || [];
  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function () {
    FS.mkdir(saveRoot);
    FS.mount(IDBFS, {}, saveRoot);
    addRunDependency('nf-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('Saved progress could not be read from the browser\'s storage: ' + err);
      removeRunDependency('nf-saves');
    });
    addRunDependency('nf-lock');
    takeSaveLock(function (held) {
      Module['nfSaveLock'] = held;
      if (!held && Module['nfSecondTab']) Module['nfSecondTab']();
      removeRunDependency('nf-lock');
    });
  });
})();
