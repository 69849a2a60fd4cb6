#pragma once

#include <string>

namespace engine::ui {
class Popup;
}

// The puzzle scene's entry to the popup queue of the UI framework. It has no state: every
// operation is static and works on the framework's process-wide popups, so a popup of the puzzle
// can be shown from a tween callback, a routine or another scene's code alike.
class InGamePopupManager {
  public:
    InGamePopupManager() = delete;

    // Shows the popup of that name queued: at once when no other queued popup is visible,
    // otherwise when the ones before it are gone. An unknown name is logged and shows nothing.
    static void ShowPopupAddToQueue(const std::string& name);
    // The same for a popup object (by its name).
    static void ShowPopupAddToQueue(const engine::ui::Popup& popup);
    // Shows the popup of that name at once, ignoring the queue.
    static void ShowPopupWithoutQueue(const std::string& name);
    static void ShowPopupWithoutQueue(const engine::ui::Popup& popup);
    // Popups waiting in (or showing from) the framework's queue; the puzzle handles board touches
    // only while this is 0.
    static int GetPopupCount();
};
