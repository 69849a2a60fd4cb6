// The app-wide data manager in a lobby scene: first-launch gifts, the answer to the lobby's
// arrival (resume once, otherwise the launch sequence), the back key and taps on town objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameServices.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/GameDataManager.h"
#include "core/StatisticsData.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GameEvents.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawer.h"
#include "engine/util/Log.h"
#include "meta/SkinDataManager.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"

namespace {

namespace ui = engine::ui;
constexpr float kFrame = 1.0f / 60.0f;

// A finished building's stand-in: counts the taps that reach it.
class TapCounter final : public engine::Behaviour, public BuildingTapTarget {
  public:
    void PlayTapAnimation() override { ++taps; }
    int taps = 0;
};

engine::GameObject& EmptyPopup(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateObject("StandIn", parent);
    ui::RectTransform::Of(root).Stretch();
    return root;
}

// A lobby built in memory: registered as "MainScene" so it loads like the real one, with a
// camera over the town, a popup container, a settings drawer and the data manager. A second
// registered scene stands for the loading screen and the puzzle on top of it.
class LobbyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_services.Install();
        engine::GameEvents::Clear();
        ui::PopupManager::ResetState();
        for (const char* name :
             {GameDataManager::kQuitPopup, GameDataManager::kConstructionInfoPopup})
            ui::PopupManager::Register(name, EmptyPopup, {});
        m_engine = std::make_unique<engine::Engine>();
        m_engine->Scenes().RegisterScene(CDefine::MainSceneName,
                                         [this](engine::Scene& s) { BuildLobby(s); });
        m_engine->Scenes().RegisterScene("OnTop",
                                         [](engine::Scene& s) { s.CreateObject("Cover"); });
        engine::GameEvents::Listen("Continue2048Game", [this] { ++resumes; });
        engine::GameEvents::Listen("MainSceneLoaded", [this] { ++arrivals; });
    }

    void TearDown() override {
        m_engine.reset();
        CPrefs::SetBrickListSizeSource({});
        engine::GameEvents::Clear();
        ui::PopupManager::ResetState();
        ui::PopupManager::Unregister(GameDataManager::kQuitPopup);
        ui::PopupManager::Unregister(GameDataManager::kConstructionInfoPopup);
        m_services.Remove();
    }

    void BuildLobby(engine::Scene& s) {
        engine::GameObject& cameraObject = s.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(8.0f);
        engine::GameObject& canvas = s.CreateObject("PopupCanvas");
        canvas.AddComponent<ui::Canvas>();
        engine::GameObject& container = s.CreateObject("Popups", &canvas.GetTransform());
        ui::RectTransform::Of(container).Stretch();
        container.AddComponent<ui::PopupCanvas>();
        engine::GameObject& drawerObject = s.CreateObject("SettingDrawer", &canvas.GetTransform());
        drawer = &drawerObject.AddComponent<ui::UiDrawer>();

        site = &Tagged(s, "Site", GameDataManager::kConstructionTag, {-2.0f, 0.0f});
        building = &Tagged(s, "Building", GameDataManager::kCompletedBuildingTag, {2.0f, 0.0f});
        building->AddComponent<TapCounter>();

        manager = &s.CreateObject("GameDataManager").AddComponent<GameDataManager>();
        manager->mainPopupCanvas = container.GetTransform();
        manager->settingDrawers = *drawer;
    }

    static engine::GameObject& Tagged(engine::Scene& s, const char* name, const char* tag,
                                      engine::Vec2 at) {
        engine::GameObject& o = s.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetWorldPosition({at.x, at.y, 0.0f});
        o.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
        return o;
    }

    // Loads the lobby and runs the frame that builds it.
    void OpenLobby() {
        m_engine->Scenes().LoadScene(CDefine::MainSceneName);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_engine->Step(kFrame);
    }
    void Seconds(float s) { m_engine->Advance(s, kFrame); }

    // A round trip of a game: something on top of the lobby, then gone.
    void PlayAGame() {
        m_engine->Scenes().LoadScene("OnTop", engine::LoadSceneMode::Additive);
        Frames(2);
        m_engine->Scenes().UnloadScene("OnTop");
        Frames(2);
    }

    engine::Input& Input() { return m_engine->GetInput(); }
    engine::Vec2 ScreenOf(engine::Vec2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    }
    // A press at one world point and a release at another, a frame apart.
    void PressAndRelease(engine::Vec2 from, engine::Vec2 to) {
        Input().InjectPointerDown(ScreenOf(from));
        Frames(1);
        Input().InjectPointerMove(ScreenOf(to));
        Input().InjectPointerUp(ScreenOf(to));
        Frames(1);
    }
    // The back key, pressed and let go (the two reach the game on consecutive frames).
    void PressBack() {
        Input().InjectKey(engine::Key::Escape);
        Frames(2);
    }
    int Taps() const { return building->GetComponent<TapCounter>()->taps; }

    void StoreGameInProgress() {
        store.SetInt(CDefine::GAME_PLAYING_STATUS_KEY, static_cast<int>(e_GameStatus::isPlaying));
        store.SetString("MKV30", "8");
        // The saved board is as long as the puzzle's board.
        CPrefs::SetBrickListSizeSource([] { return 35; });
    }

    GameServices m_services;
    engine::PreferenceStore& store = m_services.store;
    engine::Camera* camera = nullptr;
    ui::UiDrawer* drawer = nullptr;
    engine::GameObject* site = nullptr;
    engine::GameObject* building = nullptr;
    GameDataManager* manager = nullptr;
    int resumes = 0;
    int arrivals = 0;

    std::unique_ptr<engine::Engine> m_engine;
};

TEST_F(LobbyTest, FirstLaunchGivesTheGiftsOnceAndCountsEveryLaunch) {
    StatisticsData::SetTutorialProgressCount(36);
    OpenLobby();
    EXPECT_EQ(StatisticsData::GetTotalAppLaunchCount(), 1);
    EXPECT_EQ(StatisticsData::GetTotalAttendCount(), 1);
    for (e_ItemType item : {e_ItemType::Skip, e_ItemType::Magic, e_ItemType::Hammer})
        EXPECT_EQ(StatisticsData::GetItemCount(item), 2) << static_cast<int>(item);
    // The first skin of each kind is owned and selected.
    for (auto* list : {&SkinDataManager::brickSkinDataList, &SkinDataManager::boardSkinDataList,
                       &SkinDataManager::effectSkinDataList}) {
        ASSERT_FALSE(list->empty());
        EXPECT_TRUE(list->front().b_skinPurchased) << list->front().PurchaseKey();
        EXPECT_EQ(SkinDataManager::GetSelectedSkinData(*list), &list->front());
    }

    // A later launch counts again and gives nothing more.
    m_engine.reset();
    m_engine = std::make_unique<engine::Engine>();
    m_engine->Scenes().RegisterScene(CDefine::MainSceneName,
                                     [this](engine::Scene& s) { BuildLobby(s); });
    OpenLobby();
    EXPECT_EQ(StatisticsData::GetTotalAppLaunchCount(), 2);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Hammer), 2);
}

TEST_F(LobbyTest, AGameLeftInProgressResumesHalfASecondAfterTheFirstArrivalOnly) {
    StatisticsData::SetTutorialProgressCount(36);
    StoreGameInProgress();
    OpenLobby();
    Frames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(manager->anyPlayingGame == false);
    Seconds(0.45f);
    EXPECT_EQ(resumes, 0);
    Seconds(0.1f);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(manager->LaunchSequenceCount(), 0);

    // Back from that game: the lobby arrives again and runs its launch sequence instead.
    PlayAGame();
    EXPECT_EQ(arrivals, 2);
    Seconds(1.0f);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(manager->LaunchSequenceCount(), 1);
}

TEST_F(LobbyTest, EveryReturnToTheLobbyStartsTheLaunchSequence) {
    StatisticsData::SetTutorialProgressCount(36);
    OpenLobby();
    Frames(1);
    EXPECT_EQ(manager->LaunchSequenceCount(), 1);
    // Nothing on top and nothing new: no second arrival on later frames.
    Frames(10);
    EXPECT_EQ(arrivals, 1);
    for (int game = 0; game < 3; ++game)
        PlayAGame();
    EXPECT_EQ(arrivals, 4);
    EXPECT_EQ(manager->LaunchSequenceCount(), 4);
    EXPECT_EQ(resumes, 0);
}

TEST_F(LobbyTest, ALobbyLoadedAgainIsAnArrivalWatchedByTheFirstManager) {
    StatisticsData::SetTutorialProgressCount(36);
    OpenLobby();
    Frames(1);
    GameDataManager* first = manager;
    m_engine->Scenes().LoadScene(CDefine::MainSceneName);
    Frames(2);
    ASSERT_NE(manager, first);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(first->LaunchSequenceCount(), 2);
    EXPECT_EQ(manager->LaunchSequenceCount(), 0);
    // The first manager now minds the new lobby's drawer.
    drawer->Open();
    Frames(1);
    PressBack();
    EXPECT_TRUE(ui::PopupManager::VisiblePopups().empty());
}

TEST_F(LobbyTest, DuringTheTutorialAGameMarkedPlayingIsEndedAndNothingStarts) {
    StatisticsData::SetTutorialProgressCount(12);
    StoreGameInProgress();
    OpenLobby();
    Seconds(1.0f);
    EXPECT_EQ(store.GetInt(CDefine::GAME_PLAYING_STATUS_KEY, -1), 0);
    EXPECT_EQ(store.GetString("MKV30", ""), "0");
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(manager->LaunchSequenceCount(), 0);
}

TEST_F(LobbyTest, TheBackKeyAsksToQuitOnlyWithNothingOpen) {
    StatisticsData::SetTutorialProgressCount(36);
    OpenLobby();
    PressBack();
    EXPECT_TRUE(ui::PopupManager::IsVisible(GameDataManager::kQuitPopup));

    // The back key closes the quit popup, and the same press does not open it again.
    PressBack();
    EXPECT_FALSE(ui::PopupManager::IsVisible(GameDataManager::kQuitPopup));
    Seconds(0.5f);
    EXPECT_TRUE(ui::PopupManager::VisiblePopups().empty());

    // With the settings drawer open it does nothing.
    drawer->Open();
    Frames(1);
    PressBack();
    EXPECT_TRUE(ui::PopupManager::VisiblePopups().empty());

    // With a game on top the key is not the lobby's.
    drawer->Close();
    Seconds(1.0f);
    m_engine->Scenes().LoadScene("OnTop", engine::LoadSceneMode::Additive);
    Frames(2);
    PressBack();
    EXPECT_TRUE(ui::PopupManager::VisiblePopups().empty());
}

TEST_F(LobbyTest, ATapOnASiteOpensItsInfoAndADragDoesNot) {
    StatisticsData::SetTutorialProgressCount(36);
    OpenLobby();
    struct Case {
        const char* name;
        engine::Vec2 from;
        engine::Vec2 to;
        bool opens;
    };
    const Case cases[] = {
        {"still", {-2.0f, 0.0f}, {-2.0f, 0.0f}, true},
        {"small move", {-2.0f, 0.0f}, {-1.97f, 0.03f}, true},
        {"sideways drag", {-2.2f, 0.0f}, {-2.0f, 0.0f}, false},
        {"upward drag", {-2.0f, -0.3f}, {-2.0f, 0.3f}, false},
        {"pressed on the sky", {0.0f, 0.0f}, {-2.0f, 0.0f}, false},
        {"released on the sky", {-2.0f, 0.0f}, {0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        PressAndRelease(c.from, c.to);
        EXPECT_EQ(ui::PopupManager::IsVisible(GameDataManager::kConstructionInfoPopup), c.opens)
            << c.name;
        ui::PopupManager::HideAll();
        Seconds(0.5f);
    }
}

TEST_F(LobbyTest, ATapOnAFinishedBuildingPlaysItAndNothingWhileAGameIsOnTop) {
    StatisticsData::SetTutorialProgressCount(36);
    OpenLobby();
    PressAndRelease({2.0f, 0.0f}, {2.0f, 0.01f});
    EXPECT_EQ(Taps(), 1);
    PressAndRelease({2.0f, 0.0f}, {2.0f, 0.2f});
    EXPECT_EQ(Taps(), 1);

    m_engine->Scenes().LoadScene("OnTop", engine::LoadSceneMode::Additive);
    Frames(2);
    PressAndRelease({2.0f, 0.0f}, {2.0f, 0.0f});
    PressAndRelease({-2.0f, 0.0f}, {-2.0f, 0.0f});
    EXPECT_EQ(Taps(), 1);
    EXPECT_TRUE(ui::PopupManager::VisiblePopups().empty());
}

}  // namespace
