#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The scene the program opens while the game's own scenes are being built: the game's name over
// a soft sky, a row of bobbing number bricks and a short chime.
inline constexpr const char* kPlaceholderScene = "PlaceholderScene";

// Fills the placeholder scene (the scene builder registered under kPlaceholderScene).
void BuildPlaceholderScene(engine::Scene& scene);

}  // namespace scenes
