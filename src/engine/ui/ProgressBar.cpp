/*
 * Keeps a value inside a range and shows it as a filled image, a stretched rect or both. Jumps,
 * animated steps and range changes all go through SetValue, which clamps, redraws and then tells
 * listeners if the value changed.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ProgressBar::SetValue(float value) {
    const float v = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (v == m_value) {
        // The same value can be a new fraction after SetRange: 5 is half of 0..10 but a quarter of
        // 0..20.
        Refresh();
        return;
    }
    m_value = v;
    Refresh();
    m_onValueChanged.Invoke(v);
}

void ProgressBar::AnimateTo(float value, float seconds, Ease ease) {
    m_tween.Kill();
    TweenManager* tm = TweenManager::Current();
    if (!tm || seconds <= 0.0f) {
        SetValue(value);
        return;
    }
    // Clamped up front so the run lasts its full time; aiming at 150 in 0..100 would reach the end
    // early.
    const float target = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    m_tween =
        tm->To<float>([this] { return m_value; }, [this](float v) { SetValue(v); }, target, seconds)
            .SetEase(ease)
            .SetUpdate(UpdateType::Unscaled)
            .SetLink(Watch());
}

void ProgressBar::SetRange(float min, float max) {
    m_min = min;
    m_max = max;
    SetValue(m_value);
}

float ProgressBar::Normalized() const {
    // Equal bounds would divide by zero, so they give 0. Reversed bounds work: 4 in 10..0 gives
    // 0.6.
    return m_max == m_min ? 0.0f : std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void ProgressBar::SetFillImage(Image* image) {
    m_image = image;
    if (image && image->Type() != ImageType::Filled) image->SetType(ImageType::Filled);
    Refresh();
}

void ProgressBar::SetFillRect(RectTransform* fill, SliderDirection direction) {
    m_fill = fill;
    m_direction = direction;
    Refresh();
}

void ProgressBar::Refresh() {
    const float t = Normalized();
    if (Image* image = m_image.Get()) image->SetFillAmount(t);
    if (RectTransform* fill = m_fill.Get()) PlaceAlong(*fill, m_direction, 0.0f, t);
}

}  // namespace engine::ui
