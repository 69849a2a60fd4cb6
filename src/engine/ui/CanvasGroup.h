#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::ui {

// Alpha and input switches for a whole branch of the UI. Every element below a group takes the
// group's alpha (multiplied through nested groups), is interactable only while every group above
// it is, and is hit by the UI ray cast only while every group above it blocks ray casts. A group
// with ignoreParentGroups stops the inheritance from the groups above it. A disabled group has no
// effect.
class CanvasGroup final : public Behaviour {
  public:
    CanvasGroup();
    ~CanvasGroup() override;
    float Alpha() const { return m_alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // What the groups above (and on) an object say, combined.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

    // The CanvasGroup of an object, added when it has none.
    static CanvasGroup& Of(GameObject& object);

  private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
