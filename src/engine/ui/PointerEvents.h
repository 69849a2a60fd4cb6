#pragma once

#include "engine/util/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// One moment of the primary pointer as the UI event system reports it to handlers.
struct PointerEvent {
    Vec2 position;              // screen pixels now (origin top left, y down)
    Vec2 pressPosition;         // where the press began
    Vec2 delta;                 // movement since the previous report
    GameObject* hit = nullptr;  // the object under the pointer now (its topmost graphic), or null
    bool dragging = false;      // a drag has begun for this press
    bool eligibleForClick = true;  // released now, it would count as a click
};

// A component that reacts to the primary pointer through the UI event system. A press goes to
// the nearest handler above the graphic that was hit (that graphic's object included) that wants
// presses; a drag goes to the nearest one that wants drags, so a button inside a scroll view
// takes taps while the scroll view takes drags. Handlers are called only while their behaviour is
// live.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    // What this handler takes.
    virtual bool WantsPress() const { return false; }
    virtual bool WantsDrag() const { return false; }

    // The pointer went down over this handler.
    virtual void OnPointerDown(const PointerEvent&) {}
    // The pointer that went down over this handler went up (anywhere).
    virtual void OnPointerUp(const PointerEvent&) {}
    // Down and up over this handler with no drag past the threshold in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    // A drag began (the pointer moved past the threshold), continues, or ended.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine::ui
