/*
 * Returns the services' process-wide state to its starting values so that one test cannot
 * influence the next. Analytics goes first, and its reset waits for pending SDK work before the
 * rest is cleared.
 */
#include "services/ServicesStatics.h"

#include "platform/DesktopAdsSdk.h"
#include "platform/DesktopGameServiceSdk.h"
#include "platform/Links.h"
#include "platform/SocialSdk.h"
#include "services/AnalyticsManager.h"
#include "services/GameServiceManager.h"
#include "services/SocialSdkStarter.h"
#include "services/VersionManager.h"

void ResetServicesStatics() {
    AnalyticsManager::ResetForTests();
    VersionManager::currentVersionString.clear();
    VersionManager::remoteVersionString.clear();
    GameServiceManager::ResetForTests();
    SocialSdkStarter::ResetForTests();
    platform::InstallAds(nullptr);
    platform::InstallGameService(nullptr);
    platform::InstallSocial(nullptr);
    platform::DesktopAds().Reset();
    platform::DesktopGameService().Reset();
    platform::DesktopSocial().Reset();
    platform::Links::Reset();
}
