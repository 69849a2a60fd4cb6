#pragma once

#include "engine/scene/Behaviour.h"

// Translates a popup that needs nothing but translation, when it starts.
class PopLanguageManager : public engine::Behaviour {
  public:
    void Start() override;
};
