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
    const float start = m_value * (1.0f - m_size);
    PlaceAlong(*handle, m_direction, start, start + m_size);
}

void Scrollbar::SetFromPointer(Vec2 screen) {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    Vec2 local;
    if (!rect || !rect->ScreenToLocal(screen, local)) return;
    const engine::Rect box = rect->LocalRect();
    float t = 0.0f;
    switch (m_direction) {
        case SliderDirection::LeftToRight:
            t = (local.x - box.x) / box.w;
            break;
        case SliderDirection::RightToLeft:
            t = 1.0f - (local.x - box.x) / box.w;
            break;
        case SliderDirection::BottomToTop:
            t = (local.y - box.y) / box.h;
            break;
        case SliderDirection::TopToBottom:
            t = 1.0f - (local.y - box.y) / box.h;
            break;
    }
    if (m_size >= 1.0f || !std::isfinite(t)) return;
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
