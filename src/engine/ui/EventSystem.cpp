/*
 * Follows one press of the primary button from down to up, one step per Process call. Down looks
 * up and remembers a press handler and a drag handler, Move decides when the press turns into a
 * drag, and Up delivers the release, a click or the drag's end, then clears the state. Handlers
 * are kept as references and resolved again by later steps, since they may be destroyed or
 * disabled during the press.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/render/ScreenScale.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycaster.h"

namespace engine::ui {

namespace {

PointerHandler* HandlerOf(const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (!c) return nullptr;
    Behaviour* b = c->AsBehaviour();
    if (b && !b->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

GameObject* HitObject(Vec2 position) {
    Graphic* g = UiRaycaster::Raycast(position);
    return g ? &g->GetGameObject() : nullptr;
}

}  // namespace

Component* FindPointerHandler(GameObject* from, bool wantDrag) {
    // Press and drag are looked up separately, so a pressable element inside a draggable one can
    // take the press while its ancestor takes the drag. A null start yields null.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (!handler) continue;
            Behaviour* b = c->AsBehaviour();
            if (b && !b->IsActiveAndEnabled()) continue;
            if (wantDrag ? handler->WantsDrag() : handler->WantsPress()) return c.get();
        }
    }
    return nullptr;
}

float EventSystem::DragThresholdPixels() {
    return kDragThresholdUnits * ScreenScale::CanvasScale();
}

GameObject* EventSystem::PressedObject() const {
    Component* c = m_press.Get();
    return c ? &c->GetGameObject() : nullptr;
}

PointerEvent EventSystem::MakeEvent(Vec2 position, GameObject* hit) const {
    PointerEvent e;
    e.position = position;
    e.pressPosition = m_pressPosition;
    e.delta = m_delta;
    e.hit = hit;
    e.dragging = m_dragging;
    e.eligibleForClick = m_eligibleForClick;
    return e;
}

void EventSystem::Process() {
    const Vec2 position = Input::MousePosition();
    // A press released within the same frame gets its Down now and its Up at the next call,
    // because m_down is still set then.
    if (Input::GetMouseButtonDown(0)) {
        Down(position);
    } else if (m_down && Input::GetMouseButton(0)) {
        Move(position);
    } else if (m_down) {
        // Released this frame, or the press vanished (input cleared): finish it either way.
        Up(position);
    }
}

void EventSystem::Reset() {
    m_down = false;
    m_press.Reset();
    m_drag.Reset();
    m_dragging = false;
    m_eligibleForClick = false;
}

void EventSystem::Down(Vec2 position) {
    // A new press while one is still open ends the old one at its last known position, so its
    // handler still gets its release.
    if (m_down) Up(m_lastPosition);
    GameObject* hit = HitObject(position);
    m_down = true;
    m_pressPosition = m_lastPosition = position;
    m_delta = {};
    m_dragging = false;
    m_eligibleForClick = true;
    m_press = FindPointerHandler(hit, false);
    m_drag = FindPointerHandler(hit, true);
    if (PointerHandler* h = HandlerOf(m_press)) h->OnPointerDown(MakeEvent(position, hit));
}

void EventSystem::Move(Vec2 position) {
    m_delta = position - m_lastPosition;
    m_lastPosition = position;
    // The distance is measured straight from the press point. At a canvas scale of 0.5 the
    // threshold is 6 pixels: exactly 6 still clicks, 7 does not, even when no drag handler exists.
    if (!m_dragging && (position - m_pressPosition).Length() > DragThresholdPixels()) {
        m_eligibleForClick = false;
        if (PointerHandler* h = HandlerOf(m_drag)) {
            m_dragging = true;
            h->OnBeginDrag(MakeEvent(position, nullptr));
        }
    }
    // The move that begins a drag also sends its first OnDrag; frames without motion send none.
    if (m_dragging && (m_delta.x != 0.0f || m_delta.y != 0.0f)) {
        if (PointerHandler* h = HandlerOf(m_drag)) h->OnDrag(MakeEvent(position, nullptr));
    }
}

void EventSystem::Up(Vec2 position) {
    // Motion in the release frame counts too, so a fast flick can begin a drag here and lose its
    // click.
    Move(position);
    GameObject* hit = HitObject(position);
    const PointerEvent e = MakeEvent(position, hit);
    PointerHandler* press = HandlerOf(m_press);
    if (press) {
        press->OnPointerUp(e);
        // The release must resolve to the component that took the press. Another child of the same
        // button still clicks; sliding off it does not.
        if (m_eligibleForClick && FindPointerHandler(hit, false) == m_press.Get())
            press->OnPointerClick(e);
    }
    if (m_dragging) {
        if (PointerHandler* h = HandlerOf(m_drag)) h->OnEndDrag(e);
    }
    Reset();
}

}  // namespace engine::ui
