#include "scenes/Scenes.h"

#include "engine/scene/SceneManager.h"
#include "scenes/PlaceholderScene.h"

namespace scenes {

std::string RegisterScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(kPlaceholderScene, BuildPlaceholderScene);
    return kPlaceholderScene;
}

}  // namespace scenes
