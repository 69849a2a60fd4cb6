/*
 * Keeps a number within a range and maps it to and from a position along a box. PlaceAlong and
 * FractionAlong are the two halves of that mapping, free functions that the scroll bar uses as
 * well. In the slider, pointer input becomes a fraction, then a value in SetNormalizedValue, and
 * passes through SetValue, which clamps, stores, lays out the rects and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void PlaceAlong(RectTransform& rect, SliderDirection direction, float start, float end,
                bool keepLength) {
    Vec2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
    switch (direction) {
        case SliderDirection::LeftToRight:
            min.x = start, max.x = end;
            break;
        case SliderDirection::RightToLeft:
            // Reversed directions mirror the span and swap its ends so that min stays below max: 0
            // to 0.3 becomes 0.7 to 1.
            min.x = 1.0f - end, max.x = 1.0f - start;
            break;
        case SliderDirection::BottomToTop:
            min.y = start, max.y = end;
            break;
        case SliderDirection::TopToBottom:
            min.y = 1.0f - end, max.y = 1.0f - start;
            break;
    }
    rect.SetAnchors(min, max);
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const Vec2 delta = rect.SizeDelta();
    // The size delta is added to the anchored span, so a fill needs 0 to match it exactly. A
    // handle placed with start equal to end has no span, and its whole length comes from the
    // delta.
    const float length = keepLength ? (horizontal ? delta.x : delta.y) : 0.0f;
    rect.SetSizeDelta(horizontal ? Vec2{length, 0.0f} : Vec2{0.0f, length});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

std::optional<float> FractionAlong(const RectTransform& rect, SliderDirection direction,
                                   Vec2 screen) {
    Vec2 local;
    if (!rect.ScreenToLocal(screen, local)) return std::nullopt;
    const engine::Rect box = rect.LocalRect();
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = (local.x - box.x) / box.w;
            break;
        case SliderDirection::RightToLeft:
            // With a box from x = -100 and 200 wide, local x 50 is 0.75 from the left, so 0.25 in
            // this direction.
            t = 1.0f - (local.x - box.x) / box.w;
            break;
        case SliderDirection::BottomToTop:
            t = (local.y - box.y) / box.h;
            break;
        case SliderDirection::TopToBottom:
            t = 1.0f - (local.y - box.y) / box.h;
            break;
    }
    // A rect of no length maps every point to infinity or NaN.
    if (!std::isfinite(t)) return std::nullopt;
    return t;
}

float Slider::Clamp(float v) const {
    // std::clamp needs its low bound first, so the bounds are sorted here and a range with min
    // above max still works.
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    const float v = Clamp(value);
    // Compared after clamping, so pushing past the end while already there stays silent.
    if (v == m_value) return;
    m_value = v;
    // The rects move before the event, so listeners find the display already up to date.
    Refresh();
    m_onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Clamp(value);
    Refresh();
}

void Slider::SetRange(float min, float max) {
    m_min = min;
    m_max = max;
    // Brings the old value into the new range, and notifies if that changed it.
    SetValue(m_value);
    // SetValue returns early on an unchanged value, yet its fraction may differ: 5 moves from 0.5
    // to 0.25 when the range 0 to 10 becomes 0 to 20.
    Refresh();
}

void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    SetValue(m_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works: 7.5 between min 10 and max 0
    // gives -2.5 / -10 = 0.25.
    return m_max == m_min ? 0.0f : std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(m_min + (m_max - m_min) * t);
}

void Slider::SetDirection(SliderDirection d) {
    m_direction = d;
    Refresh();
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fill = fill;
    Refresh();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handle = handle;
    Refresh();
}

void Slider::Refresh() {
    const float t = NormalizedValue();
    if (RectTransform* fill = m_fill.Get()) PlaceAlong(*fill, m_direction, 0.0f, t);
    if (RectTransform* handle = m_handle.Get()) PlaceAlong(*handle, m_direction, t, t, true);
}

void Slider::SetFromPointer(Vec2 screen) {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const std::optional<float> along = FractionAlong(*rect, m_direction, screen);
    if (!along) return;
    const float t = *along;
    // A drag can leave the box, which gives fractions below 0 or above 1.
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
