// The lobby duties of the app-wide data manager: creation, the lobby's arrival and the game
// events it answers. Town taps and the back key are in GameDataManagerInput.cpp.
#include <fmt/format.h>

#include "app/LaunchProcessManager.h"
#include "app/MainUIManager.h"
#include "app/SettingStatusManager.h"
#include "core/CDefine.h"
#include "core/CLanguageControl.h"
#include "core/CPrefs.h"
#include "core/CSingleton.h"
#include "core/CSingletonMono.h"
#include "core/GameDataManager.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GameEvents.h"
#include "engine/util/Log.h"
#include "meta/SkinDataManager.h"
#include "services/AdsStartUp.h"
#include "services/LeaderBoardManager.h"

namespace {

constexpr int kFirstLaunchItems = 2;
constexpr int kTweenRoom = 200;
constexpr int kSequenceRoom = 400;

}  // namespace

void GameDataManager::Awake() {
    for (GameDataManager* other : engine::FindObjectsOfType<GameDataManager>(true)) {
        if (other != this && !other->IsDestroying()) {
            // The lobby was built again (a single load of it): the first manager keeps its state
            // (the resume was already decided at creation) and watches the new lobby's parts;
            // this one stays idle.
            m_duplicate = true;
            other->AdoptLobby(*this);
            engine::log::Warn("a second app-wide data manager stays idle; the first one runs");
            return;
        }
    }

    if (!skinDataManager) {
        if (auto* skins = GetGameObject().GetComponentInChildren<SkinDataManager>(true)) {
            skinDataManager = *skins;
        }
    }
    CSingleton<LeaderBoardManager>::Instance().Init();
    InitMobileAds();
    if (SkinDataManager* skins = skinDataManager.Get()) {
        skins->InitSkinData();
    } else {
        SkinDataManager::EnsureLoaded();
    }
    InitBrickGenerationChance();
    if (GetTransform().Parent() == nullptr) GetGameObject().DontDestroyOnLoad();

    {
        // The gifts and the count that says they were given are one write: a kill in between
        // must neither lose them nor give them twice.
        engine::PreferenceStore::Transaction transaction(CPrefs::Store());
        if (StatisticsData::GetTotalAppLaunchCount() == 0) {
            SkinDataManager::SetFirstSkinPurchasedAndSelected();
            StatisticsData::AddItem(e_ItemType::Skip, e_ItemGainType::free, kFirstLaunchItems);
            StatisticsData::AddItem(e_ItemType::Magic, e_ItemGainType::free, kFirstLaunchItems);
            StatisticsData::AddItem(e_ItemType::Hammer, e_ItemGainType::free, kFirstLaunchItems);
        }
        StatisticsData::AddTotalAppLaunchCount();
    }

    const engine::Lifetime::Watch self = Watch();
    for (const char* message : {"CloseSceneToLobby", "MainSceneLoaded"}) {
        std::string name = message;
        engine::GameEvents::Listen(
            name, [this, name] { OnMessage(name); }, self);
    }

    // The lobby answers the resume as its play button does.
    engine::GameEvents::Listen(
        "Continue2048Game",
        [] {
            if (MainUIManager* lobby = CSingletonMono<MainUIManager>::newInstance()) {
                lobby->Play2048Game();
            }
        },
        self);

    anyPlayingGame = GetAnyGamesPlaying();
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        tweens->SetCapacity(kTweenRoom, kSequenceRoom);
    }
    CSingleton<CLanguageControl>::Instance().LoadFromFile();
    CLanguageControl::CheckDevice();
}

void GameDataManager::AdoptLobby(const GameDataManager& rebuilt) {
    mainPopupCanvas = rebuilt.mainPopupCanvas;
    mainPopupCanvasWithoutCash = rebuilt.mainPopupCanvasWithoutCash;
    questDrawers = rebuilt.questDrawers;
    settingDrawers = rebuilt.settingDrawers;
    mainCamera = rebuilt.mainCamera;
    // A lobby loaded anew has arrived, even though no frame passed without it.
    m_lobbyWasAlone = false;
}

void GameDataManager::Start() {
    if (m_duplicate) return;
    engine::log::Debug("daily bonus {} times, attended {} days",
                       StatisticsData::GetDailyBonusObtainedCount(),
                       StatisticsData::GetTotalAttendCount());
    if (!mainCamera) {
        if (engine::Camera* camera = engine::Camera::Main()) mainCamera = *camera;
    }
    // The desktop window never dims and the frame loop keeps its own pace; a phone build asks
    // its platform here.
    if (SettingStatusManager* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
        sound->PlayMainMusic();
    }
}

void GameDataManager::Update() {
    if (m_duplicate) return;
    SendMainSceneLoadedOnArrival();
    TouchProcess();
    if (!IsAnyPopupOpen() && !IsAnyDrawerOpen()) BackButtonAction();
}

void GameDataManager::InitMobileAds() {
    ads_startup::InitMobileAds();
}

bool GameDataManager::GetAnyGamesPlaying() {
    engine::PreferenceStore& store = CPrefs::Store();
    if (StatisticsData::IsPlayingTutorial()) {
        engine::PreferenceStore::Transaction transaction(store);
        CPrefs::ClearSavedDataInArray();
        store.SetInt(CDefine::GAME_PLAYING_STATUS_KEY, static_cast<int>(e_GameStatus::isEnded));
    }
    return store.GetInt(CDefine::GAME_PLAYING_STATUS_KEY, 0) ==
           static_cast<int>(e_GameStatus::isPlaying);
}

void GameDataManager::ActivePlay2048Button() {
    if (MainUIManager* lobby = CSingletonMono<MainUIManager>::newInstance()) {
        lobby->SetPlayButtonActive(true);
    }
}

void GameDataManager::InactivePlay2048Button() {
    if (MainUIManager* lobby = CSingletonMono<MainUIManager>::newInstance()) {
        lobby->SetPlayButtonActive(false);
    }
}

bool GameDataManager::LobbyIsTheOnlyScene() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes && scenes->SceneCount() == 1 &&
           scenes->GetSceneAt(0).Name() == CDefine::MainSceneName;
}

void GameDataManager::SendMainSceneLoadedOnArrival() {
    // The lobby has "loaded" whenever it becomes the only scene again: after the start, after
    // every game once the loading screen and the puzzle are gone, and when it is loaded anew.
    const bool alone = LobbyIsTheOnlyScene();
    const bool arrived = alone && !m_lobbyWasAlone;
    m_lobbyWasAlone = alone;
    if (arrived) engine::GameEvents::Send("MainSceneLoaded");
}

void GameDataManager::OnMessage(const std::string& message) {
    if (m_duplicate) return;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    const bool oneScene = scenes && scenes->SceneCount() == 1;
    if (StatisticsData::IsPlayingTutorial() || !oneScene || message != "MainSceneLoaded") return;
    if (anyPlayingGame) {
        anyPlayingGame = false;
        engine::log::Info("a game was left in progress: it resumes in {} s", kResumeDelay);
        Invoke([] { engine::GameEvents::Send("Continue2048Game"); }, kResumeDelay);
        return;
    }
    StartLaunchSequence(CDefine::POPUP_TERM_IN_LOBBY);
}

void GameDataManager::StartLaunchSequence(float term) {
    ++m_launchSequenceCount;
    engine::log::Info("the lobby launch sequence starts ({} s between popups)", term);
    if (auto* launch = CSingletonMono<LaunchProcessManager>::newInstance()) {
        launch->StartLaunchProcess();
    }
}
