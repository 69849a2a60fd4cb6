/*
 * Signs the player in and opens the leaderboard; OnLogin and ShowLeaderboard both activate the
 * plugin before they ask about the player. OnLogin obeys the sign-in result remembered in
 * StatisticsData, while ShowLeaderboard ignores it, so a successful press can undo an earlier
 * cancellation. The sign-in callbacks capture nothing and so do not depend on a component still
 * existing.
 */
#include "services/GameServiceManager.h"

#include <string>

#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"
#include "platform/GameServiceSdk.h"

namespace {

void OpenLeaderboard() {
    // Stored even when the player was already signed in, so a 0 left by an earlier failure is
    // replaced and OnLogin works again.
    StatisticsData::SetGameServiceLoginSucceed();
    platform::GameService().SetPopupsAtTop();
    platform::GameService().ShowLeaderboard(CDefine::LEADERBOARD_ID);
}

}  // namespace

void GameServiceManager::Awake() {
    GetGameObject().DontDestroyOnLoad();
    InitializeSocialLogin();
}

void GameServiceManager::InitializeSocialLogin() {
    // The flag is static, so a static call that comes before Awake, or a second component, does
    // not activate the plugin twice.
    if (isInitialized) return;
    platform::GameService().Activate();
    isInitialized = true;
}

bool GameServiceManager::IsSociallocalUserauthenticated() {
    return platform::GameService().IsAuthenticated();
}

void GameServiceManager::OnLogin() {
    if (!StatisticsData::GetGameServiceLoginResult()) return;
    InitializeSocialLogin();
    if (IsSociallocalUserauthenticated()) return;
    platform::GameService().Authenticate([](bool success, const std::string& message) {
        if (success) {
            platform::GameService().SetPopupsAtTop();
            StatisticsData::SetGameServiceLoginSucceed();
        } else if (message == "User Canceled") {
            StatisticsData::SetGameServiceLoginFailed();
        } else {
            engine::log::Info("sign-in failed: {}", message);
        }
    });
}

void GameServiceManager::ShowLeaderboard() {
    InitializeSocialLogin();
    if (IsSociallocalUserauthenticated()) {
        OpenLeaderboard();
        return;
    }
    platform::GameService().Authenticate([](bool success, const std::string& message) {
        if (success) {
            OpenLeaderboard();
        } else {
            engine::log::Info("sign-in for the leaderboard failed: {}", message);
            // Stricter than OnLogin: a failure of any kind here, not just a cancellation, makes
            // the next OnLogin return at once.
            StatisticsData::SetGameServiceLoginFailed();
        }
    });
}
