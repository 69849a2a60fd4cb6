/*
 * Answers the quit popup's two buttons; both hide it, and leaving also ends the game through a HUD
 * reference that is cached once found.
 */
#include "ingame_ui/WantQuitPopupManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Popup.h"
#include "ingame_ui/InGameUIManager.h"
#include "ingame_ui/PopupCanvasManager.h"

InGameUIManager* WantQuitPopupManager::Hud() {
    if (!inGameUIManager) inGameUIManager = PopupCanvasManager::FindHud(GetTransform());
    if (!inGameUIManager) {
        if (auto* hud = engine::FindObjectOfType<InGameUIManager>()) inGameUIManager = *hud;
    }
    return inGameUIManager.Get();
}

void WantQuitPopupManager::HidePopup() {
    if (auto* popup = GetComponentInParent<engine::ui::Popup>()) popup->Hide();
}

void WantQuitPopupManager::ResumeGame() {
    HidePopup();
}

void WantQuitPopupManager::LeaveGame() {
    // The lookup climbs from this popup's own transform, so it runs before the popup is hidden.
    InGameUIManager* hud = Hud();
    HidePopup();
    // With no HUD the popup still closes, but the game is not ended.
    if (!hud) return;
    hud->ExitGame();
    hud->CloseSceneToLobby();
}
