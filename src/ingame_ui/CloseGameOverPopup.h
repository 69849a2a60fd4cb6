#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class SkeletonAnimation;
}
namespace engine::ui {
class Popup;
}

class InGameUIManager;

// On "Popup - GameOver": a short thumbs-up when it appears; when it closes, the result screen
// opens (InGameUIManager::ShowGameResultDrawer, once). Its two buttons leave the finished board:
// "RestartButton" starts the next game, "LobbyButton" goes back to the lobby; both close the
// popup first, so the finished game is counted and paid before the puzzle goes away.
class CloseGameOverPopup : public engine::Behaviour {
  public:
    // The popup's character (taken from its children when unset).
    engine::Ref<engine::SkeletonAnimation> myCharactor;
    // The popup this sits on (found above it when unset).
    engine::Ref<engine::ui::Popup> m_popup;
    // The HUD; found through the nearest PopupCanvasManager above the popup when unset.
    engine::Ref<InGameUIManager> inGameUIManager;

    // Finds its references, binds the closing of the popup and plays "thumbsUp" after 0.2 s.
    void Start() override;

    // Bound to the closing of the popup: the result screen opens (only the first time).
    void CloseTheGameOverPopup();
    // The two buttons: close the popup, then restart / leave for the lobby.
    void RestartGame();
    void GoToLobby();

  private:
    InGameUIManager* Hud();
    bool m_closed = false;
};
