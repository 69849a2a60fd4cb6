#pragma once

#include "engine/scene/Behaviour.h"

// On pooled particle effects (the before-merge effects and "MergeEffect"): plays the effect and
// returns it to the pool shortly after it ends.
class InGameEffectManager : public engine::Behaviour {
  public:
    // Extra seconds before an effect returns, so its last particles finish.
    static constexpr float kReturnMargin = 0.2f;

    // Plays the object's particle systems; particlePlayDuration + 0.2 s later the object
    // returns to the pool. A second call restarts that wait.
    void PlayMergeEffect(float particlePlayDuration);
    // Returns the object to the pool.
    void InactiveObjectInPool();
};
