#pragma once

#include "engine/util/Math.h"

// The inks of the quest road's screens (the list and its popups), matching the lobby's cards.
namespace scenes::quest_inks {

inline constexpr engine::Color kTitle{0.20f, 0.27f, 0.42f, 1.0f};
inline constexpr engine::Color kBody{0.36f, 0.42f, 0.55f, 1.0f};
inline constexpr engine::Color kRuby{0.85f, 0.16f, 0.33f, 1.0f};

}  // namespace scenes::quest_inks
