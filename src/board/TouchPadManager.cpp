/*
 * Lights one arrow sprite of a pad by alpha alone. The child order under the pad gives the arrow
 * index, and children without a sprite renderer are skipped but still take up an index.
 */
#include "board/TouchPadManager.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

void SetChildAlpha(engine::Transform& child, float alpha) {
    if (auto* sprite = child.GetGameObject().GetComponent<engine::SpriteRenderer>()) {
        sprite->SetAlpha(alpha);
    }
}

}  // namespace

void TouchPadManager::Start() {
    s_touchPadIndex = GetGameObject().GetName();
    InitChildren();
}

void TouchPadManager::InitChildren() {
    engine::Transform& pad = GetTransform();
    for (int i = 0; i < pad.ChildCount(); ++i)
        SetChildAlpha(pad.GetChild(i), 0.0f);
}

void TouchPadManager::TurnOnAllChildren() {
    engine::Transform& pad = GetTransform();
    for (int i = 0; i < pad.ChildCount(); ++i) {
        SetChildAlpha(pad.GetChild(i), i == i_touchIndex ? 0.6f : 0.0f);
    }
}

// Moves only the index; the new arrow shows at the next TurnOnAllChildren. With no children the
// count is 0, so the index falls back to 0.
void TouchPadManager::ChangeArrowColor() {
    const int count = GetTransform().ChildCount();
    ++i_touchIndex;
    if (i_touchIndex >= count) i_touchIndex = 0;
}

void TouchPadManager::TouchPadTouching() {
    TurnOnAllChildren();
}

void TouchPadManager::TouchPadTouchUp() {
    InitChildren();
}
