/*
 * Runs the head-up display around the puzzle board. Awake finds the controller and binds two
 * drawers to the drawer counter, Start clears state that outlives the scene, and Update then
 * derives the item buttons' state from the drawers, the moving bricks and the brick count. A full
 * board enters through GameOverCheckerTriggered, which offers a continue or tells the controller
 * to end the game. Restarting and leaving both reset the continue and end a running game before
 * the scene is unloaded here. Popups go through the popup manager, while a list of names decides
 * how long the dimming overlay stays.
 */
#include "ingame_ui/InGameUIManager.h"

#include <algorithm>

#include "app/SettingStatusManager.h"
#include "board/CameraShake.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/GameEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiView.h"
#include "engine/util/Log.h"
#include "ingame_ui/InGamePopupManager.h"
#include "meta/SkinDataManager.h"
#include "meta/TodayMissionData.h"
#include "services/AnalyticsManager.h"
#include "services/GameServiceManager.h"

namespace ui = engine::ui;

namespace {

// The selection vibration every HUD press gives.
constexpr int kSelectionVibration = 7;
// The delay between a retry press and the reload of the puzzle.
constexpr float kRestartDelay = 0.2f;

void Vibrate(int code) {
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
        sound->VibrateExecution(code);
    }
}

}  // namespace

// ---- Lifecycle ----

void InGameUIManager::Awake() {
    if (!m_CameraShake) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            m_CameraShake = camera->GetComponent<CameraShake>();
        }
    }
    // References set by the scene win; the search runs only for an empty field, and Controller()
    // repeats it later if nothing was found here.
    if (!inGameManager) inGameManager = engine::FindObjectOfType<InGameManager>();
    BindDrawer(menuDrawer.Get(), m_menuDrawerCounted);
    BindDrawer(gameResultDrawer.Get(), m_resultDrawerCounted);
}

void InGameUIManager::Start() {
    if (!animationController && PreviewUnlockButton) {
        animationController = PreviewUnlockButton->GetComponent<ui::UiView>();
    }
    // The counter is static, so a drawer still open when the last puzzle scene was unloaded would
    // leave it above 0, and Update would then keep the item buttons off in the new scene.
    i_drawerCounter = 0;
    ApplyBoardSkin();
    // The overlay object stays in the tree; it shows only when a popup or an item asks for it.
    if (popupOverlayView && m_overlayPopups.empty() && !m_overlayForItem) {
        popupOverlayView->Hide(true);
    }
    // The selection flags are static too. One left set by an earlier scene would make Update
    // return early in every frame.
    InitItemTouch();
    InitPreview();
    UpdatePlayTimer();
    // RestartInGame loads the puzzle additively, so it is made the active scene explicitly here.
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
        if (engine::Scene* puzzle = scenes->GetSceneByName(CDefine::InGameSceneName)) {
            scenes->SetActiveScene(*puzzle);
        }
    }
    if (leaderBoardButtonImage && aosRankButtonImage) {
        leaderBoardButtonImage->SetSprite(aosRankButtonImage);
    }
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

void InGameUIManager::Update() {
    // In the tutorial no button is touched per frame, so whatever TurnOffAllButtons or
    // TurnOnAButton set stays in force.
    if (StatisticsData::IsPlayingTutorial()) return;
    // With an item armed the gating must pause: the last loop below would switch all three item
    // buttons on again and undo a TurnOffAllButtons(itemType) within a frame.
    if (b_touchedSkipItemToUse || b_touchedMagicItemToUse || b_touchedHammerItemToUse) return;
    InGameManager* controller = Controller();
    if (!controller) return;
    if (i_drawerCounter != 0) {
        // While a drawer is open the items wait: the drawer's own buttons answer, nothing else.
        for (const auto& ref : ItemButtons) {
            if (ui::Button* button = ref.Get()) button->SetInteractable(false);
        }
        return;
    }
    // During a move only the flag drops. The buttons keep their own interactable state, so the
    // flag is what tells that presses are not accepted.
    if (controller->BricksMoving()) {
        buttonInteractable = false;
        return;
    }
    if (controller->GetBrickNumbers() < 1) {
        // Nothing to use an item on: the item buttons grey out (the other buttons keep their
        // state; only TurnOnAllButtons brings those back).
        for (const auto& ref : ItemButtons) {
            ui::Button* button = ref.Get();
            // Only a button that is still on is changed, so the tint and the switch are applied
            // once when the board empties, not in every frame.
            if (button && button->Interactable()) {
                button->SetDisabledColor(kItemDisabledTint);
                button->SetInteractable(false);
            }
        }
        return;
    }
    buttonInteractable = true;
    // This brings the item buttons back after a drawer closed or bricks returned. It does not
    // touch InGameButtons.
    for (const auto& ref : ItemButtons) {
        ui::Button* button = ref.Get();
        if (button && !button->Interactable()) button->SetInteractable(true);
    }
}

void InGameUIManager::OnApplicationPause(bool /*paused*/) {
    // The board's height goes to disk on every pause and resume: the app may never come back.
    if (InGameManager* controller = Controller()) controller->SaveBrickPosition();
}

void InGameUIManager::OnApplicationQuit() {
    if (InGameManager* controller = Controller()) controller->StopCoroutines();
}

// Looks the controller up again whenever the field is empty. The result can still be null, so
// callers test it before use.
InGameManager* InGameUIManager::Controller() {
    if (!inGameManager) inGameManager = engine::FindObjectOfType<InGameManager>();
    return inGameManager.Get();
}

void InGameUIManager::ApplyBoardSkin() {
    // With no image to dress, the skin data is not even loaded.
    if (OutsidePatternIamge.empty() && !BoardPatternImage) return;
    SkinDataManager::EnsureLoaded();
    if (!SkinDataManager::selectedBoardData) return;
    const engine::Color colour = SkinDataManager::GetSelectedBoardInGameSkinRGBValue();
    for (const auto& ref : OutsidePatternIamge) {
        if (ui::Image* image = ref.Get()) image->SetColor(colour);
    }
    if (BoardPatternImage) {
        if (SkinDataManager* skins = CSingletonMono<SkinDataManager>::newInstance()) {
            // The colour above is applied regardless of the sprite; a skin that yields no sprite
            // leaves the background image as it was.
            if (engine::SpritePtr sprite = skins->GetSelectedBoardInGameSkinData()) {
                BoardPatternImage->SetSprite(sprite);
            }
        }
    }
}

// ---- Popups ----

void InGameUIManager::ShowPopup(const std::string& name) {
    InGamePopupManager::ShowPopupAddToQueue(name);
}

void InGameUIManager::ShowPopupWithoutQueue(const std::string& name) {
    InGamePopupManager::ShowPopupWithoutQueue(name);
}

void InGameUIManager::ShowPopupWithOverlay(const std::string& name) {
    // Showing comes before tracking: ReleaseOverlayPopups drops a tracked name that is neither
    // visible nor queued, so a popup hiding in between could otherwise remove this one too early.
    ShowPopup(name);
    TrackOverlayPopup(name);
}

void InGameUIManager::TrackOverlayPopup(const std::string& name) {
    m_overlayPopups.push_back(name);
    // The listener is bound once, on first use, and serves every later popup. It ignores the name
    // it receives, because each hidden event rechecks the whole list.
    if (!m_overlayPopupListener) {
        m_overlayPopupListener = ui::PopupManager::OnPopupHidden().AddListener(
            [this](const std::string&) { ReleaseOverlayPopups(); }, GetLifetime().Observe());
    }
    ShowPopupOverlay();
}

// Example: "Popup - GameOver" is on screen and "Popup - ItemPurchase" waits in the queue, both
// tracked. When the first hides, only its name is erased and the overlay stays; when the second is
// gone as well, the list is empty and the overlay hides.
void InGameUIManager::ReleaseOverlayPopups() {
    // A popup shown with the overlay is done once it is neither on screen nor waiting in the
    // queue (a cleared queue drops waiting popups without a hidden event of their own).
    const std::vector<std::string> queue = ui::PopupManager::Queue();
    auto done = [&queue](const std::string& name) {
        return !ui::PopupManager::IsVisible(name) &&
               std::find(queue.begin(), queue.end(), name) == queue.end();
    };
    const auto before = m_overlayPopups.size();
    m_overlayPopups.erase(std::remove_if(m_overlayPopups.begin(), m_overlayPopups.end(), done),
                          m_overlayPopups.end());
    // The count from before matters: when nothing was tracked, the hiding of an unrelated popup
    // must not take away an overlay shown directly through ShowPopupOverlay. An overlay held by
    // the item drawer stays as well.
    if (before != 0 && m_overlayPopups.empty() && !m_overlayForItem) HidePopupOverlay();
}

void InGameUIManager::ShowPopupOverlay() {
    if (popupOverlayView) popupOverlayView->Show();
}

void InGameUIManager::HidePopupOverlay() {
    if (popupOverlayView) popupOverlayView->Hide();
}

void InGameUIManager::TurnOnOverlayRayCast() {
    if (!popupOverlayView) return;
    if (auto* image = popupOverlayView->GetComponentInChildren<ui::Image>(true)) {
        image->SetRaycastTarget(true);
    }
}

void InGameUIManager::TurnOffOverlayRayCast() {
    if (!popupOverlayView) return;
    if (auto* image = popupOverlayView->GetComponentInChildren<ui::Image>(true)) {
        image->SetRaycastTarget(false);
    }
}

// ---- Button gating ----

void InGameUIManager::SetItemButton(ui::Button* button, bool on) {
    if (!button) return;
    if (on) button->SetDisabledColor(kItemEnabledTint);
    button->SetInteractable(on);
}

void InGameUIManager::TurnOffAllButtons() {
    buttonInteractable = false;
    for (const auto& ref : InGameButtons) {
        if (ui::Button* button = ref.Get()) button->SetInteractable(false);
    }
    for (const auto& ref : ItemButtons) {
        if (ui::Button* button = ref.Get()) button->SetInteractable(false);
    }
}

void InGameUIManager::TurnOffAllButtons(e_ItemType itemType) {
    // The order matters: the first call clears buttonInteractable and the second sets it again.
    // Reversed, the chosen button would end up off. A kind without a button leaves every button
    // off but the flag true.
    TurnOffAllButtons();
    TurnOnAButton(itemType);
}

void InGameUIManager::TurnOnAllButtons() {
    buttonInteractable = true;
    for (const auto& ref : InGameButtons) {
        if (ui::Button* button = ref.Get()) button->SetInteractable(true);
    }
    for (const auto& ref : ItemButtons)
        SetItemButton(ref.Get(), true);
}

void InGameUIManager::TurnOnAButton(e_ItemType itemType) {
    buttonInteractable = true;
    SetItemButton(ItemButton(itemType), true);
}

ui::Button* InGameUIManager::ItemButton(e_ItemType kind) const {
    const int index = static_cast<int>(kind) - 1;
    // The range check turns a kind outside the three items into null, which SetItemButton ignores.
    // Magic, for example, has the value 2, giving index 1, the second button.
    if (index < 0 || index >= static_cast<int>(ItemButtons.size())) return nullptr;
    return ItemButtons[static_cast<size_t>(index)].Get();
}

// ---- Game flow ----

void InGameUIManager::GameOverCheckerTriggered() {
    // The flag latches the route, so repeated checks of the same full board cannot queue a second
    // popup or end the game twice. It stays set until SetGameoverCheckerUnchecked or a new HUD.
    if (isGameOverCheckerTriggered) return;
    isGameOverCheckerTriggered = true;
    StopPlayTimer();
    StopAdRemainTimer();
    InGameManager* controller = Controller();
    if (controller) controller->StopCoroutines();
    // The continue flag picks the branch. After ContinueUIPreceed has cleared it, the next full
    // board goes straight to GameOvered(false), which ends the game with its result.
    if (InGameData::GetContinuePossiblity()) {
        b_continuePopupOccured = true;
        ShowPopup(kContinuePopup);
    } else {
        b_continuePopupOccured = false;
        if (controller) controller->GameOvered(false);
    }
}

void InGameUIManager::SetGameoverCheckerChecked() {
    // Setting the flag by hand also blocks the route: GameOverCheckerTriggered then returns
    // without stopping timers or showing anything.
    isGameOverCheckerTriggered = true;
}

void InGameUIManager::SetGameoverCheckerUnchecked() {
    isGameOverCheckerTriggered = false;
}

bool InGameUIManager::GetGameOverCheckerStatus() const {
    return isGameOverCheckerTriggered;
}

bool InGameUIManager::GetContinuePopupOccured() const {
    return b_continuePopupOccured;
}

void InGameUIManager::ContinueUIPreceed() {
    InGameData::SetContinueGameImpossible();
}

void InGameUIManager::CloseContinuePopup() {
    if (InGameManager* controller = Controller()) controller->GameOvered(false);
}

void InGameUIManager::ShowGameResult() {
    // ShowPopupWithOverlay would put the popup in the queue behind others, so the two halves,
    // showing and tracking, are called separately here.
    ShowPopupWithoutQueue(kGameOverPopup);
    TrackOverlayPopup(kGameOverPopup);
}

void InGameUIManager::ShowGameResultDrawer() {
    // The drawer's object may be inactive until now, so it is activated before Open is called on
    // it.
    if (gameResultDrawer) gameResultDrawer->GetGameObject().SetActive(true);
    InGameData::SetContinueGamePossible();
    if (gameResultDrawer) gameResultDrawer->Open();
    // The game was counted and paid when it ended (GameResultShowManager::CreditFinishedGame).
}

void InGameUIManager::RestartGame() {
    // Unscaled, so a retry pressed while game time stands still is not lost.
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        // The callback captures this, so the call is linked to the HUD's lifetime and cannot run
        // on a destroyed HUD.
        tweens->DelayedCall(kRestartDelay, [this] { RestartInGame(); })
            .SetUpdate(engine::UpdateType::Unscaled)
            .SetLink(GetLifetime().Observe());
    }
}

void InGameUIManager::RestartInGame() {
    InGameData::SetContinueGamePossible();
    ResetPlayTimer();
    // The game is ended before the unload, while the controller found in the puzzle scene still
    // exists.
    if (InGameManager* controller = Controller()) controller->GameOvered(true);
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
        scenes->UnloadScene(CDefine::InGameSceneName);
        scenes->LoadScene(CDefine::InGameSceneName, engine::LoadSceneMode::Additive);
    }
    StatisticsData::AddTotalRetryGameCount();
}

void InGameUIManager::ExitGame() {
    GameIsEnded();
}

void InGameUIManager::GameIsEnded() {
    ResetPlayTimer();
    // True ends the game without a result; the full-board route and a refused continue pass false
    // instead.
    if (InGameManager* controller = Controller()) controller->GameOvered(true);
}

void InGameUIManager::CloseSceneToLobby() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    const bool hasLoadingScene = scenes && scenes->HasScene(kLoadingSceneName);
    if (hasLoadingScene) {
        // The loading screen unloads the puzzle once it has covered the screen.
        scenes->LoadScene(kLoadingSceneName, engine::LoadSceneMode::Additive);
    }
    // After a finished game this block is skipped, so leaving from the result screen does not end
    // the same game again. A game still running has its brick tweener handled first, then ends
    // without a result.
    if (!InGameManager::b_isGameOvered) {
        if (InGameManager* controller = Controller()) controller->InitBrickDownTweener();
        GameIsEnded();
    }
    InGameData::SetContinueGamePossible();
    engine::Input::SetMultiTouchEnabled(true);
    if (StatisticsData::IsPlayingTutorial()) StatisticsData::AddTutorialProgressCount();
    // This comes last because it may unload the puzzle scene, and with it this HUD; the state
    // above must be settled by then.
    if (scenes && !hasLoadingScene) LeaveWithoutLoadingScreen(*scenes);
}

void InGameUIManager::LeaveWithoutLoadingScreen(engine::SceneManager& scenes) {
    // A build without the loading screen: go straight to the lobby when it exists, otherwise a
    // new game starts, so the player is never left on a finished board.
    engine::log::Warn("no \"{}\" to leave the puzzle through", kLoadingSceneName);
    // Three cases: a lobby already loaded is told first and the puzzle then removed from over it;
    // a lobby that exists but is not loaded replaces everything through a Single load; with no
    // lobby the puzzle is loaded afresh.
    if (scenes.IsLoaded(CDefine::MainSceneName)) {
        engine::GameEvents::Send("CloseSceneToLobby");
        scenes.UnloadScene(CDefine::InGameSceneName);
    } else if (scenes.HasScene(CDefine::MainSceneName)) {
        scenes.LoadScene(CDefine::MainSceneName, engine::LoadSceneMode::Single);
    } else {
        scenes.UnloadScene(CDefine::InGameSceneName);
        scenes.LoadScene(CDefine::InGameSceneName, engine::LoadSceneMode::Additive);
    }
}

// ---- Drawers ----

void InGameUIManager::OpenMenuDrawer() {
    engine::GameEvents::Send("CloseInGameMenuView");
    if (menuDrawer) menuDrawer->Open();
}

void InGameUIManager::DrawerOpened() {
    ++i_drawerCounter;
}

void InGameUIManager::DrawerClosed() {
    // Never below 0: a stray close must not lock the board's input for good.
    if (i_drawerCounter > 0) --i_drawerCounter;
}

int InGameUIManager::GetDrawerOnOffValue() {
    return i_drawerCounter;
}

// The listeners keep a reference to the caller's flag, so it must live as long as the HUD; both
// callers pass members. Example: a drawer starts opening (0 to 1), is turned back and reopened
// before it closed (still 1), then closes (0). With both drawers open the counter is 2.
void InGameUIManager::BindDrawer(ui::UiDrawer* drawer, bool& counted) {
    if (!drawer) return;
    // One count per drawer while it is on screen, however often it turns around mid-slide.
    drawer->OnOpenStarted().AddListener(
        [this, &counted] {
            if (counted) return;
            counted = true;
            DrawerOpened();
        },
        GetLifetime().Observe());
    drawer->OnClosed().AddListener(
        [this, &counted] {
            if (!counted) return;
            counted = false;
            DrawerClosed();
        },
        GetLifetime().Observe());
}

// ---- Rewards ----

void InGameUIManager::ResponseShowVideoAdFroInGameScene(e_VideoAds kind) {
    InGameManager* controller = Controller();
    switch (kind) {
        case e_VideoAds::isBubbleAd:
            StatisticsData::AddWatchedVideoAdsInGame();
            ShowVideoAdsToGetGiftsFromBubble();
            break;
        case e_VideoAds::isPreview:
            StatisticsData::AddWatchedVideoAdsInGame();
            ShowVideoAdsToSeeNextBrick();
            break;
        case e_VideoAds::is256Brick:
            StatisticsData::AddWatchedVideoAdsInGame();
            if (controller) controller->ShowVideoAdsToGet256Brick();
            break;
        // The braces give the transaction a scope ending with this case, so it covers both the
        // count and the continue. Without them the jump to default would cross its initialisation,
        // which C++ rejects.
        case e_VideoAds::isContinue: {
            // The video counted and the continue it pays for are stored together.
            engine::PreferenceStore::Transaction reward(CPrefs::Store());
            StatisticsData::AddWatchedVideoAdsInGame();
            if (controller) controller->ContinueGame();
            break;
        }
        default:
            break;
    }
}

void InGameUIManager::ShowVideoAdsToGet256Brick() {
    if (InGameManager* controller = Controller()) controller->ShowVideoAdsToGet256Brick();
}

void InGameUIManager::ShowVideoAdsToGetGiftsFromBubble() {
    TodayMissionData::AddTodayMissionValue(TodayMissionData::e_TodayMissionType::watchAds, 0);
    StatisticsData::AddWatchedVideoAdsInGame();
    ShowGetGiftPopup();
}

void InGameUIManager::ShowGetGiftPopup() {
    ShowPopup(kGetGiftPopup);
}

void InGameUIManager::ClaimRewardsFromInGameAd(e_ItemType itemType, int value) {
    // Here none means every kind, not nothing: none with value 2 adds two Skip, two Magic and two
    // Hammer, while Magic with value 2 adds only two Magic.
    if (itemType == e_ItemType::none) {
        for (e_ItemType kind : {e_ItemType::Skip, e_ItemType::Magic, e_ItemType::Hammer}) {
            StatisticsData::AddItem(kind, e_ItemGainType::free, value);
        }
        return;
    }
    StatisticsData::AddItem(itemType, e_ItemGainType::free, value);
}

// ---- Small actions ----

void InGameUIManager::ShakeCamera(float duration, float magnitude) {
    // The lookup is tried again here in case no main camera existed at Awake; without a shake
    // component the call does nothing.
    if (!m_CameraShake) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            m_CameraShake = camera->GetComponent<CameraShake>();
        }
    }
    if (m_CameraShake) m_CameraShake->Begin(duration, magnitude);
}

void InGameUIManager::ShowRank() {
    Vibrate(kSelectionVibration);
    AnalyticsManager::Log("ShowLeaderboard_InGame", "InGame", 0);
    GameServiceManager::ShowLeaderboard();
}

void InGameUIManager::ExcuteVibration() {
    Vibrate(kSelectionVibration);
}
