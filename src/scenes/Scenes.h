#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace scenes {

// The scene the game opens in: the start scene, which goes on to the tutorial or the lobby.
inline constexpr const char* kFirstScene = "StartScene";

// Registers the builder of every scene of the game with the scene manager; returns the name of
// the scene the game starts in (the caller asks for it, and the first frame builds it).
std::string RegisterScenes(engine::SceneManager& scenes);

}  // namespace scenes
