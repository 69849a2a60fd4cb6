// The sounds' samples travel apart from the start's download (tools/web/SplitSounds.cpp): the
// packed sound files hold their headers only, which is all a silent voice needs, and
// Module.quillmereLoadSounds(folder), called once the game has started, fetches the bundle and
// writes every file whole. The sound output opens only once quillmereSounds.ready is true
// (src/engine/backend/web/PageAudio.cpp); a bundle that cannot be fetched leaves the game silent,
// logged.
Module['quillmereSounds'] = {ready: false, asked: false, error: null};
Module['quillmereLoadSounds'] = function(folder) {
  var state = Module['quillmereSounds'];
  if (state.asked) return;
  state.asked = true;
  var fetched = function(name, read) {
    return fetch(name).then(function(response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      return read(response);
    });
  };
  Promise.all([
    fetched('quillmere-sounds.json', function(r) { return r.json(); }),
    fetched('quillmere-sounds.data', function(r) { return r.arrayBuffer(); }),
  ]).then(function(loaded) {
    var bytes = new Uint8Array(loaded[1]);
    loaded[0].files.forEach(function(file) {
      FS.writeFile(folder + '/' + file.path, bytes.subarray(file.start, file.end));
    });
    state.ready = true;
  }).catch(function(err) {
    state.error = String(err);
    console.error('Quillmere - the sounds could not be loaded; the game stays silent: ' + err);
  });
};
