/*
 * Derives a widget's state from its own switch, the canvas groups above it and whether it is
 * pressed, and shows that state as a tint on a graphic. Whatever changes an input calls ApplyTint,
 * which works the state out afresh, so no state is stored besides the two flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
    m_interactable = on;
    // Dropping the press keeps the pressed tint from returning when the switch goes back on.
    if (!on) m_pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() &&
           CanvasGroup::EffectOn(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    if (m_target) return m_target.Get();
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    ApplyTint();
}

void Selectable::SetDisabledColor(Color color) {
    m_colors.disabledColor = color;
    ApplyTint();
}

// Unlike IsInteractable, this ignores whether the behaviour is enabled, so a disabled component
// can still show the normal tint.
Selectable::State Selectable::CurrentState() const {
    if (!m_interactable || !CanvasGroup::EffectOn(GetGameObject()).interactable)
        return State::Disabled;
    return m_pressed ? State::Pressed : State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* target = TargetGraphic();
    if (!target) return;
    Color c = m_colors.normalColor;
    switch (CurrentState()) {
        case State::Normal:
            c = m_colors.normalColor;
            break;
        case State::Pressed:
            c = m_colors.pressedColor;
            break;
        case State::Disabled:
            c = m_colors.disabledColor;
            break;
    }
    // The multiplier scales alpha too: a disabled alpha of 0.5 with multiplier 2 becomes 1.
    const float m = m_colors.colorMultiplier;
    target->SetStateTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    m_pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    // Otherwise OnEnable would bring the widget back looking pressed.
    m_pressed = false;
    ApplyTint();
}

}  // namespace engine::ui
