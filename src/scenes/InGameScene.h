#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The puzzle scene: the board of 5 x 7 cells with its anchors, the five column pads with their
// arrows, the launcher, the game-over area, the preview slots, the HUD (score, best score, menu,
// leaderboard, the three items), the gift bubble, the clouds, and the managers wired to them.
inline constexpr const char* kInGameScene = "InGameScene";

// Fills the puzzle scene (the builder registered under kInGameScene). The prefabs of
// RegisterInGamePrefabs must be registered first (RegisterScenes does it).
void BuildInGameScene(engine::Scene& scene);

}  // namespace scenes
