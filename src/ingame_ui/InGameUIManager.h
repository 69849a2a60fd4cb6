#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/CDefineEnums.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UiEvent.h"
#include "ingame_ui/VideoAdsKind.h"

namespace engine {
class SceneManager;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
class UiDrawer;
class UiView;
}  // namespace engine::ui

class CameraShake;
class InGameManager;

// The puzzle scene's head-up display: everything around the board that is not the board itself.
// It decides when the HUD buttons may be pressed (per-frame gating), arms the three items with
// the item drawer, runs the preview of the next bricks that a video unlocks for 150 s of play, the
// play-time clock, the popup overlay, the route from a full board to "Popup - Continue" or
// "Popup - GameOver", restarting, leaving for the lobby, and the reward of a video watched in the
// puzzle. One per "InGameScene" (on the object tagged "InGameUIManager"), reached through
// CSingletonMono<InGameUIManager>.
//
// The scene sets the public reference fields before the first frame. Layout it relies on: the
// three item buttons and `itemDrawerOverlay` are siblings (other siblings may share their
// parent), so while the item drawer is open the button in use is drawn over the overlay and the
// other two just under it; closing the drawer puts all four back where they were. The HUD binds the
// opened / closed events of `menuDrawer` and `gameResultDrawer` to its drawer counter itself (do
// not bind them again); the scene binds the HUD buttons to the operations below.
//
// Its static fields outlive the scene (one copy for the process). Every call runs on the main
// thread; the 1 s timers are delayed calls on game time, so they stand still while the time
// scale is 0. Sources: InGameUIManager.cpp (lifecycle, gating, popups, game flow),
// InGameUIManagerItems.cpp (items and drawers), InGameUIManagerPreview.cpp (preview and timers).
class InGameUIManager : public engine::Behaviour {
  public:
    // The grey the item buttons take while the board holds no brick.
    static constexpr engine::Color kItemDisabledTint{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    // The disabled tint item buttons get back when they are switched on.
    static constexpr engine::Color kItemEnabledTint{1.0f, 1.0f, 1.0f, 1.0f};
    // Names of the popups the HUD shows.
    static constexpr const char* kContinuePopup = "Popup - Continue";
    static constexpr const char* kGameOverPopup = "Popup - GameOver";
    static constexpr const char* kItemPurchasePopup = "Popup - ItemPurchase";
    static constexpr const char* kGetGiftPopup = "Popup - Get_Gift";
    static constexpr const char* kWantQuitPopup = "Popup - WantQuit";
    // The loading scene that takes the player back to the lobby.
    static constexpr const char* kLoadingSceneName = "GuideLoadingScene";
    // Names of the two delayed calls.
    static constexpr const char* kPlayTimerCall = "UpdatePlayTimer";
    static constexpr const char* kPreviewTimerCall = "UpdateAdRemainTimer";

    // ---- Scene references ----
    // Found on the main camera at Awake when unset.
    engine::Ref<CameraShake> m_CameraShake;
    // The puzzle controller (found in the scene at Awake when unset).
    engine::Ref<InGameManager> inGameManager;
    // The button that offers the preview of the next bricks (bound to
    // ShowPreviewAfterWatchingVideoAd).
    engine::Ref<engine::ui::Button> PreviewUnlockButton;
    // Label of the locked preview.
    engine::Ref<engine::ui::Text> previewText;
    // Countdown of the unlocked preview.
    engine::Ref<engine::ui::Text> adRemainedTimerText;
    // The area that shows the next bricks.
    engine::Ref<engine::ui::Image> previewImage;
    // Attention loop of the unlock button (its UiView when unset).
    engine::Ref<engine::ui::UiView> animationController;
    // Whether that loop runs.
    bool b_isPlayingAnimation = false;
    // Item buttons, index = e_ItemType - 1: 0 skip, 1 magic, 2 hammer.
    std::array<engine::Ref<engine::ui::Button>, 3> ItemButtons;
    // Every other HUD button.
    std::vector<engine::Ref<engine::ui::Button>> InGameButtons;
    // Whether HUD buttons accept presses.
    bool buttonInteractable = true;
    // Slides in while an item waits for its target.
    engine::Ref<engine::ui::UiDrawer> itemUseDrawer;
    // The layer ordered just below the item button in use (a sibling of the item buttons).
    engine::Ref<engine::Transform> itemDrawerOverlay;
    // The in-game menu and the result screen.
    engine::Ref<engine::ui::UiDrawer> menuDrawer;
    engine::Ref<engine::ui::UiDrawer> gameResultDrawer;
    // The popup overlay: a view whose object carries an Image (the dimming and its touch catch).
    engine::Ref<engine::ui::UiView> popupOverlayView;
    // Frame images tinted with the board skin's colour.
    std::vector<engine::Ref<engine::ui::Image>> OutsidePatternIamge;
    // The board background, given the board skin's sprite.
    engine::Ref<engine::ui::Image> BoardPatternImage;
    // The transient hint when an item has no target.
    engine::Ref<engine::ui::Text> itemGuideText;
    // The leaderboard button's image and the sprite it is given at start (null keeps its own).
    engine::Ref<engine::ui::Image> leaderBoardButtonImage;
    engine::SpritePtr aosRankButtonImage;
    // The game-over route has started for this board.
    bool isGameOverCheckerTriggered = false;

    // ---- Static state (one copy for the process) ----
    // Mirror of "SHOWING_PREVIEW" (0 or 1).
    static inline int i_isShowingPreview = 0;
    // Mirror of "PREV_TIMER_KEY" (seconds left of the unlocked preview).
    static inline int i_adRemainedTimerValue = 150;
    // An item of that kind is selected and waits for its target.
    static inline bool b_touchedSkipItemToUse = false;
    static inline bool b_touchedMagicItemToUse = false;
    static inline bool b_touchedHammerItemToUse = false;
    // HUD drawers open now; reset to 0 when the HUD starts. While it is not 0 the puzzle ignores
    // board touches.
    static inline int i_drawerCounter = 0;
    // The current game-over route offered a continue.
    static inline bool b_continuePopupOccured = false;

    // ---- Lifecycle ----
    // Finds the camera shake and the controller when unset; binds the drawer counter.
    void Awake() override;
    // The start-up in order: attention loop, drawer counter 0, board skin, overlay active, item
    // flags cleared, preview initialised, play timer started, "InGameScene" made active,
    // leaderboard sprite, texts localised.
    void Start() override;
    // The per-frame button gating.
    void Update() override;
    // Pause or resume: the board's y is stored.
    void OnApplicationPause(bool paused) override;
    // Quit: every delayed routine of the controller stops.
    void OnApplicationQuit() override;

    // ---- Popups ----
    // Queued.
    void ShowPopup(const std::string& name);
    // At once.
    void ShowPopupWithoutQueue(const std::string& name);
    // Queued, and the popup overlay shows; the overlay hides again when the last popup shown
    // this way is gone.
    void ShowPopupWithOverlay(const std::string& name);
    void ShowPopupOverlay();
    void HidePopupOverlay();
    // The overlay's image catches touches / lets them through.
    void TurnOnOverlayRayCast();
    void TurnOffOverlayRayCast();

    // ---- Button gating ----
    // Every HUD and item button off; buttonInteractable false.
    void TurnOffAllButtons();
    // Every button off, then the item button of that kind on.
    void TurnOffAllButtons(e_ItemType itemType);
    // Every HUD and item button on (item buttons with a white disabled tint).
    void TurnOnAllButtons();
    // The item button of that kind on; buttonInteractable true.
    void TurnOnAButton(e_ItemType itemType);

    // ---- Items ----
    // The three item buttons: cancel a selected item, or check and arm it.
    void UseSkipItem();
    void UseMagicItem();
    void UseHammerItem();
    // Overlay on (touches pass through), the item button of that kind in front of it, the others
    // just behind it, the drawer open.
    void OpenItemDrawer(e_ItemType itemType);
    // Overlay off, the item buttons and the overlay back in their places, the drawer closed.
    void CloseItemDrawer(e_ItemType itemType);
    // Set / clear the selection flags.
    void StartToUseSkipItem();
    void EndOfUsingSkipItem();
    void StartToUseMagicItem();
    void EndOfUsingMagicItem();
    void StartToUseHammerItem();
    void EndOfUsingHammerItem();
    bool GetSkipItemUseage() const;
    bool GetMagicItemUseage() const;
    bool GetHammerItemUseage() const;
    // Clears all three selection flags.
    static void InitItemTouch();
    // Called by the controller after an item armed its targets: an armed magic or hammer with no
    // tappable brick left is cancelled (logged), so the player is never stuck with it.
    void CheckCollider();
    // Shows a localised hint over the board that fades in and out on unscaled time.
    void ShowItemGuideText(const std::string& english);

    // ---- Preview ----
    // The unlock button: the tutorial unlocks at once; otherwise the offer popup is queued.
    void ShowPreviewAfterWatchingVideoAd();
    // The preview unlocks (or resumes): unlocked display, first tick in 1 s.
    void ShowVideoAdsToSeeNextBrick();
    // One tick of the countdown (see InGameUIManagerPreview.cpp).
    void UpdateAdRemainTimer();
    // The countdown stops, the preview locks and its full time is stored again.
    void ResetAdRemainTimer();
    // Cancels the pending tick.
    void StopAdRemainTimer();
    // "SHOWING_PREVIEW" is 1 (read from the store).
    bool GetIsShowingPreview();
    // "SHOWING_PREVIEW" := 1 / 0.
    void SetPreviewStarted();
    void SetPreviewEnded();
    // "PREV_TIMER_KEY" (read from the store, default 150).
    int GetRemainedTime();
    // "PREV_TIMER_KEY" := value / := 150.
    void SetRemainedTime(int value);
    void ResetRemainedTime();
    // Lock display on / off.
    void ShowPreviewAdObjects();
    void HidePreviewAdObjects();
    // Unlocked display on / off.
    void ShowNextBrickObj();
    void HideNextBrickObj();
    // "-m:ss" for a number of seconds (-2:29, -0:05).
    static std::string ReturnTimeText(int seconds);

    // ---- Game flow ----
    // The game-over checker's call: once per board, stops the timers and the controller's
    // routines, then offers the continue or ends the game.
    void GameOverCheckerTriggered();
    void SetGameoverCheckerChecked();
    void SetGameoverCheckerUnchecked();
    bool GetGameOverCheckerStatus() const;
    bool GetContinuePopupOccured() const;
    // The continue is used: a game is offered at most one.
    void ContinueUIPreceed();
    // The continue offer was refused: the game ends with the result.
    void CloseContinuePopup();
    // "Popup - GameOver" at once, with the overlay.
    void ShowGameResult();
    // Closing "Popup - GameOver": the result drawer opens, the continue is reset for the next game
    // and the played game counts.
    void ShowGameResultDrawer();
    // After 0.2 s, RestartInGame.
    void RestartGame();
    // Ends this game without a result and loads the puzzle scene anew; counts a retry.
    void RestartInGame();
    // Ends the game without a result (the play time is reset).
    void ExitGame();
    void GameIsEnded();
    // Back to the lobby through the loading scene; a game still running ends.
    void CloseSceneToLobby();

    // ---- Timers ----
    // Adds a second to this game's play time and calls itself again in 1 s of game time.
    void UpdatePlayTimer();
    void StopPlayTimer();
    // This game's play time := 0.
    void ResetPlayTimer();
    // Stops, resets and starts the play timer.
    void InitPlayTimer();

    // ---- Drawers ----
    // Folds the in-game menu buttons ("CloseInGameMenuView") and opens the menu drawer.
    void OpenMenuDrawer();
    // One drawer more / less open (never below 0).
    void DrawerOpened();
    void DrawerClosed();
    static int GetDrawerOnOffValue();

    // ---- Rewards ----
    // A video watched in the puzzle has paid: kinds 1 to 4 grant their reward, others are
    // ignored. The rewarded-video manager resets its recorded kind after this returns.
    void ResponseShowVideoAdFroInGameScene(e_VideoAds kind);
    // Forwards to the controller.
    void ShowVideoAdsToGet256Brick();
    // The bubble's video: mission, one more watched video, the gift popup.
    void ShowVideoAdsToGetGiftsFromBubble();
    // "Popup - Get_Gift" queued.
    void ShowGetGiftPopup();
    // A gift: none adds value to each item, Skip / Magic / Hammer to that one (free gain).
    void ClaimRewardsFromInGameAd(e_ItemType itemType, int value);

    // ---- Small actions ----
    // Passes to the camera shake.
    void ShakeCamera(float duration, float magnitude);
    // Vibrates, logs "ShowLeaderboard_InGame" and opens the leaderboard.
    void ShowRank();
    // Vibrates (selection).
    void ExcuteVibration();

  private:
    // The controller, by field or found in the scene; null in a scene without one.
    InGameManager* Controller();
    // The item button of a kind (null when unset or out of range).
    engine::ui::Button* ItemButton(e_ItemType kind) const;
    // The shared press of the three item buttons.
    void UseItem(e_ItemType kind);
    // The selection flag of a kind.
    static bool& ItemFlag(e_ItemType kind);
    // Tints and switches one item button.
    static void SetItemButton(engine::ui::Button* button, bool on);
    // Binds a drawer's opened / closed events to the counter (once per drawer).
    void BindDrawer(engine::ui::UiDrawer* drawer, bool& counted);
    // Board skin colour and sprite on the frame and background images.
    void ApplyBoardSkin();
    // The preview at start-up.
    void InitPreview();
    // Schedules the next preview tick in 1 s (replacing a pending one).
    void SchedulePreviewTick();
    // The countdown text.
    void SetTimerText(const std::string& text);
    // Remembers a popup shown with the overlay and shows the overlay.
    void TrackOverlayPopup(const std::string& name);
    // Forgets the overlay popups that are gone; the overlay hides when none is left.
    void ReleaseOverlayPopups();
    // The item buttons and the drawer overlay, in the order they sit before a drawer opens, and
    // back there once it closes.
    std::vector<engine::Transform*> ItemBarMembers() const;
    void RememberItemBarOrder();
    void RestoreItemBarOrder();
    // Leaving the puzzle in a build without the loading scene.
    void LeaveWithoutLoadingScreen(engine::SceneManager& scenes);

    bool m_menuDrawerCounted = false;
    bool m_resultDrawerCounted = false;
    bool m_resultShown = false;
    engine::Sequence m_guideSequence;
    // Popups shown with the overlay that are not gone yet.
    std::vector<std::string> m_overlayPopups;
    // The item drawer holds the overlay.
    bool m_overlayForItem = false;
    // Places of the item buttons and the overlay while a drawer is open.
    std::vector<std::pair<engine::Ref<engine::Transform>, int>> m_itemBarOrder;
    bool m_itemBarOrderKnown = false;
    engine::ListenerHandle m_overlayPopupListener;
};
