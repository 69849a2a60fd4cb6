#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

// Turns the primary pointer (engine Input) into UI events: press, release, click and drag on the
// handlers above the topmost graphic under the pointer (see PointerHandler). A press that moves
// farther than the drag threshold from where it began is no longer a click; when a drag handler
// took it, that handler gets the drag. Runs once per frame right after input (UiSystem), so a
// click's listeners run before the frame's updates.
class EventSystem {
  public:
    // Distance in reference canvas units (scaled to the screen) past which a press becomes a drag.
    static constexpr float kDragThresholdUnits = 12.0f;

    // One frame of pointer processing.
    void Process();
    // Forgets the current press without telling anyone (a new engine, a test).
    void Reset();

    // The object whose handler took the current press, or null.
    GameObject* PressedObject() const;
    // True while a drag is in progress.
    bool IsDragging() const { return m_dragging; }
    // The drag threshold in screen pixels at the current output size.
    static float DragThresholdPixels();

  private:
    void Down(Vec2 position);
    void Move(Vec2 position);
    void Up(Vec2 position);
    PointerEvent MakeEvent(Vec2 position, GameObject* hit) const;

    bool m_down = false;
    Ref<Component> m_press;
    Ref<Component> m_drag;
    Vec2 m_pressPosition;
    Vec2 m_lastPosition;
    Vec2 m_delta;
    bool m_dragging = false;
    bool m_eligibleForClick = false;
};

// The handler of the nearest component at or above an object that is live and wants presses
// (wantDrag false) or drags (wantDrag true); null when none.
Component* FindPointerHandler(GameObject* from, bool wantDrag);

}  // namespace engine::ui
