#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes::ingame {

// Fills the result drawer: two pages in a horizontal scroll view (the score and its bonus rows
// with the running totals and "NextButton"; the building under construction with its bar and
// "ToLobbyButton"), driven by a GameResultShowManager on the drawer that starts when the drawer
// has opened.
void BuildResultDrawer(engine::Scene& scene, engine::GameObject& drawer);

}  // namespace scenes::ingame
