#pragma once

#include <string>
#include <vector>

#include "core/CDefineEnums.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class UiView;
}  // namespace ui
}  // namespace engine

// The frame of buttons around the town in the lobby ("MainScene"): balances and items at the top,
// the side menus, the play button at the bottom, the overlay that blocks the lobby during
// scripted sequences and the flying pieces that show a reward arriving. One per lobby, reached
// through CSingletonMono<MainUIManager>. The lobby stays loaded under the puzzle, so the puzzle
// shows its popups through ShowPopup too.
//
// Flying pieces only show: every reward is credited in the store when it is claimed, before its
// pieces take off, so nothing is paid on arrival and a piece lost to a closed app loses nothing.
class MainUIManager : public engine::Behaviour {
  public:
    // The loading screen between the lobby and the puzzle.
    static constexpr const char* kLoadingSceneName = "GuideLoadingScene";
    // Sound volume of the flying rewards.
    static constexpr float kRewardSoundVolume = 0.7f;
    // Seconds of the burst of pieces around the reward before each flies to its target.
    static constexpr float kBurstSeconds = 0.3f;
    // How far (world units) a piece bursts from the reward's position, in x and in y.
    static constexpr float kBurstRange = 0.7f;
    // Seconds of a piece's flight from the burst to its target.
    static constexpr float kFlightSeconds = 0.55f;

    // The values of the pieces a reward flies as: chunks of `chunk` and the remainder as one more
    // piece (the last one); nothing for a value of 0 or less.
    static std::vector<int> SplitReward(int value, int chunk);
    // The chunk of a gold reward (70 above 140, else 20) and of a ruby reward (10).
    static int GoldChunk(int value);
    static int RubyChunk(int value);

    // ---- Scene wiring (set by the lobby's builder) ----
    engine::Ref<engine::GameObject> cashGroup, topItemGroup;
    engine::Ref<engine::GameObject> rubyObj, goldObj, skipItemObj, magicItemObj, hammerItemObj;
    engine::Ref<engine::GameObject> rankingButton, timeAdsButton, todayMissionButton,
        fullScreenButton;
    engine::Ref<engine::GameObject> leftUIGroup, rightUIGroup, bottomUIGroup;
    engine::Ref<engine::GameObject> MainSceneGraphManager;
    engine::Ref<engine::Transform> mainPopupCanvas;
    engine::Ref<engine::GameObject> mainSceneOverlayObj;
    engine::Ref<engine::ui::Image> leaderBoardButtonImage;
    std::string aosRankButtonImage;
    engine::Ref<engine::ui::Button> playButton;
    engine::Ref<engine::ui::UiView> playButtonView;
    // The layer the flying pieces move in (above the frame).
    engine::Ref<engine::Transform> flyingLayer;
    int i_menuClickedCount = 0;

    void Start() override;

    // Logs "MainUI_ShowPopup" and shows the popup at once (no queue).
    void ShowPopup(const std::string& name);
    // Shows the popup after `delay` seconds of game time.
    void CoShowPopup(const std::string& name, float delay);
    int GetPopupCount() const;
    int GetMainPopupCanvasChildCount() const;
    bool GetMainSceneOverlayStatus() const;
    // The overlay blocks the lobby; the play button stops taking taps and calling for them.
    void TurnOnMainSceneOverlay();
    void TurnOffMainSceneOverlay();
    // The play button takes taps and pulses (true), or neither.
    void SetPlayButtonActive(bool active);

    void ShowGoldAndMoveToCashArea(int value, engine::Vec3 position, e_CashGainType gainType);
    void ShowRubyAndMoveToCashArea(int value, engine::Vec3 position);
    void ShowSkipItemAndMovetoItemArea(int value, engine::Vec3 position);
    void ShowMagicItemAndMovetoItemArea(int value, engine::Vec3 position);
    void ShowHammerItemAndMovetoItemArea(int value, engine::Vec3 position);
    void ShowTopItemGroup();
    void HideTopItemGroup(float delay);
    void ShowMenuUI();
    // Vibrates, logs "ShowLeaderboard_Main" and opens the game service's leaderboard.
    void ShowLeaderboard();
    // A lobby menu button was pressed: logs it and counts it; every second press since the lobby
    // loaded asks for an interstitial.
    void AddMenuButtonClickedCount(const std::string& buttonName);
    // The play button's action (also the answer to "Continue2048Game"): logs "play2048" and loads
    // the loading screen on top of the lobby, which then loads the puzzle. A build without the
    // loading screen loads the puzzle straight on top of the lobby.
    void Play2048Game();
    void ExcuteVibration();
    // A lobby rewarded video has paid: counts it and shows "Popup - GetReward".
    void ResponseShowVideoAdForMainScene();

    // Pieces in flight now (tests and the control state).
    int FlyingPieceCount() const;

  private:
    // Sends the pieces of one reward from a world position to a target.
    void FlyPieces(const std::vector<int>& pieces, engine::Vec3 position,
                   engine::GameObject* target, const std::string& icon);
};
