#pragma once

#include "engine/scene/Behaviour.h"

// The banner at the top of the screen, requested once at start-up and kept for the whole run.
// A component kept across scene loads (CSingletonMono<BannerAdManager>); the SDK holds the
// banner, so the calls are static.
class BannerAdManager : public engine::Behaviour {
  public:
    void Awake() override;

    // Logs only.
    static void InitBannerAd();
    // Asks the SDK to load a banner of its standard size and show it at the top.
    static void LoadBannerAD();
};
