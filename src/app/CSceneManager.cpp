/*
 * Settles on a loader at start, preferring one already assigned, and hands it its own scene name;
 * without one it logs a warning and stays put.
 */
#include "app/CSceneManager.h"

#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"

void CSceneManager::Start() {
    if (!mySceneLoader) {
        if (auto* loader = GetComponent<engine::ui::SceneLoader>()) mySceneLoader = *loader;
    }
    engine::ui::SceneLoader* loader = mySceneLoader.Get();
    if (!loader) {
        engine::log::Warn("{} has no scene loader to move on with", GetGameObject().GetName());
        return;
    }
    loader->LoadSceneSingle(loader->SceneName());
}
