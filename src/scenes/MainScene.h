#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The lobby: the town map under a camera the player drags and pinches, and the frame of buttons
// around it (balances, items, side menus, the play button).
inline constexpr const char* kMainScene = "MainScene";

// Fills the lobby scene (the builder registered under kMainScene).
void BuildMainScene(engine::Scene& scene);

}  // namespace scenes
