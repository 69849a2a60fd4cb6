#pragma once

#include "engine/scene/Behaviour.h"

// The frame of buttons around the town in the lobby ("MainScene"): balances and items at the top,
// the side menus, the play button at the bottom. One per lobby, reached through
// CSingletonMono<MainUIManager>.
class MainUIManager : public engine::Behaviour {
  public:
    // The loading screen between the lobby and the puzzle.
    static constexpr const char* kLoadingSceneName = "GuideLoadingScene";

    // The play button's action (also the answer to "Continue2048Game"): logs "play2048" and loads
    // the loading screen on top of the lobby, which then loads the puzzle. A build without the
    // loading screen loads the puzzle straight on top of the lobby.
    void Play2048Game();
};
