// The saved game's folder on IndexedDB: mounting it, reading it before the game starts, and
// copying it back after every commit (src/platform/web/WebStorage.cpp calls these).
//
// The data folder ("/data", kDataFolder in WebMain.cpp) is mounted and read in Module.preInit,
// as a run dependency, so the read runs while the page still downloads and compiles the game.
// Opening IndexedDB the first time is slow (a tenth of a second and more), and on a first visit
// there is nothing to read: a page that has never copied a saved game (no mark in localStorage)
// starts at once, and only checks in the background that IndexedDB indeed holds nothing before
// its first copy replaces what is there. A saved game found that late (localStorage cleared
// apart from IndexedDB) is never written over: this run's copies stop, logged, and the next start
// reads it.
//
// Module.quillmereStorage: folder, read (the first read is done), checking (the background
// check runs), blocked (a saved game was found late: no copies), syncing (a copy runs), again
// (one more copy asked for), copies (finished copies, for the page and its tests), error (the
// last failure, if any).
Module['quillmereStorageMount'] = function(folder, done) {
  var key = 'quillmere-saved:' + folder;
  var state = {folder: folder, key: key, read: false, checking: false, blocked: false,
               syncing: false, again: false, copies: 0, error: null};
  Module['quillmereStorage'] = state;
  try {
    FS.mkdir(folder);
  } catch (e) {
  }
  var mount = FS.mount(IDBFS, {}, folder).mount;
  var saved = true;
  try {
    saved = window.localStorage.getItem(key) !== null;
  } catch (e) {
  }
  if (saved) {
    FS.syncfs(true, function(err) {
      if (err) {
        state.error = String(err);
        console.error('Quillmere - the saved game could not be read from IndexedDB: ' + err);
      }
      state.read = true;
      done();
    });
    return;
  }
  state.read = true;
  state.checking = true;
  IDBFS.getRemoteSet(mount, function(err, remote) {
    state.checking = false;
    if (err) {
      // IndexedDB cannot be read: copies are tried as usual and report their own failures.
      state.error = String(err);
    } else if (Object.keys(remote.entries).length > 0) {
      state.blocked = true;
      state.again = false;
      state.error = 'a saved game was found in IndexedDB after the start';
      try {
        window.localStorage.setItem(key, '1');
      } catch (e) {
      }
      console.error('Quillmere - a saved game was found in IndexedDB after the game had ' +
                    'started; this run is not saved over it, the next start reads it');
    }
    if (state.again) Module['quillmereStorageSync']();
  });
  setTimeout(done, 0);
};

Module['quillmereStorageSync'] = function() {
  var state = Module['quillmereStorage'];
  if (!state || state.blocked) return;
  if (state.syncing || state.checking) {
    state.again = true;
    return;
  }
  // Marked before the first copy starts: a page closed during it reads IndexedDB next time.
  try {
    window.localStorage.setItem(state.key, '1');
  } catch (e) {
  }
  state.syncing = true;
  var copy = function() {
    state.again = false;
    FS.syncfs(false, function(err) {
      if (err) {
        state.error = String(err);
        console.error('Quillmere - the saved game could not be written to IndexedDB: ' + err);
      }
      if (state.again) return copy();
      state.syncing = false;
      state.copies++;
    });
  };
  copy();
};

Module['preInit'] = [].concat(Module['preInit'] || [], function() {
  addRunDependency('quillmere-storage');
  Module['quillmereStorageMount']('/data', function() {
    removeRunDependency('quillmere-storage');
  });
});
