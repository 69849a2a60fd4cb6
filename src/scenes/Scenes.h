#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace scenes {

// Registers the builder of every scene of the game, its prefabs and its popups with the scene
// manager.
void RegisterScenes(engine::SceneManager& scenes);

// The scene the game starts in, as a player gets it (the start-up asks for it, and the first
// frame builds it). The one place that chooses it.
std::string FirstScene();

}  // namespace scenes
