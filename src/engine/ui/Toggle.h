#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// An on / off switch. A click flips it (while interactable); its graphic (a check mark) is shown
// only while it is on, and listeners hear every change of the value.
class Toggle final : public Selectable {
  public:
    bool IsOn() const { return m_isOn; }
    // Sets the value; listeners hear it when it changes.
    void SetIsOn(bool on);
    // Sets the value without telling the listeners (restoring a saved switch).
    void SetIsOnWithoutNotify(bool on);

    // The graphic shown while on.
    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    UiEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(const PointerEvent& e) override;

  private:
    void ShowGraphic();

    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    UiEvent<bool> m_onValueChanged;
};

}  // namespace engine::ui
