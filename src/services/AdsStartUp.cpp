/*
 * Brings the advertising SDK up and requests the first banner and interstitial, with each
 * manager's set-up ahead of its load.
 */
#include "services/AdsStartUp.h"

#include "core/CDefine.h"
#include "platform/AdsSdk.h"
#include "services/BannerAdManager.h"
#include "services/InterstitialAdManager.h"

namespace ads_startup {

void InitMobileAds() {
    platform::AdsSdk& sdk = platform::Ads();
    // The SDK's own flag is the guard, so no second flag has to be kept in step with it.
    if (sdk.IsInitialized()) return;
    sdk.Init(CDefine::AOS_APP_KEY);
    BannerAdManager::InitBannerAd();
    InterstitialAdManager::InitInterstitialAd();
    BannerAdManager::LoadBannerAD();
    InterstitialAdManager::LoadInterstitial();
}

}  // namespace ads_startup
