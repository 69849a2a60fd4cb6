#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Sits on a child of each item animation object (skip, magic, hammer) and receives the
// animation's events in order; the animation object returned to the pool at the end is this
// child's parent. The events are raised by the ItemAnimationTimeline on the same object.
class AnimationEventReceiver : public engine::Behaviour {
  public:
    // The brick the player tapped for magic or the hammer (its own collider).
    static inline engine::Ref<engine::BoxCollider2D> hit;

    // Skip: buttons off, one skip item spent.
    void SkipItemAnimationStart();
    // Skip: vibration, "cat_hit", a small shake; the waiting brick returns to the pool.
    void SkipItemAnimationHitEffect();
    // Skip: "cat_scratch".
    void SkipItemAnimationScratchEffect();
    // Skip: the next brick, buttons back, the animation object back to the pool.
    void EndOfSkipAnimation();
    // Magic: buttons off, one magic item spent.
    void MagicItemAnimationStart();
    // Magic: vibration, sounds, the hit effect; the hit brick doubles; a shake.
    void MagicItemAnimationHitEffect();
    // Magic: highest level, rescan, board back to normal, the animation object back to the pool.
    void EndOfMagicAnimation();
    // Hammer: buttons off, one hammer item spent.
    void HammerItemAnimationStart();
    // Hammer: vibration, sounds, the debris effect showing the brick; the hit brick is destroyed
    // (its upper side falls 0.3 s later); a strong shake.
    void HammerItemAnimationHitEffect();
    // Hammer: highest level, rescan, board back to normal, the animation object back to the pool.
    void EndOfHammerAnimation();

  private:
    // The animation object: this child's parent (or this object when it has none).
    engine::GameObject& AnimationObject() const;
};
