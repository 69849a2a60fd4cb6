// The saved game's first read from IndexedDB starts while the page is still downloading and
// compiling the game, instead of after main: main runs only once it is done (a run dependency),
// and WebStorage::Mount then finds the folder mounted and read. The folder is the program's data
// folder (kDataFolder in WebMain.cpp).
Module['preInit'] = [].concat(Module['preInit'] || [], function() {
  var folder = '/data';
  var state = {folder: folder, read: false, syncing: false, again: false, copies: 0, error: null};
  Module.quillmereStorage = state;
  try {
    FS.mkdir(folder);
  } catch (e) {
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency('quillmere-storage');
  FS.syncfs(true, function(err) {
    if (err) {
      state.error = String(err);
      console.error('Quillmere - the saved game could not be read from IndexedDB: ' + err);
    }
    state.read = true;
    removeRunDependency('quillmere-storage');
  });
});
