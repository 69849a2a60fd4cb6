#pragma once

#include "engine/scene/Behaviour.h"

// Starts the social SDK only to report that the app was opened. While the SDK's own screen
// covers the game, game time stands still; when it goes, the time scale it found comes back (a
// pause the game was holding, such as a popup's, is kept).
class SocialSdkStarter : public engine::Behaviour {
  public:
    // Called once by the start scene.
    static void InitSocialSdk();

    // The SDK covered (shown == false) or uncovered the game.
    static void OnHideUnity(bool shown);
    // Forgets a cover in progress (tests).
    static void ResetForTests();
};
