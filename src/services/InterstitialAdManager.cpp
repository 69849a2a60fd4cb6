/*
 * Loads and shows full-screen advertisements through the SDK, asking it for readiness at each show
 * instead of keeping a flag.
 */
#include "services/InterstitialAdManager.h"

#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"
#include "platform/AdsSdk.h"

void InterstitialAdManager::Awake() {
    GetGameObject().DontDestroyOnLoad();
}

void InterstitialAdManager::InitInterstitialAd() {
    engine::log::Info("interstitial ads set up");
}

void InterstitialAdManager::LoadInterstitial() {
    platform::Ads().LoadInterstitial();
}

void InterstitialAdManager::ShowInterstitial() {
    platform::AdsSdk& sdk = platform::Ads();
    // A show is not followed by a load here, so of three calls in a row the first may show, the
    // second only loads, and the third can show once that load has finished.
    if (sdk.IsInterstitialReady()) {
        sdk.ShowInterstitial();
    } else {
        engine::log::Info("no interstitial ready; loading one");
        sdk.LoadInterstitial();
    }
}
