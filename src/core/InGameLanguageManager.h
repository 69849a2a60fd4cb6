#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

// Translates the puzzle scene's labels when it starts: every label under its own object,
// inactive ones included.
class InGameLanguageManager : public engine::Behaviour {
  public:
    // The labels it translated.
    std::vector<engine::Ref<engine::ui::Text>> textList;

    void Start() override;
};
