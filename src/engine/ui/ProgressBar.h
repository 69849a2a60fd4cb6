#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Image;
class RectTransform;

// A bar that shows a value between a minimum and a maximum (construction progress, a timer). It
// drives a filled image's fill amount, or stretches a fill rect along its direction, or both;
// the value can jump or run to a new value over time (unscaled: the bar fills while the game is
// paused).
class ProgressBar final : public Behaviour {
  public:
    float Value() const { return m_value; }
    // Sets the value at once (clamped to the range); listeners hear a change.
    void SetValue(float value);
    // Runs the value to a target over `seconds` (replacing a run in progress).
    void AnimateTo(float value, float seconds, Ease ease = Ease::OutQuad);
    // True while a run is under way.
    bool IsAnimating() const { return m_tween.IsActive(); }
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    // The value as a fraction of the range.
    float Normalized() const;

    void SetFillImage(Image* image);
    void SetFillRect(RectTransform* fill, SliderDirection direction = SliderDirection::LeftToRight);

    UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

  private:
    void Refresh();

    float m_value = 0.0f;
    float m_min = 0.0f;
    float m_max = 1.0f;
    Ref<Image> m_image;
    Ref<RectTransform> m_fill;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    TweenHandle m_tween;
    UiEvent<float> m_onValueChanged;
};

}  // namespace engine::ui
