#pragma once

#include <vector>

#include "engine/util/Math.h"

namespace engine {

// Colour and alpha along a 0..1 parameter (a trail's length, a particle's life): keys sorted by
// time, linear between them, the end keys held outside.
class Gradient {
  public:
    struct Key {
        float time;
        Color color;
    };

    Gradient() = default;
    // A two-key gradient from `start` at 0 to `end` at 1.
    Gradient(Color start, Color end) : m_keys{{0.0f, start}, {1.0f, end}} {}
    // Replaces the keys (sorted here; empty means plain white).
    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& Keys() const { return m_keys; }
    Color Evaluate(float t) const;

  private:
    std::vector<Key> m_keys{{0.0f, Color{}}, {1.0f, Color{}}};
};

}  // namespace engine
