#pragma once

#include <vector>

#include "engine/util/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

// The UI ray cast: which graphics lie under a screen point. Only live graphics that are ray cast
// targets count, on active objects, under canvas groups that block ray casts, and inside every
// mask above them. Order follows drawing: the topmost canvas (see Canvas) first, and in a canvas
// the graphic drawn last first. A single-hit cast stops at the topmost hit.
class UiRaycaster {
  public:
    // Every graphic under the point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vec2 screen);
    // The topmost graphic under the point, or null; walks only as far as that graphic.
    static Graphic* Raycast(Vec2 screen);
    // True when a UI graphic catches the point (the answer to Input's "pointer over UI").
    static bool IsOverUi(Vec2 screen) { return Raycast(screen) != nullptr; }
};

}  // namespace engine::ui
