#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// The tints a selectable gives its target graphic in each state (multiplied with the graphic's
// own colour, then by the multiplier).
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78431f, 0.78431f, 0.78431f, 1.0f};
    Color disabledColor{0.78431f, 0.78431f, 0.78431f, 0.5f};
    float colorMultiplier = 1.0f;
};

// The base of the widgets the player operates (buttons, toggles, sliders, scroll bars): an
// interactable flag, the tint of its target graphic per state, and the rule that it reacts only
// while it and every canvas group above it are interactable.
class Selectable : public Behaviour, public PointerHandler {
  public:
    enum class State { Normal, Pressed, Disabled };

    // The object's own switch.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // The own switch, the behaviour being live and every canvas group above allowing it.
    bool IsInteractable() const;

    // The graphic that shows the state (the object's own graphic unless set).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { m_target = graphic; }
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    // Sets only the disabled tint (the in-game item buttons' grey).
    void SetDisabledColor(Color color);

    State CurrentState() const;
    // Puts the state tint on the target graphic now (also done every frame).
    void ApplyTint();

    bool WantsPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

  protected:
    bool IsPressed() const { return m_pressed; }

  private:
    bool m_interactable = true;
    bool m_pressed = false;
    Ref<Graphic> m_target;
    ColorBlock m_colors;
};

}  // namespace engine::ui
