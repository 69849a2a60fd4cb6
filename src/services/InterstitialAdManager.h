#pragma once

#include "engine/scene/Behaviour.h"

// Full-screen interstitials at two moments of the lobby flow (every second lobby menu press,
// closing "Popup - New_Building"). A component kept across scene loads
// (CSingletonMono<InterstitialAdManager>); the SDK holds the loaded advertisement. After a show
// the next one is loaded by the next attempt: there is no retry timer and no wait.
class InterstitialAdManager : public engine::Behaviour {
  public:
    void Awake() override;

    // Logs only.
    static void InitInterstitialAd();
    // Asks the SDK to load an interstitial.
    static void LoadInterstitial();
    // Shows the ready interstitial; with none ready asks for a load instead, so a later call
    // can show it.
    static void ShowInterstitial();
};
