#pragma once

#include <string>

namespace platform {

// The advertising mediation SDK's banner and interstitial side, as the game sees it. Calls are
// made on the main thread and answered there.
class AdsSdk {
  public:
    virtual ~AdsSdk() = default;

    // Starts the SDK with the application key; loads asked for before this wait for it.
    virtual void Init(const std::string& appKey) = 0;
    virtual bool IsInitialized() const = 0;

    // Loads a banner of the standard size and shows it at the top of the screen for the run.
    virtual void LoadBanner() = 0;
    // A banner is on screen.
    virtual bool IsBannerShown() const = 0;

    // Asks for an interstitial to be loaded (nothing when one is ready or loading already).
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Shows the ready interstitial full screen (nothing when none is ready). It stays until the
    // player closes it.
    virtual void ShowInterstitial() = 0;
    virtual bool IsInterstitialShowing() const = 0;
};

// The SDK the game talks to: the installed one, or the desktop stand-in by default.
AdsSdk& Ads();
// Installs an SDK (owned by the caller, kept alive while installed); null restores the default.
void InstallAds(AdsSdk* sdk);

}  // namespace platform
