#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Popup;
}

class InGameUIManager;

// On "Popup - WantQuit" (the back key in the puzzle): "ResumeButton" closes it and the game goes
// on; "LeaveButton" ends the game as the HUD's ExitGame does and leaves the puzzle through
// CloseSceneToLobby (which starts a fresh game while there is no lobby to go to).
class WantQuitPopupManager : public engine::Behaviour {
  public:
    // The HUD; found through the nearest PopupCanvasManager above the popup when unset.
    engine::Ref<InGameUIManager> inGameUIManager;

    // Bound to "ResumeButton": the popup hides.
    void ResumeGame();
    // Bound to "LeaveButton": the popup hides, the game ends and the puzzle is left.
    void LeaveGame();

  private:
    InGameUIManager* Hud();
    void HidePopup();
};
