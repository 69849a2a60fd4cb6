#include "services/SocialSdkStarter.h"

#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "platform/SocialSdk.h"

namespace {

// The time scale found when the SDK covered the game; negative while the game is not covered.
float g_scaleBeforeCover = -1.0f;

void InitCallback() {
    if (platform::Social().IsInitialized()) {
        platform::Social().ActivateApp();
    } else {
        engine::log::Info("failed to initialize the social SDK");
    }
}

}  // namespace

void SocialSdkStarter::InitSocialSdk() {
    platform::SocialSdk& sdk = platform::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Init(InitCallback, OnHideUnity);
}

void SocialSdkStarter::OnHideUnity(bool shown) {
    if (!shown) {
        // A second cover while covered keeps the first scale found.
        if (g_scaleBeforeCover < 0.0f) g_scaleBeforeCover = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    } else if (g_scaleBeforeCover >= 0.0f) {
        engine::Time::SetTimeScale(g_scaleBeforeCover);
        g_scaleBeforeCover = -1.0f;
    }
}

void SocialSdkStarter::ResetForTests() {
    g_scaleBeforeCover = -1.0f;
}
