#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

// One column pad under the board. Its object is named by its column ("0".."4") and tagged
// "TouchPad"; it carries the BoxCollider2D the input loop queries, and its children are arrow
// sprites that light up while a finger holds the pad.
class TouchPadManager : public engine::Behaviour {
  public:
    // The arrow child currently highlighted.
    int i_touchIndex = 0;
    // The pad object's name (its column), read when the component starts.
    std::string s_touchPadIndex;

    // Reads the pad's name and hides the arrows.
    void Start() override;
    // Every child sprite gets alpha 0 (colour otherwise unchanged).
    void InitChildren();
    // Child i_touchIndex gets alpha 0.6, every other child alpha 0.
    void TurnOnAllChildren();
    // i_touchIndex advances by one and wraps to 0 after the last child.
    void ChangeArrowColor();
    // A finger holds the pad: lights the current arrow (driven by the pad's scene set-up).
    void TouchPadTouching();
    // The finger left the pad: hides the arrows.
    void TouchPadTouchUp();
};
