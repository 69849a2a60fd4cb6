#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/util/Lifetime.h"
#include "engine/util/Math.h"

#include <string>

// What the balance and item counters on screen share: the tenth-of-a-second refresh, the icon
// bounce when something arrives, and the spark effect at a counter. Static helpers, so the
// timing and the bounce are tested on their own.
class DisplayRefresh {
  public:
    DisplayRefresh() = delete;

    // Seconds between two refreshes of a counter.
    static constexpr float kInterval = 0.1f;
    // The shake of a bouncing icon (x and y only: icons are flat, their z scale stays).
    static constexpr float kBounceDuration = 0.5f;
    static constexpr float kBounceStrength = 0.2f;
    static constexpr int kBounceVibrato = 10;
    static constexpr float kBounceRandomness = 90.0f;

    // Adds a frame's time to f_elapsed; once it reaches kInterval keeps only the remainder
    // (modulo kInterval) and returns true: the counter is due for a refresh.
    static bool Tick(float& f_elapsed, float deltaTime);

    // Bounces an icon: a bounce still playing in `sequence` is cut short (the icon back at scale
    // 1), then a new sequence (stored in `sequence`, linked to `owner`) shakes the icon's scale
    // for kBounceDuration and sets it to 1 on both axes at the end. Nothing happens when no
    // engine runs (logged).
    static void BounceIcon(engine::Transform& icon, engine::Sequence& sequence,
                           const engine::Lifetime::Watch& owner);

    // Makes one copy of the effect template at a world position, unrotated, in the active scene;
    // the copy is owned by that scene. Nothing for an empty or unknown name (logged).
    static void ShowStars(const std::string& effectTemplate, engine::Vec3 targetPos);
};
