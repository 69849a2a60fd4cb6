#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

// On a pooled hit effect with a particle system on the same object: when the system has fully
// stopped, the object returns to the pool.
class DisappearEffect : public engine::Behaviour, public engine::ParticleSystemStoppedListener {
  public:
    // Asks the particle system to tell this component when it stops.
    void Start() override;
    // The system stopped: back to the pool.
    void OnParticleSystemStopped() override;
};
