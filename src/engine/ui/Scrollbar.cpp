/*
 * Converts between a value and the handle's place in the bar. Setters store their field and call
 * Refresh, which lays the handle out through PlaceAlong. Pointer presses and drags run the other
 * way, through FractionAlong into SetValue, so listeners hear the player's changes just as they
 * hear the program's.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Scrollbar::SetValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v == m_value) return;
    m_value = v;
    Refresh();
    m_onValueChanged.Invoke(v);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    m_value = std::clamp(value, 0.0f, 1.0f);
    Refresh();
}

void Scrollbar::SetSize(float size) {
    m_size = std::clamp(size, 0.0f, 1.0f);
    Refresh();
}

void Scrollbar::SetDirection(SliderDirection d) {
    m_direction = d;
    Refresh();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    m_handle = handle;
    Refresh();
}

void Scrollbar::Refresh() {
    RectTransform* handle = m_handle.Get();
    if (!handle) return;
    // The start travels only over what the handle leaves free: size 0.2 and value 0.5 span 0.4 to
    // 0.6.
    const float start = m_value * (1.0f - m_size);
    PlaceAlong(*handle, m_direction, start, start + m_size);
}

void Scrollbar::SetFromPointer(Vec2 screen) {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const std::optional<float> along = FractionAlong(*rect, m_direction, screen);
    if (!along) return;
    const float t = *along;
    if (m_size >= 1.0f) return;
    // Inverts Refresh with the handle centred on the pointer: size 0.2 and t 0.3 give 0.2 / 0.8 =
    // 0.25.
    SetValue((t - m_size * 0.5f) / (1.0f - m_size));
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
