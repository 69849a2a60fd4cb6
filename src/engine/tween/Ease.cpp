/*
 * Maps linear progress to eased progress, either with a formula picked by enum value or with a
 * custom curve. A curve points to a constant shape that holds a function or sorted keys, so copies
 * share it, and a null pointer means linear. Both evaluators clamp their input to [0, 1] first.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // the usual overshoot of the Back eases (about 10 %)

// Four parabolas that meet at height 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the
// second, shifted by 1.5/2.75, gives 0.25 + 0.75 = 1. The added constants are the low points
// between bounces.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

}  // namespace

double EvaluateEase(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The Out forms mirror the In forms through u: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    const double u = 1.0 - t;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0 - u * u;
        case Ease::InOutQuad:
            return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0 - u * u * u * u;
        case Ease::InOutQuart:
            return t < 0.5 ? 8.0 * t * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
        case Ease::InBack:
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0 + (kBack + 1.0) * std::pow(t - 1.0, 3.0) + kBack * std::pow(t - 1.0, 2.0);
        case Ease::OutElastic:
            if (t <= 0.0) return 0.0;
            // The formula alone ends at about 1.0005, so the end value is returned exactly.
            if (t >= 1.0) return 1.0;
            return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

// Holds either a callable function or at least one key. Evaluate relies on this when it calls
// front() and back() without a check, which is why both factories leave the shape null for empty
// input.
struct EaseCurve::Shape {
    std::function<float(float)> function;
    std::vector<EaseKey> keys;
};

EaseCurve EaseCurve::FromFunction(std::function<float(float)> curve) {
    EaseCurve result;
    if (curve) result.m_shape = std::make_shared<const Shape>(Shape{std::move(curve), {}});
    return result;
}

EaseCurve EaseCurve::FromKeys(std::vector<EaseKey> keys) {
    EaseCurve result;
    if (keys.empty()) return result;
    // Stable, so keys with equal times keep their given order and form a jump: with values 0.2
    // then 0.8 at time 0.5, the curve climbs towards 0.2 and reads 0.8 from 0.5 on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
    result.m_shape = std::make_shared<const Shape>(Shape{nullptr, std::move(keys)});
    return result;
}

double EaseCurve::Evaluate(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (!m_shape) return t;
    if (m_shape->function) return m_shape->function(static_cast<float>(t));
    const std::vector<EaseKey>& keys = m_shape->keys;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // With t strictly between the first and last key times, next is neither begin() nor end(), so
    // both neighbours exist. Keys (0, 0) and (0.5, 0.8) give 0.4 at t = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](double v, const EaseKey& k) { return v < k.time; });
    const EaseKey& b = *next;
    const EaseKey& a = *(next - 1);
    const double span = static_cast<double>(b.time) - a.time;
    if (span <= 0.0) return b.value;
    return a.value + (static_cast<double>(b.value) - a.value) * ((t - a.time) / span);
}

}  // namespace engine
