#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/SceneLoader.h"

// Moves straight on to another scene: when it starts, it loads its scene loader's scene singly
// (the loader on the same object when none is set; nothing without one).
class CSceneManager : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::SceneLoader> mySceneLoader;

    void Start() override;
};
