#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

// Translates the puzzle scene's labels when it starts: every label under its own object,
// inactive ones included. The scene's HUD canvas carries it.
class InGameLanguageManager : public engine::Behaviour {
  public:
    // The labels it translated.
    std::vector<engine::Ref<engine::ui::Text>> textList;

    // Makes sure the language table is loaded and the language chosen (both happen once per
    // run; whichever screen comes first does it), before any label of the scene is translated.
    void Awake() override;
    void Start() override;
};
