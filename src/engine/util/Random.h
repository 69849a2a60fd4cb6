#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of the game. Seed it and every draw of a run repeats, on every
// platform. Unseeded, it takes a seed from the system at its first draw. Main thread only.
class Random {
  public:
    // Restarts the sequence of draws from a seed.
    static void Seed(std::uint64_t seed);
    // A float in [min, max]: both ends included (between them when min > max).
    static float Range(float min, float max);
    // An int in [min, max): the upper end excluded; returns min when max <= min.
    static int Range(int min, int max);
    // A float in [0, 1].
    static float Value();
};

}  // namespace engine
