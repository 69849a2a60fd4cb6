/*
 * Passes the banner request on to the ads SDK and keeps its own object across scene loads, holding
 * no banner state itself.
 */
#include "services/BannerAdManager.h"

#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"
#include "platform/AdsSdk.h"

void BannerAdManager::Awake() {
    GetGameObject().DontDestroyOnLoad();
}

void BannerAdManager::InitBannerAd() {
    engine::log::Info("banner ads set up");
}

void BannerAdManager::LoadBannerAD() {
    platform::Ads().LoadBanner();
}
