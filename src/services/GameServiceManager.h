#pragma once

#include "engine/scene/Behaviour.h"

// Sign-in to the platform's game service and its leaderboard screen. A component kept across
// scene loads; everything but its creation step is static. The sign-in memory
// (StatisticsData::GameServiceLoginBool) decides whether the start signs in by itself: a player
// who cancelled a sign-in is not asked again until a leaderboard button is pressed.
class GameServiceManager : public engine::Behaviour {
  public:
    // True once the plugin has been set up in this run.
    static inline bool isInitialized = false;

    // Marks the object to survive scene loads and sets the plugin up.
    void Awake() override;

    // Sets the plugin up, once per run.
    static void InitializeSocialLogin();
    static bool IsSociallocalUserauthenticated();
    // Automatic sign-in at start: skipped after a cancellation; success stores 1, "User
    // Canceled" stores 0, any other failure changes nothing (the next start tries again).
    static void OnLogin();
    // Shows the leaderboard of CDefine::LEADERBOARD_ID, signing in first when needed (success
    // stores 1 and opens it, any failure stores 0).
    static void ShowLeaderboard();
    // Forgets the run's set-up (a new run in the same process: tests).
    static void ResetForTests() { isInitialized = false; }
};
