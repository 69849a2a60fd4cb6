#pragma once

namespace engine::ui {

class EventSystem;

// Design notes: the UI hooks itself into the running engine the first time a canvas wakes, so a
// scene, a test or a tool only builds canvases. Per frame:
//   after input      canvases fit the output, layouts are rebuilt, the pointer is dispatched
//                    (clicks run before the frame's updates) and the back key reaches the
//                    topmost popup;
//   after LateUpdate layouts are rebuilt again (so what updates changed is laid out before it is
//                    drawn) and the popup queue is pruned and advanced;
//   render           camera and world canvases draw in the world pass as renderers; overlay
//                    canvases draw after it, once a frame, in the one overlay pass installed
//                    with the first canvas.
// Input's "pointer over UI" question is answered by the UI ray cast.
class UiSystem {
  public:
    // Hooks the UI into the running engine if it is not hooked into it yet; nothing without one.
    static void EnsureInstalled();
    // The pointer dispatcher of the running engine's UI.
    static EventSystem& Events();

    // The after-input step (public so tests can run it alone).
    static void AfterInput();
    // The after-LateUpdate step.
    static void AfterLateUpdate();
};

}  // namespace engine::ui
