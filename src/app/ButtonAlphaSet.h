#pragma once

#include "engine/scene/Behaviour.h"

// Makes its button's image ignore touches where the picture is nearly transparent (alpha below
// 0.1), so round buttons take taps only on the round part.
class ButtonAlphaSet : public engine::Behaviour {
  public:
    static constexpr float kAlphaThreshold = 0.1f;
    void Awake() override;
};
