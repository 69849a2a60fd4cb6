#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "engine/util/Math.h"

class AnimationEventReceiver;

// Plays one item animation (the skip's paw, the magic wand, the hammer) on the pooled animation
// object it sits on, and raises that animation's events on the AnimationEventReceiver of the
// object's children, in order, on game time (seconds from the start):
//   Skip    start 0, hit f_hitTime, scratch f_scratchTime, end f_endTime
//   Magic   start 0, hit f_hitTime, end f_endTime (or later, see below)
//   Hammer  start 0, hit f_hitTime, end f_endTime (or later, see below)
// The end of magic and hammer rescans the whole board, so it waits (at most 5 s) until the board
// is at rest: the doubled brick's scan 0.4 s after the hit and the falls 0.3 s after a hammer
// hit have run by then (keep f_endTime - f_hitTime above 0.4 for magic).
// It plays each time the controller takes the object from the pool for a use (from the next
// frame, once the controller holds it as its current animation object), and stops when the object
// goes back (OnDisable). The motion is a pop-in, a swing (hammer), a swipe (paw) or a spin (wand)
// and a shrink before the end; the art comes from the scene.
class ItemAnimationTimeline : public engine::Behaviour {
  public:
    enum class Kind { Skip, Magic, Hammer };

    Kind e_itemKind = Kind::Skip;
    // Seconds from the start at which the hit, the scratch (skip only) and the end are raised.
    float f_hitTime = 0.35f;
    float f_scratchTime = 0.55f;
    float f_endTime = 0.9f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Play();
    // True when the controller holds this object as the animation of its current use.
    bool IsCurrentUse() const;
    AnimationEventReceiver* Receiver() const;
    void StartMotion();

    engine::Vec3 m_baseScale{1.0f, 1.0f, 1.0f};
    float m_baseRotation = 0.0f;
    engine::RoutineHandle m_routine;
    engine::Sequence m_motion;
};
