// Pieces of Emscripten's own JavaScript library that SDL's browser audio calls but does not ask
// for: resuming the audio context on the first tap or key, and calling back into the wasm.
mergeInto(LibraryManager.library, {
  quill_sdl_audio_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  quill_sdl_audio_support: function() {},
});
