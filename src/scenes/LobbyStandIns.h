#pragma once

namespace engine {
class Scene;
}

// What the desktop build shows in place of the outside services' own screens and of the lobby
// screens whose features come later: the ad banner strip and the full-screen interstitial, the
// game service's local leaderboard, and the timed-reward and daily-mission stand-ins.
namespace scenes::lobby {

inline constexpr const char* kTimeAdsStandInPopup = "Popup - MainTimeAds";
inline constexpr const char* kTodayMissionStandInPopup = "Popup - TodayMission";
inline constexpr const char* kLeaderboardPopup = "Popup - LeaderBoard";
// Seconds an interstitial counts down before its close button appears.
inline constexpr float kInterstitialSeconds = 3.0f;

// Registers the stand-in popups and the leaderboard screen.
void RegisterLobbyPopups();
// Creates, once per run, the screen kept across scene loads that draws the banner and the
// interstitial and opens the leaderboard when the game service is asked to.
void EnsurePlatformScreens(engine::Scene& scene);

}  // namespace scenes::lobby
