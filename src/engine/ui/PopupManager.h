#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Popup.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::ui {

// Popups by name. A popup is registered with a factory (the prefab form: it builds the popup's
// content under the parent it is given and returns the root) and settings. Showing it at once
// builds it now under its popup canvas; showing it queued hands it to the queue, which shows one
// queued popup at a time: a queued popup waits while another queued popup is visible and shows
// when that one is gone. Popups shown at once ignore the queue and are ignored by it.
//
// The queue lists the queued popups that are not gone yet, oldest first; its head is the one on
// screen once it has been shown, so "the queue is empty" means no queued popup is waiting or
// showing. Clearing the queue drops the waiting ones only. State lives for the process; popups
// belong to scenes, and a popup that vanishes with its scene leaves the queue by itself.
class PopupManager {
  public:
    using Factory = std::function<GameObject&(Scene&, Transform* parent)>;

    // Registers (or replaces) a popup by its full name ("Popup - Continue").
    static void Register(const std::string& name, Factory factory, PopupSettings settings = {});
    static bool IsRegistered(const std::string& name);
    // Forgets one registration / all of them (tests).
    static void Unregister(const std::string& name);
    static void ClearRegistrations();

    // Shows a popup at once, or through the queue. Returns the popup when it is on screen now;
    // null when it waits in the queue, and null (logged) for an unknown name or when no popup
    // canvas for it is loaded.
    static Popup* ShowPopup(const std::string& name, bool queued);
    // Hides the topmost visible popup of that name; false when none is visible.
    static bool HidePopup(const std::string& name);
    // Hides every visible popup.
    static void HideAll();

    // Names of the visible popups (not hiding), in the order they were shown.
    static std::vector<std::string> VisiblePopups();
    static bool IsVisible(const std::string& name);
    // The topmost visible popup of that name, or null.
    static Popup* Find(const std::string& name);
    // The topmost visible popup, or null.
    static Popup* Topmost();

    // Names in the queue, oldest first (see above).
    static std::vector<std::string> Queue();
    static int QueueCount();
    // Drops the waiting popups of the queue (the one on screen stays).
    static void ClearQueue();

    // Fired with the popup's name when one appears and when one is gone.
    static UiEvent<const std::string&>& OnPopupShown();
    static UiEvent<const std::string&>& OnPopupHidden();

    // The back key went down: the topmost visible popup hides if its settings say so. True when
    // a popup took the key (hidden, or kept because it does not hide on the back key).
    static bool HandleBackKey();
    // Per-frame housekeeping: forgets popups that are gone and shows the next queued one.
    static void Update();
    // Forgets visible popups and the queue (a new engine run); registrations stay.
    static void ResetState();

  private:
    friend class Popup;
    static Popup* Create(const std::string& name, bool queued);
    static void PopupGone(Popup& popup);
    static void Pump();
};

}  // namespace engine::ui
