#pragma once

#include "engine/scene/Behaviour.h"

// A small component on buttons whose listeners play a sound through the sound manager.
class SoundEffectManager : public engine::Behaviour {
  public:
    // Plays `normalClick`; nothing once this object is on its way out.
    void PlayNormalSoundEffect();
    // Plays `get_reward_02` (gold collected on a building); nothing once the object is going.
    void PlayGetGoldOnBuildingEffect();
};
