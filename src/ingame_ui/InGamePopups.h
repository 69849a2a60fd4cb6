#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// The factories of the puzzle's own popups (the two game-over popups and the quit question) and
// their registration with the engine's popup manager. Each factory builds the popup's content (a
// panel named "Panel" with a title, a line of text and its buttons) under the parent it is given
// and returns its root; the popup manager wraps it in the popup object named after the popup.
namespace ingame_popups {

// "Popup - Continue": "RubyButton", "VideoButton", "CloseButton", run by ContinuePopupManager.
engine::GameObject& MakeContinuePopup(engine::Scene& scene, engine::Transform* parent);
// "Popup - GameOver": the character and "OkButton", run by CloseGameOverPopup (it also closes
// by itself); its closing opens the result drawer.
engine::GameObject& MakeGameOverPopup(engine::Scene& scene, engine::Transform* parent);
// "Popup - WantQuit": "ResumeButton", "LeaveButton", run by WantQuitPopupManager.
engine::GameObject& MakeWantQuitPopup(engine::Scene& scene, engine::Transform* parent);
// Registers all three (replacing earlier registrations). The back key leaves the two game-over
// popups open: each must be answered by one of its buttons, or the game would hang between a
// full board and its end; it answers the quit question with "Resume".
void RegisterInGamePopups();

}  // namespace ingame_popups
