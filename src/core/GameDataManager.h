#pragma once

#include <string>
#include <vector>

#include "core/CSVReader.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiDrawer.h"
#include "engine/util/Math.h"

class SkinDataManager;

// What a finished building on the town map does when the player taps it (its animation). The
// component that plays it carries this interface; the tap finds it on the tapped object or its
// parents.
class BuildingTapTarget {
  public:
    virtual ~BuildingTapTarget() = default;
    virtual void PlayTapAnimation() = 0;
};

// The app-wide data manager. It lives in the lobby and, once made, for the rest of the run (kept
// across scene loads). When it is created it starts the shared services (ads, the leaderboard,
// the skin catalogue, the brick table, the language), counts the launch and gives the
// first-launch gifts. Each time the lobby is again the only scene it sends "MainSceneLoaded" and
// answers it: the first time after a start with a game left in progress it resumes that game
// ("Continue2048Game" 0.5 s later, once per run); otherwise it starts the lobby's launch
// sequence. Every frame it turns taps on town objects into their actions and answers the back key
// with the quit popup while no popup or drawer is open.
//
// The brick generation table is shared and static, so the puzzle draws bricks with or without a
// lobby. The lobby duties are defined in src/app (GameDataManagerLobby.cpp,
// GameDataManagerInput.cpp): they reach the sound, skin and lobby managers, which build above this
// folder.
class GameDataManager : public engine::Behaviour {
  public:
    static constexpr const char* kQuitPopup = "Popup - ApplicationQuitPopup";
    static constexpr const char* kConstructionInfoPopup = "Popup - ConstructionInfoPopup";
    static constexpr const char* kConstructionTag = "Construction";
    static constexpr const char* kCompletedBuildingTag = "CompletedBuilding";
    // Seconds between the lobby showing and the resume of a game left in progress.
    static constexpr float kResumeDelay = 0.5f;

    // ---- Set by the lobby's builder ----
    // The two containers the lobby's popups live under; a popup is open while either holds one.
    engine::Ref<engine::Transform> mainPopupCanvas;
    engine::Ref<engine::Transform> mainPopupCanvasWithoutCash;
    engine::Ref<engine::ui::UiDrawer> questDrawers;
    engine::Ref<engine::ui::UiDrawer> settingDrawers;
    // The skin catalogue component; found among the children when not set.
    engine::Ref<SkinDataManager> skinDataManager;
    // The lobby camera; the main camera when not set.
    engine::Ref<engine::Camera> mainCamera;

    // True when this run started with a game in progress; cleared when it is resumed.
    bool anyPlayingGame = false;
    // World points of the last press and release on a town object.
    engine::Vec2 touchDownPos;
    engine::Vec2 touchUpPos;

    // The rows of "Brick_Chance_Table" (columns "No", "Min_value", "Max_value"), shared by every
    // instance; empty until read.
    static inline std::vector<CSVRow> brickChanceTableList;
    // True once the table has been read in this run (a table without rows counts as read).
    static inline bool b_brickChanceTableRead = false;

    // Reads "Brick_Chance_Table" into brickChanceTableList.
    static void InitBrickGenerationChance();
    // An exponent drawn from the table: r uniform in [MIN_CHANCE, MAX_CHANCE] (both ends
    // possible); the first row with Min_value < r <= Max_value gives its "No"; 0 when no row
    // matches. Reads the table first when it has not been read.
    static int ReturnRandValue();
    // The same draw for a given r (tests and tools).
    static int ReturnValueForDraw(float r);

    // ---- Lifecycle ----
    // Creation, in order: the skin component, the leaderboard, ads, the skin catalogue and the
    // brick table (and kept across loads), the launch count with its first-launch gifts, the
    // game-event subscription (and the lobby's answer to "Continue2048Game": the play button's
    // action), the game in progress, tween room, the language. A second manager
    // (the lobby built again) removes itself and leaves the first in charge.
    void Awake() override;
    // Reads the daily-bonus and attendance counts, finds the camera, starts the lobby music.
    void Start() override;
    // Sends "MainSceneLoaded" when the lobby has become the only scene, then TouchProcess and,
    // with no popup or drawer open, BackButtonAction.
    void Update() override;

    // ---- Named operations ----
    // Starts the advertising SDK and the three ad managers.
    void InitMobileAds();
    // True when the stored game status is "playing". During the tutorial the status is first
    // stored as ended (with the saved board cleared), so a tutorial game is never resumed.
    static bool GetAnyGamesPlaying();
    // The lobby's play button clickable with its attention loop / not clickable and still
    // (through the lobby UI, which owns the button).
    void ActivePlay2048Button();
    void InactivePlay2048Button();
    // The game-event handler ("CloseSceneToLobby", "MainSceneLoaded").
    void OnMessage(const std::string& message);
    // Press and release on tagged town objects; a release within TOUCH_TRESHHOLD_VALUE of the
    // press on both axes is a tap.
    void TouchProcess();
    // The back key in the lobby shows the quit popup.
    void BackButtonAction();
    // Starts the lobby's launch sequence with a term between its popups.
    void StartLaunchSequence(float term);

    // True while a popup is open over the lobby / a lobby drawer is open.
    bool IsAnyPopupOpen() const;
    bool IsAnyDrawerOpen() const;
    // Launch sequences started in this run (the resume counts none).
    int LaunchSequenceCount() const { return m_launchSequenceCount; }

  private:
    // Takes the lobby parts of a manager made by a rebuilt lobby.
    void AdoptLobby(const GameDataManager& rebuilt);
    // True when "MainScene" is the one loaded scene.
    static bool LobbyIsTheOnlyScene();
    void SendMainSceneLoadedOnArrival();
    // A press (pressed) or release at a world point; true when it was a tap on a town object.
    bool HandleTap(engine::Vec2 world, bool pressed);

    // The lobby was the only scene on the last frame.
    bool m_lobbyWasAlone = false;
    // The last press was on a town object.
    bool m_townPress = false;
    bool m_duplicate = false;
    int m_launchSequenceCount = 0;
};
