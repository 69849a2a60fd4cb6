#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace scenes {

// Registers the builder of every scene of the game with the scene manager; returns the name of
// the scene the game starts in (the caller asks for it, and the first frame builds it).
std::string RegisterScenes(engine::SceneManager& scenes);

}  // namespace scenes
