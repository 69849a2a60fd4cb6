#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"
#include "engine/util/Math.h"

namespace engine::ui {

class RectTransform;

// How a popup behaves; given when it is registered.
struct PopupSettings {
    bool hideOnBackKey = true;      // the back key hides it when it is the topmost popup
    bool hideOnOverlayTap = false;  // a tap outside its panel (on its overlay) hides it
    // Key of the PopupCanvas it appears under ("" is the default container).
    std::string container;
    // The full-screen overlay behind the panel always catches touches; it is see-through unless
    // given a colour (the game dims the scene with its own overlay view).
    Color overlayColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Seconds of the show (fade in, panel growing to full size) and hide (fade out) animations,
    // on unscaled time so popups move while the game is paused; 0 is instant.
    float showDuration = 0.25f;
    float hideDuration = 0.15f;
};

// The component on a visible popup's root object, which the popup manager creates from the
// popup's factory and names by the popup's name ("Popup - Continue"). The root covers its popup
// canvas; its first child is the overlay, then what the factory built. The panel (the child named
// "Panel" unless set) is the part that grows in. Hiding plays the hide animation, then destroys
// the popup; a queued popup that is gone lets the next one in the queue show.
class Popup final : public Behaviour {
  public:
    const std::string& Name() const { return m_name; }
    const PopupSettings& Settings() const { return m_settings; }
    void SetHideOnBackKey(bool on) { m_settings.hideOnBackKey = on; }
    void SetHideOnOverlayTap(bool on) { m_settings.hideOnOverlayTap = on; }
    // True when it came through the queue.
    bool IsQueued() const { return m_queued; }

    // Hides the popup (once; later calls do nothing): hide animation, then destroyed.
    void Hide();
    // Showing or shown, not hiding.
    bool IsVisible() const { return !m_hiding; }
    bool IsHiding() const { return m_hiding; }
    // The show animation has finished.
    bool IsShown() const { return m_shown; }

    // The part that grows in and out (the root when none).
    RectTransform* Panel() const;
    void SetPanel(RectTransform* panel);

    // Fired when the show animation ends, when hiding starts, and when the hide animation ends
    // (just before the popup is destroyed).
    UiEvent<>& OnShown() { return m_onShown; }
    UiEvent<>& OnHideStarted() { return m_onHideStarted; }
    UiEvent<>& OnHidden() { return m_onHidden; }

    // The overlay was tapped (the overlay's handler calls it).
    void OverlayTapped();

  private:
    friend class PopupManager;
    void Begin(std::string name, const PopupSettings& settings, bool queued);
    void Finish();

    std::string m_name;
    PopupSettings m_settings;
    bool m_queued = false;
    bool m_hiding = false;
    bool m_shown = false;
    bool m_finished = false;
    Ref<RectTransform> m_panel;
    Sequence m_animation;
    UiEvent<> m_onShown;
    UiEvent<> m_onHideStarted;
    UiEvent<> m_onHidden;
};

// The overlay behind a popup's panel: it catches every tap that misses the panel, so nothing
// under a popup is touched, and tells its popup.
class PopupOverlay final : public Behaviour, public PointerHandler {
  public:
    bool WantsPress() const override { return true; }
    void OnPointerClick(const PointerEvent& e) override;
};

// Marks the container under which popups appear (an object covering the screen inside a canvas).
// Several may exist; a popup goes to the live container with its settings' key, preferring the
// one in the active scene, else the one loaded last.
class PopupCanvas final : public Behaviour {
  public:
    const std::string& Key() const { return m_key; }
    void SetKey(std::string key) { m_key = std::move(key); }

  private:
    std::string m_key;
};

}  // namespace engine::ui
