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

// On "Popup - GameOver": the character's thumbs-up sound 0.2 s after it appears; the popup
// closes by itself after a moment or on "OkButton", and its closing opens the result screen
// (InGameUIManager::ShowGameResultDrawer, once). The finished game was paid when it ended.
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
    // "OkButton" and the popup's own time: it closes.
    void ClosePopup();

    // How long the popup shows before it closes by itself, seconds (unscaled).
    static constexpr float kShowSeconds = 2.0f;

  private:
    InGameUIManager* Hud();
    bool m_closed = false;
};
