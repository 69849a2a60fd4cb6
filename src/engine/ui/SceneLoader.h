#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// Loads scenes by name when asked (a button, the end of a loading screen), singly or additively
// through the engine's scene manager, and tells when the load has completed (the next frame).
class SceneLoader final : public Behaviour {
  public:
    // The scene and mode LoadScene() uses.
    void SetScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    const std::string& SceneName() const { return m_sceneName; }

    // Loads the configured scene.
    void LoadScene();
    // Loads a scene by name, replacing every other scene.
    void LoadSceneSingle(const std::string& name) { Load(name, LoadSceneMode::Single); }
    // Loads a scene by name on top of the loaded ones.
    void LoadSceneAdditive(const std::string& name) { Load(name, LoadSceneMode::Additive); }
    // Unloads a loaded scene by name.
    void UnloadScene(const std::string& name);
    // A load asked for by this loader has not completed yet.
    bool IsLoading() const;

    // Fired with the scene's name when a load completes (if this loader still lives: a single
    // load usually unloads the loader's own scene first).
    UiEvent<const std::string&>& OnLoaded() { return m_onLoaded; }

    void Update() override;

  private:
    void Load(const std::string& name, LoadSceneMode mode);

    std::string m_sceneName;
    LoadSceneMode m_mode = LoadSceneMode::Single;
    std::string m_loading;
    SceneOperation m_operation;
    bool m_waiting = false;
    UiEvent<const std::string&> m_onLoaded;
};

}  // namespace engine::ui
