#include "app/MainUIManager.h"

#include "core/CDefine.h"
#include "engine/scene/SceneManager.h"
#include "services/AnalyticsManager.h"

void MainUIManager::Play2048Game() {
    AnalyticsManager::Log("play2048", "Start", 0);
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) return;
    if (scenes->HasScene(kLoadingSceneName)) {
        scenes->LoadScene(kLoadingSceneName, engine::LoadSceneMode::Additive);
    } else {
        scenes->LoadScene(CDefine::InGameSceneName, engine::LoadSceneMode::Additive);
    }
}
