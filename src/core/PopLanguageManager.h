#pragma once

#include "engine/scene/Behaviour.h"

// Translates a popup when it starts: every label under its own object, inactive ones included.
// Every popup of the puzzle carries one on its root.
class PopLanguageManager : public engine::Behaviour {
  public:
    // Makes sure the language table is loaded and the language chosen (once per run).
    void Awake() override;
    void Start() override;
};
