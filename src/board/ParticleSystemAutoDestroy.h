#pragma once

#include "engine/scene/Behaviour.h"

// On a one-off particle object that is not pooled: destroys the object once its particle system
// has played (main duration plus the longest start lifetime, in game seconds).
class ParticleSystemAutoDestroy : public engine::Behaviour {
  public:
    // Schedules the destruction when the object has a particle system; otherwise nothing.
    void Start() override;
};
