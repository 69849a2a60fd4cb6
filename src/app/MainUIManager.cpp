/*
 * Drives the lobby's frame: it switches wired objects on and off and passes presses on to
 * analytics, popups, ads, the leaderboard and scene loading. The overlay methods go through
 * SetPlayButtonActive, so the overlay and the play button change as a pair. Each wired reference
 * is tested before use, so a lobby built without one skips that part and the rest still works.
 */
#include "app/MainUIManager.h"

#include "app/SceneLoadingManager.h"
#include "app/SettingStatusManager.h"
#include "core/CDefine.h"
#include "core/CSingletonMono.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/UiView.h"
#include "services/AnalyticsManager.h"
#include "services/GameServiceManager.h"
#include "services/InterstitialAdManager.h"

namespace {

constexpr int kSelectionVibration = 7;

void Vibrate() {
    // With no settings manager the vibration is skipped and the caller's action goes on.
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance())
        sound->VibrateExecution(kSelectionVibration);
}

}  // namespace

void MainUIManager::Start() {
    if (!StatisticsData::IsPlayingTutorial() && MainSceneGraphManager)
        MainSceneGraphManager->SetActive(true);
    // A progress count of 0 leaves the overlay and the play button as the lobby was built; from 1
    // on the overlay goes off and the button starts pulsing.
    if (StatisticsData::GetTutorialProgressCount() > 0) TurnOffMainSceneOverlay();
    if (leaderBoardButtonImage && !aosRankButtonImage.empty())
        leaderBoardButtonImage->SetSprite(aosRankButtonImage);
}

void MainUIManager::ShowPopup(const std::string& name) {
    AnalyticsManager::Log("MainUI_ShowPopup", "ShowPopup", name);
    engine::ui::PopupManager::ShowPopup(name, false);
}

void MainUIManager::CoShowPopup(const std::string& name, float delay) {
    // The name is captured by value, since the caller's string may be gone by the time the delay
    // ends.
    Invoke([this, name] { ShowPopup(name); }, delay);
}

int MainUIManager::GetPopupCount() const {
    return engine::ui::PopupManager::QueueCount();
}

int MainUIManager::GetMainPopupCanvasChildCount() const {
    return mainPopupCanvas ? mainPopupCanvas->ChildCount() : 0;
}

bool MainUIManager::GetMainSceneOverlayStatus() const {
    // Tests the whole parent chain: an overlay switched on under an inactive parent counts as off.
    return mainSceneOverlayObj && mainSceneOverlayObj->ActiveInHierarchy();
}

void MainUIManager::TurnOnMainSceneOverlay() {
    SetPlayButtonActive(false);
    if (mainSceneOverlayObj) mainSceneOverlayObj->SetActive(true);
}

void MainUIManager::TurnOffMainSceneOverlay() {
    SetPlayButtonActive(true);
    if (mainSceneOverlayObj) mainSceneOverlayObj->SetActive(false);
}

void MainUIManager::SetPlayButtonActive(bool active) {
    if (playButton) playButton->SetInteractable(active);
    // The button and its view are wired separately, so without a view taps are still switched and
    // only the animation is left out.
    if (!playButtonView) return;
    if (active) {
        playButtonView->StartLoopAnimation();
    } else {
        playButtonView->StopLoopAnimation();
    }
}

void MainUIManager::ShowTopItemGroup() {
    if (!topItemGroup) return;
    // The object is activated before its view is told to show; HideTopItemGroup works through the
    // view alone and does not deactivate the object itself.
    topItemGroup->SetActive(true);
    if (auto* view = topItemGroup->GetComponent<engine::ui::UiView>()) view->Show();
}

void MainUIManager::HideTopItemGroup(float delay) {
    if (!topItemGroup) return;
    if (auto* view = topItemGroup->GetComponent<engine::ui::UiView>()) view->HideAfter(delay);
}

void MainUIManager::ShowMenuUI() {
    if (MainSceneGraphManager && !MainSceneGraphManager->ActiveSelf())
        MainSceneGraphManager->SetActive(true);
}

void MainUIManager::ShowLeaderboard() {
    Vibrate();
    AnalyticsManager::Log("ShowLeaderboard_Main", "Main", 0);
    GameServiceManager::ShowLeaderboard();
}

void MainUIManager::AddMenuButtonClickedCount(const std::string& buttonName) {
    AnalyticsManager::Log("MenuButton_" + buttonName, buttonName, "clicked");
    ++i_menuClickedCount;
    // The count is raised first, so presses 2, 4 and 6 ask for the ad and the very first one does
    // not.
    if (i_menuClickedCount % 2 == 0) InterstitialAdManager::ShowInterstitial();
}

void MainUIManager::Play2048Game() {
    AnalyticsManager::Log("play2048", "Start", 0);
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) return;
    if (scenes->HasScene(kLoadingSceneName)) {
        // Once: a second press (or the resume) while the screen comes or shows does nothing.
        SceneLoadingManager::ShowLoadingScreen();
    } else if (!scenes->IsLoaded(CDefine::InGameSceneName)) {
        // Additive keeps the lobby loaded underneath, and the IsLoaded test keeps a press from
        // stacking a second puzzle on one already there.
        scenes->LoadScene(CDefine::InGameSceneName, engine::LoadSceneMode::Additive);
    }
}

void MainUIManager::ExcuteVibration() {
    Vibrate();
}

void MainUIManager::ResponseShowVideoAdForMainScene() {
    StatisticsData::AddWatchedVideoAdsInLobby();
    ShowPopup("Popup - GetReward");
}
