/*
 * Starts a named load on the current scene manager, then polls the operation in Update() and
 * reports its completion once through OnLoaded().
 */
#include "engine/ui/SceneLoader.h"

#include "engine/util/Log.h"

namespace engine::ui {

void SceneLoader::SetScene(std::string name, LoadSceneMode mode) {
    m_sceneName = std::move(name);
    m_mode = mode;
}

void SceneLoader::LoadScene() {
    Load(m_sceneName, m_mode);
}

void SceneLoader::Load(const std::string& name, LoadSceneMode mode) {
    SceneManager* scenes = SceneManager::Current();
    if (!scenes || name.empty()) {
        log::Error("scene loader: nothing to load (\"{}\")", name);
        return;
    }
    m_operation = scenes->LoadScene(name, mode);
    m_loading = name;
    // A load that fails at once is not waited for, so it fires no event.
    m_waiting = !m_operation.Failed();
}

void SceneLoader::UnloadScene(const std::string& name) {
    if (SceneManager* scenes = SceneManager::Current()) scenes->UnloadScene(name);
}

bool SceneLoader::IsLoading() const {
    return m_waiting && !m_operation.IsDone();
}

void SceneLoader::Update() {
    if (!m_waiting || !m_operation.IsDone()) return;
    // Cleared before the event, so a listener that starts another load keeps its wait.
    m_waiting = false;
    m_onLoaded.Invoke(m_loading);
}

}  // namespace engine::ui
