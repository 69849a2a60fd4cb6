#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

// The scenes of the app's start and of the way between the lobby and the puzzle:
//   "StartScene"        the first scene: the game's name over a morning sky while the start
//                       checks run; the notice or the update popup appear over it.
//   "TutorialScene"     the first run's bridge into the lobby (marks the tutorial done).
//   "GuideLoadingScene" the loading screen with a tip, on top of the lobby (and the puzzle).
namespace scenes {

inline constexpr const char* kStartScene = "StartScene";
inline constexpr const char* kTutorialScene = "TutorialScene";
inline constexpr const char* kGuideLoadingScene = "GuideLoadingScene";

void BuildStartScene(engine::Scene& scene);
void BuildTutorialScene(engine::Scene& scene);
void BuildGuideLoadingScene(engine::Scene& scene);

// The start screens' backdrop under a canvas: the sky, drifting clouds and the game's name.
void BuildStartBackdrop(engine::Scene& scene, engine::Transform& canvas);

}  // namespace scenes
