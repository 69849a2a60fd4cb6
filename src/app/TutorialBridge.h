#pragma once

#include "engine/scene/Behaviour.h"

// What "TutorialScene" does while the game has no scripted first run: when it starts, it marks
// the tutorial as done and leaves the town road as the tutorial would (the first plot cleared and
// the first construction site open), in one store transaction so a kill keeps both or neither;
// then the scene's CSceneManager moves on to the lobby. A road already begun is left as it is.
class TutorialBridge : public engine::Behaviour {
  public:
    // The tutorial progress count that means "done".
    static constexpr int kTutorialDone = 36;

    void Awake() override;
    // Marks the tutorial done and opens the road (see above).
    static void CompleteTutorial();
};
