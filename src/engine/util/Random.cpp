#include "engine/util/Random.h"

#include <limits>

// Design notes. Draws are made from the raw 64-bit output with our own mappings instead of the
// standard distributions, whose results differ between standard libraries: a seed then repeats
// the same run on every platform the game is built for.
namespace engine {
namespace {

// Float draws come in 2^24 + 1 equal steps from 0 to 1 inclusive, so both ends are reachable
// and every step is exact in a float.
constexpr std::uint64_t kFloatSteps = std::uint64_t{1} << 24;

struct State {
    std::mt19937_64 engine;
    bool seeded = false;
};

State& TheState() {
    static State state;
    return state;
}

std::mt19937_64& Engine() {
    State& state = TheState();
    if (!state.seeded) {
        std::random_device device;
        const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        state.engine.seed(seed);
        state.seeded = true;
    }
    return state.engine;
}

// A uniform draw in [0, bound) without modulo bias; bound > 0.
std::uint64_t Below(std::uint64_t bound) {
    std::mt19937_64& engine = Engine();
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    // The largest multiple of bound minus one: draws above it would favour the low values.
    const std::uint64_t limit = max - (max % bound + 1) % bound;
    std::uint64_t draw = engine();
    while (draw > limit)
        draw = engine();
    return draw % bound;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    State& state = TheState();
    state.engine.seed(seed);
    state.seeded = true;
}

float Random::Range(float min, float max) {
    const double u = static_cast<double>(Below(kFloatSteps + 1)) / static_cast<double>(kFloatSteps);
    // Blending from both ends makes u = 0 give exactly min and u = 1 exactly max.
    const double value = (1.0 - u) * min + u * max;
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    float result = static_cast<float>(value);
    if (result < lo) result = lo;
    if (result > hi) result = hi;
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
