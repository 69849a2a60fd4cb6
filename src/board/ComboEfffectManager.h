#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class WorldText;
}

// The floating texts of one merge, on the pooled object "ComboEffect": the points ("+" and the
// grouped points, on scoreText) and, from combo 2 on, the combo ("Combo x3", on the object's own
// world text) shown first. The object returns itself to the pool when its points have faded.
class ComboEfffectManager : public engine::Behaviour {
  public:
    // Shows the points (set by the scene; a child of the effect object).
    engine::Ref<engine::WorldText> scoreText;

    // Seconds the combo text rises and how far, before the points follow.
    static constexpr float kComboRiseDuration = 0.2f;
    static constexpr float kComboRise = 0.4f;
    static constexpr float kTextFadeDuration = 0.1f;

    // Starts the texts of a merge at combo i_comboNumber placed at v2TargetPosition: at combo 1
    // only the points, sinking 0.9 in all; otherwise "Combo x" and the combo first.
    void PlayComboEffect(int i_comboNumber, engine::Vec2 v2TargetPosition, int i_gotScore);
    // The points appear, move down (0.2 over 0.2 s after a combo text, 0.4 over 0.3 s without),
    // stay 0.36 s, fade over 0.1 s, and the object returns to the pool.
    void PlayScoreEffect(engine::Vec2 v2TargetPosition, bool withCombo);

  private:
    engine::WorldText* ComboText() const;
};
