/*
 * Runs the click listeners for both pointer and code clicks, if interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Click() {
    if (!IsInteractable()) return false;
    m_onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace engine::ui
