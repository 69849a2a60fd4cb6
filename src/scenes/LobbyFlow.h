#pragma once

class GameDataManager;

namespace engine {
class Scene;
}

namespace scenes {

// Puts the app-wide data manager into the lobby: a root object "GameDataManager" (kept across
// scene loads once it wakes). The lobby's builder calls it and then hands the manager the lobby's
// popup containers, drawers, play button and camera.
GameDataManager& AttachGameDataManager(engine::Scene& scene);

}  // namespace scenes
