#pragma once

#include "core/GameDataManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/util/Math.h"

// A finished building's answer to a tap: it squashes and springs back (a punch of its scale),
// once per tap; a tap while it plays starts it again from its rest scale. The app-wide data
// manager's touch processing finds it on the tapped building as its tap target.
class BuildingAnimationManager : public engine::Behaviour, public BuildingTapTarget {
  public:
    // How strongly and how long the building springs.
    float f_strength = 0.12f;
    float f_duration = 0.45f;

    void Awake() override;
    void PlayAnimation();
    void PlayTapAnimation() override { PlayAnimation(); }
    bool IsPlaying() const { return m_punch.IsActive(); }

  private:
    engine::Vec3 m_restScale{1.0f, 1.0f, 1.0f};
    engine::TweenHandle m_punch;
};
