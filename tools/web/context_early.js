// The canvas's drawing context is made, and its extensions switched on, while the assets are
// still downloading: that is one of the slowest steps of the start, and the page has nothing else
// to do in that wait. A canvas hands the same context to every later request, so the game's
// renderer gets this one (the attributes are the ones it asks for: an opaque WebGL 1 canvas with
// a depth buffer, no stencil, no multisampling), and the runtime finds every extension it
// switches on already on. The runtime leaves out the debugging and context-loss extensions, and
// so does this.
Module['preInit'] = [].concat(Module['preInit'] || [], function() {
  var canvas = Module['canvas'];
  if (!canvas || !canvas.getContext) return;
  var gl = canvas.getContext('webgl', {
    alpha: false,
    antialias: false,
    depth: true,
    stencil: false,
    premultipliedAlpha: true,
    preserveDrawingBuffer: false,
  });
  if (!gl) return;
  (gl.getSupportedExtensions() || []).forEach(function(name) {
    if (!name.includes('lose_context') && !name.includes('debug')) gl.getExtension(name);
  });
});
