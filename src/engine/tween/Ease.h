#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The shape of a tween's progress over time (or of a whole sequence's timeline). Every ease maps
// 0 to 0 and 1 to 1; the Back, Elastic and Bounce ones leave [0, 1] on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
    // Set by SetEase(EaseCurve): the curve decides.
    Custom,
};

// The eased progress for a linear progress t in [0, 1] (t is clamped). Custom reads as Linear.
// Computed in double so timelines that place callbacks by eased position stay exact.
double EvaluateEase(Ease ease, double t);

// One key of a custom ease curve: at progress `time` the eased progress is `value`.
struct EaseKey {
    float time = 0.0f;
    float value = 0.0f;
};

// A custom ease: either a function of the progress or keys joined by straight lines. Cheap to
// copy (the shape is shared). A default-constructed curve is linear.
class EaseCurve {
  public:
    EaseCurve() = default;
    // A curve given by a function from progress [0, 1] to eased progress.
    static EaseCurve FromFunction(std::function<float(float)> curve);
    // A curve through keys (any order; sorted here), linear between keys and flat before the
    // first and after the last key. No keys reads as linear.
    static EaseCurve FromKeys(std::vector<EaseKey> keys);

    // The eased progress at t (t clamped to [0, 1]).
    double Evaluate(double t) const;

  private:
    struct Shape;
    std::shared_ptr<const Shape> m_shape;
};

}  // namespace engine
