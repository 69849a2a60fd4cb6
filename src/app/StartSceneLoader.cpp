/*
 * Runs the start-up steps and picks the way out of the start scene. Awake prepares analytics and
 * language, then Start either hands over to the notice popup or runs the version check as a
 * coroutine. That check ends in the update popup or in StartSceneLoad, which picks the next scene.
 */
#include "app/StartSceneLoader.h"

#include "core/CLanguageControl.h"
#include "core/CSingleton.h"
#include "core/LanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/PopupManager.h"
#include "engine/util/Log.h"
#include "services/AnalyticsManager.h"
#include "services/GameServiceManager.h"
#include "services/SocialSdkStarter.h"
#include "services/VersionManager.h"

void StartSceneLoader::Awake() {
    AnalyticsManager::Init();
    CLanguageControl& language = CSingleton<CLanguageControl>::Instance();
    language.LoadFromFile();
    CLanguageControl::CheckDevice();
}

void StartSceneLoader::Start() {
    SocialSdkStarter::InitSocialSdk();
    // Must come before the coroutine starts, because CheckRemoteConfig reads the current version
    // in its first step.
    VersionManager::SetCurrentGameVersion();
    Loader();
    GameServiceManager::OnLogin();
    if (screenRoot) LanguageManager::SetLanguagesToTexts(*screenRoot);
    if (StatisticsData::GetNoticeAgreeValue() != 0) {
        StartCoroutine(CheckRemoteConfig());
    } else {
        ShowPopup(kNoticePopup);
    }
}

engine::ui::SceneLoader* StartSceneLoader::Loader() {
    // Looked up once and kept; a loader assigned beforehand wins, and null comes back when the
    // object has none.
    if (!mySceneLoader) {
        if (auto* loader = GetComponent<engine::ui::SceneLoader>()) mySceneLoader = *loader;
    }
    return mySceneLoader.Get();
}

void StartSceneLoader::ShowPopup(const std::string& name) {
    if (statusLine) statusLine->SetActive(false);
    engine::ui::PopupManager::ShowPopup(name, false);
}

engine::Routine StartSceneLoader::CheckRemoteConfig() {
    engine::log::Info("checking the app's version {} against the published one",
                      VersionManager::GetCurrentGameVersion());
    // The check answers on a worker thread; a device where it never answers must still start.
    float waited = 0.0f;
    // Counts unscaled time, so a paused or slowed game clock cannot stretch the wait. With frames
    // of 0.5 s it gives up after the fourth, at 2.0 s.
    while (!AnalyticsManager::b_isDone.load() && waited < kAnalyticsWaitLimit) {
        co_await engine::NextFrame{};
        waited += engine::Time::UnscaledDeltaTime();
    }
    // Tests the flag again rather than the time, so an answer arriving during the last awaited
    // frame is not reported as missing.
    if (!AnalyticsManager::b_isDone.load()) {
        engine::log::Warn("the analytics check did not answer within {} s; starting without it",
                          kAnalyticsWaitLimit);
    }
    // The float reading is kept for its other callers; the decision compares the texts.
    AnalyticsManager::GetRemoteVersion();
    if (VersionManager::IsRemoteNewer()) {
        engine::log::Info("version {} is published, this is {}: the update popup stays",
                          VersionManager::GetRemoteGameVersion(),
                          VersionManager::GetCurrentGameVersion());
        ShowPopup(kUpdatePopup);
    } else {
        StartSceneLoad();
    }
}

void StartSceneLoader::StartSceneLoad() {
    if (m_leaving) return;
    // Set before the load request, so a repeated call returns above instead of loading twice.
    m_leaving = true;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) return;
    if (StatisticsData::GetTutorialProgressCount() == 0) {
        scenes->LoadScene(kTutorialSceneName, engine::LoadSceneMode::Single);
    } else if (engine::ui::SceneLoader* loader = Loader()) {
        loader->LoadScene();
    } else {
        engine::log::Error("the start scene has no scene loader to leave through");
    }
}
