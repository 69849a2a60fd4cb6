#pragma once

#include <optional>

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

// Which way a slider or scroll bar grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill rect (stretched from the start to the
// value) and a handle (placed at the value) inside the slider's box. While interactable, the
// player presses or drags in the box to set it; as a progress bar it is just not interactable.
class Slider final : public Selectable {
  public:
    float Value() const { return m_value; }
    // Sets the value (clamped, rounded with whole numbers); listeners hear a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    // The value as a fraction of the range, 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection d);

    // The rect stretched from the start to the value, and the rect placed at the value.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

  private:
    void Refresh();
    void SetFromPointer(Vec2 screen);
    float Clamp(float v) const;

    float m_value = 0.0f;
    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
    UiEvent<float> m_onValueChanged;
};

// Places a rect along an axis of its parent by anchors, from `start` to `end` (fractions of the
// parent along the direction); the other axis spans the whole parent. A handle (keepLength)
// keeps its own length along the axis, centred on `start`; a fill is exactly the span.
void PlaceAlong(RectTransform& rect, SliderDirection direction, float start, float end,
                bool keepLength = false);

// Where a screen point lies along a rect in a direction, as a fraction of its length (0 at the
// direction's start, 1 at its end, unclamped); nothing when the point cannot be mapped.
std::optional<float> FractionAlong(const RectTransform& rect, SliderDirection direction,
                                   Vec2 screen);

}  // namespace engine::ui
