/*
 * Keeps colour keys in time order and blends linearly between the two around the asked time; the
 * search in Evaluate relies on that order.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

void Gradient::SetKeys(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    m_keys = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    if (m_keys.empty()) return {};
    if (t <= m_keys.front().time) return m_keys.front().color;
    if (t >= m_keys.back().time) return m_keys.back().color;
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        if (t <= m_keys[i].time) {
            const Key& a = m_keys[i - 1];
            const Key& b = m_keys[i];
            const float span = b.time - a.time;
            // Between keys at 0.2 and 0.6, t = 0.3 blends by 0.1 / 0.4 = 0.25.
            return Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    // Reached when t is NaN, since the comparisons above are then false.
    return m_keys.back().color;
}

}  // namespace engine
