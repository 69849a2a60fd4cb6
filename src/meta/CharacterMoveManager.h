#pragma once

#include <array>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/util/Math.h"

namespace engine {
class SkeletonAnimation;
}

// A townsperson walking back and forth on a plot not yet built on: idle at a waypoint for 1 to 2
// seconds, then a walk of 8 to 15 seconds to the next one (0 and 2 are the ends, 1 the middle).
// From the middle it turns either way: towards waypoint 2 facing front ("walk"), or towards
// waypoint 0 showing its back ("walk_back" with the back skin). Facing is the sign of the
// horizontal scale. Walking ends for good when the plot is cleared (StopWalking) and pauses while
// the character is disabled.
class CharacterMoveManager : public engine::Behaviour {
  public:
    std::array<engine::Vec3, 3> waypoints{};
    int i_index = 0;
    engine::Ref<engine::SkeletonAnimation> myCharactor;
    std::string animationSkin;

    // Takes the character, picks a random start waypoint and starts walking.
    void Start() override;
    // Walking resumes where it stopped when the character is shown again (unless stopped).
    void OnEnable() override;
    // Kills the move without completing it and stops the walk routine.
    void OnDisable() override;
    // Ends walking for good (the plot is being cleared).
    void StopWalking();

    bool IsStopped() const { return m_stopped; }
    bool IsWalking() const { return m_move.IsActive(); }
    // The front skin is the object's name; the back skin adds "_back".
    std::string FrontSkin() const;
    std::string BackSkin() const;

  private:
    // Arrived at waypoint i_index: set facing, idle, then walk on.
    engine::Routine Arrive();
    void WalkTo(int waypoint, const char* animation);
    void UseSkin(const std::string& skin);
    float Facing() const;
    void SetFacing(float sign);

    engine::RoutineHandle m_routine;
    engine::TweenHandle m_move;
    bool m_started = false;
    bool m_stopped = false;
};
