#pragma once

#include "engine/scene/Behaviour.h"

// The quit popup's action: its button ends the application. Translates the popup when it starts.
class ApplicationQuitManager : public engine::Behaviour {
  public:
    void Start() override;
    // Ends the application as a quit does (every behaviour's quit callback runs first).
    void QuitGameButton();
};
