#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

// A scroll bar: a handle of `size` (fraction of the bar) at `value` (0 at the start of the
// direction, 1 at its end) inside the bar's box. A scroll view drives it and listens to it; while
// interactable the player drags the handle (its centre follows the pointer).
class Scrollbar final : public Selectable {
  public:
    float Value() const { return m_value; }
    // Clamped to [0, 1]; listeners hear a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return m_size; }
    // The handle's share of the bar, clamped to [0, 1].
    void SetSize(float size);
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection d);
    void SetHandleRect(RectTransform* handle);

    UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

  private:
    void Refresh();
    void SetFromPointer(Vec2 screen);

    float m_value = 0.0f;
    float m_size = 0.2f;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_handle;
    UiEvent<float> m_onValueChanged;
};

}  // namespace engine::ui
