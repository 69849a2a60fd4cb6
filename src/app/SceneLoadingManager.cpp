/*
 * Carries the player between lobby and puzzle behind a tip screen. ShowLoadingScreen requests the
 * scene; once it is up, Start fixes the direction from whether the puzzle is loaded and hands it
 * to the routine, which shows a tip, waits, and then loads or unloads. Missing tips, pictures or a
 * missing scene loader are tolerated, so that the move still takes place.
 */
#include "app/SceneLoadingManager.h"

#include "core/CDefine.h"
#include "core/LanguageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/GameEvents.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

void SceneLoadingManager::Start() {
    // A loader assigned beforehand wins; otherwise the one on this object is used, and with
    // neither the routine falls back to the scene manager.
    if (!mySceneLoader) {
        if (auto* loader = GetComponent<engine::ui::SceneLoader>()) mySceneLoader = *loader;
    }
    engine::SceneManager* scenes = engine::SceneManager::Current();
    const bool inPuzzle = scenes && scenes->IsLoaded(CDefine::InGameSceneName);
    m_loadingType = inPuzzle ? e_LoadingType::MainSceneLoading : e_LoadingType::InGameSceneLoading;
    StartCoroutine(LoadingGameSceen(kLoadingSeconds, m_loadingType, ""));
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

int SceneLoadingManager::GetIndexNumberOfTheList(e_LoadingType loadingType) {
    const int first = loadingType == e_LoadingType::MainSceneLoading ? kTipsPerWay : 0;
    // The upper bound is exclusive: on the way back first is 6, so Range(6, 12) yields 6 to 11.
    return engine::Random::Range(first, first + kTipsPerWay);
}

void SceneLoadingManager::ShowTip(int index) {
    // Stored before the range check, so TipIndex() reports the chosen row even when the table
    // lacks it.
    m_tipIndex = index;
    if (index < 0 || index >= static_cast<int>(loadinSceneList.size())) {
        // A short table must not leave the player on a broken screen: the move still happens.
        engine::log::Error("{} has no tip row {}", CDefine::LOADING_SCENE_TABLE, index);
        return;
    }
    const CSVRow& row = loadinSceneList[static_cast<std::size_t>(index)];
    if (titleText)
        titleText->SetText(LanguageManager::GetSpecificWordToTexts(row.GetString("Title")));
    if (descriptionText) {
        descriptionText->SetText(
            LanguageManager::GetSpecificWordToTexts(row.GetString("Description")));
    }
    if (itemImage) {
        if (index < static_cast<int>(itemImages.size()) &&
            itemImages[static_cast<std::size_t>(index)]) {
            itemImage->SetSprite(itemImages[static_cast<std::size_t>(index)]);
        } else {
            engine::log::Error("the loading screen has no picture for tip {}", index);
        }
    }
}

engine::Routine SceneLoadingManager::LoadingGameSceen(float delay, e_LoadingType loadingType,
                                                      std::string /*sceneName*/) {
    // The table is static, so later loading screens reuse the rows; an empty result is read again
    // next time.
    if (loadinSceneList.empty()) loadinSceneList = CSVReader::Read(CDefine::LOADING_SCENE_TABLE);
    ShowTip(GetIndexNumberOfTheList(loadingType));
    co_await engine::WaitForSeconds(delay);
    // Scene manager and loader are looked up after the wait, because a pointer taken before it
    // could be stale by now.
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) co_return;
    engine::ui::SceneLoader* loader = mySceneLoader.Get();
    // Without its loader the screen still moves on: it must never stay up for good.
    const auto unload = [&](const char* name) {
        if (loader) {
            loader->UnloadScene(name);
        } else {
            scenes->UnloadScene(name);
        }
    };
    if (loadingType == e_LoadingType::MainSceneLoading) {
        engine::GameEvents::Send("CloseSceneToLobby");
        unload(CDefine::InGameSceneName);
    } else if (loader) {
        loader->LoadSceneAdditive(CDefine::InGameSceneName);
    } else {
        scenes->LoadScene(CDefine::InGameSceneName, engine::LoadSceneMode::Additive);
    }
    // Comes last because it removes the scene this routine belongs to; the move has to be
    // requested first.
    unload(kSceneName);
}

bool SceneLoadingManager::ShowLoadingScreen() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // An unregistered scene is logged as an error, while a repeated press below returns false
    // quietly.
    if (!scenes || !scenes->HasScene(kSceneName)) {
        engine::log::Error("there is no \"{}\" to load", kSceneName);
        return false;
    }
    // A second press while the screen is coming or showing must not stack a second one.
    if (scenes->IsLoaded(kSceneName) || scenes->IsLoadRequested(kSceneName)) return false;
    scenes->LoadScene(kSceneName, engine::LoadSceneMode::Additive);
    return true;
}
