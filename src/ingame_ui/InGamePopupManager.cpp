/*
 * Forwards the puzzle's popup requests to the framework's PopupManager, where the second argument
 * of ShowPopup chooses between queued (true) and immediate (false). The overloads taking a popup
 * object pass on only its name.
 */
#include "ingame_ui/InGamePopupManager.h"

#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"

void InGamePopupManager::ShowPopupAddToQueue(const std::string& name) {
    engine::ui::PopupManager::ShowPopup(name, true);
}

void InGamePopupManager::ShowPopupAddToQueue(const engine::ui::Popup& popup) {
    ShowPopupAddToQueue(popup.Name());
}

void InGamePopupManager::ShowPopupWithoutQueue(const std::string& name) {
    engine::ui::PopupManager::ShowPopup(name, false);
}

void InGamePopupManager::ShowPopupWithoutQueue(const engine::ui::Popup& popup) {
    ShowPopupWithoutQueue(popup.Name());
}

int InGamePopupManager::GetPopupCount() {
    return engine::ui::PopupManager::QueueCount();
}
