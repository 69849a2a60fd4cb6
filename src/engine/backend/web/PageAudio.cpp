/*
 * Reads two flags from the Emscripten Module object through embedded JavaScript and returns them
 * to C++.
 */
#include "engine/backend/web/PageAudio.h"

#include <emscripten.h>

namespace {

EM_JS(bool, quill_page_has_gesture, (), {
    if (!("quillmereGesture" in Module)) {
        // The flag's presence marks the listeners as added, so later calls add no more.
        Module.quillmereGesture = false;
        const seen = function() {
            Module.quillmereGesture = true;
        };
        for (const name of["pointerdown", "mousedown", "touchstart", "keydown"])
            window.addEventListener(name, seen, {capture : true, once : true});
    }
    return Module.quillmereGesture;
});

// Without a sounds object there is nothing to wait for.
EM_JS(bool, quill_page_sounds_arrived, (), {
    const sounds = Module.quillmereSounds;
    return !sounds || sounds.ready;
});

}  // namespace

namespace engine::web {

bool PageHasGesture() {
    return quill_page_has_gesture();
}

bool PageSoundsArrived() {
    return quill_page_sounds_arrived();
}

}  // namespace engine::web
