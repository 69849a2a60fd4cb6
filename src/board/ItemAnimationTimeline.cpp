/*
 * Plays an item's animation as two parallel tracks: a tween sequence moves the object while a
 * coroutine raises the receiver's events. The tracks do not signal each other; they stay in step
 * because both are computed from the same hit, scratch and end times. Enabling the object starts
 * the coroutine, which begins the motion only after the controller is found to hold this object.
 * The scale and rotation stored in Awake are the base of each motion and are put back on disable,
 * so a pooled object starts its next use unchanged.
 */
#include "board/ItemAnimationTimeline.h"

#include <algorithm>

#include "board/AnimationEventReceiver.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace {

// The longest the end of a magic or hammer use waits for the board to come to rest.
constexpr float kRestWait = 5.0f;

bool BoardAtRest() {
    return InGameData::GetBrickCanMove() && InGameData::ReturnMovableBrickNumber() == 0;
}

}  // namespace

// Taken before any motion touches the transform. Read in the middle of a motion, the base could be
// a shrunken scale, and later uses would start from it.
void ItemAnimationTimeline::Awake() {
    m_baseScale = GetTransform().LocalScale();
    m_baseRotation = GetTransform().LocalRotation();
}

void ItemAnimationTimeline::OnEnable() {
    m_routine = StartCoroutine(Play());
}

void ItemAnimationTimeline::OnDisable() {
    // The motion is stopped before the transform is restored, since a sequence still running would
    // overwrite the restored values.
    m_motion.Kill(false);
    GetTransform().SetLocalScale(m_baseScale);
    GetTransform().SetLocalRotation(m_baseRotation);
}

// Compares addresses, so another pooled copy of the same kind does not count as the current use.
// Without a controller the answer is false and nothing plays.
bool ItemAnimationTimeline::IsCurrentUse() const {
    InGameManager* controller = ingame_calls::Controller();
    if (!controller) return false;
    const engine::GameObject* self = &GetGameObject();
    switch (e_itemKind) {
        case Kind::Skip:
            return controller->ItemAnimation(e_ItemType::Skip) == self;
        case Kind::Magic:
            return controller->ItemAnimation(e_ItemType::Magic) == self;
        case Kind::Hammer:
            return controller->ItemAnimation(e_ItemType::Hammer) == self;
    }
    return false;
}

AnimationEventReceiver* ItemAnimationTimeline::Receiver() const {
    return GetGameObject().GetComponentInChildren<AnimationEventReceiver>();
}

void ItemAnimationTimeline::StartMotion() {
    engine::TweenManager& tweens = *engine::TweenManager::Current();
    engine::Ref<engine::Transform> self(GetTransform());
    const engine::Vec3 base = m_baseScale;
    const float rotation = m_baseRotation;
    auto scaleTo = [&tweens, self](engine::Vec3 to, float duration) {
        return tweens.To<engine::Vec3>(
            [self] { return self ? self->LocalScale() : engine::Vec3{}; },
            [self](engine::Vec3 v) {
                if (self) self->SetLocalScale(v);
            },
            to, duration);
    };
    auto rotateTo = [&tweens, self](float to, float duration) {
        return tweens.To<float>([self] { return self ? self->LocalRotation() : 0.0f; },
                                [self](float v) {
                                    if (self) self->SetLocalRotation(v);
                                },
                                to, duration);
    };
    self->SetLocalScale(base * 0.4f);
    // With the default times both are 0.15 s. A hit earlier than 0.15 s shortens the pop to end on
    // the hit, and an end set before the hit gives a shrink of 0 instead of a negative length.
    const float pop = std::min(0.15f, f_hitTime);
    const float shrink = std::min(0.15f, std::max(0.0f, f_endTime - f_hitTime));
    engine::Sequence motion = tweens.CreateSequence();
    motion.Append(scaleTo(base, pop).SetEase(engine::Ease::OutCubic));
    switch (e_itemKind) {
        case Kind::Hammer:
            // Raised back, then a fast swing that lands on the hit.
            self->SetLocalRotation(rotation + 35.0f);
            // Insert places the swing at a fixed time in the sequence: by default from 0.15 s to
            // 0.35 s, turning from +35 to -15 degrees. The 0.01 floor keeps the duration positive
            // when the hit is no later than the pop.
            motion.Insert(pop, rotateTo(rotation - 15.0f, std::max(0.01f, f_hitTime - pop))
                                   .SetEase(engine::Ease::InQuart));
            break;
        case Kind::Skip:
            self->SetLocalRotation(rotation + 20.0f);
            // The swipe ends on the scratch, not the hit. By default it runs from 0.15 s to 0.55
            // s, so the paw passes its base rotation halfway, at 0.35 s, just as the hit is
            // raised.
            motion.Insert(pop, rotateTo(rotation - 20.0f, std::max(0.01f, f_scratchTime - pop))
                                   .SetEase(engine::Ease::InOutQuad));
            break;
        case Kind::Magic:
            // One full turn that ends on the hit, leaving the wand at the angle it started from.
            motion.Insert(pop, rotateTo(rotation + 360.0f, std::max(0.01f, f_hitTime - pop))
                                   .SetEase(engine::Ease::OutCubic));
            break;
    }
    // Starting no earlier than the end of the pop keeps two tweens from writing the scale at once.
    // By default the shrink runs from 0.75 s to 0.9 s. If the end event of a magic or hammer use
    // is delayed, the object stays at 0.2 of its scale meanwhile.
    motion.Insert(std::max(pop, f_endTime - shrink),
                  scaleTo(base * 0.2f, std::max(0.01f, shrink)).SetEase(engine::Ease::InQuad));
    motion.SetLink(GetGameObject().Watch());
    m_motion = motion;
}

engine::Routine ItemAnimationTimeline::Play() {
    // A copy made or parked by the pool is enabled for a moment too; only the use the controller
    // holds plays (it holds it from the frame it was taken).
    co_await engine::NextFrame();
    if (!IsCurrentUse()) co_return;
    AnimationEventReceiver* receiver = Receiver();
    if (!receiver) co_return;
    StartMotion();
    switch (e_itemKind) {
        case Kind::Skip:
            receiver->SkipItemAnimationStart();
            co_await engine::WaitForSeconds(f_hitTime);
            receiver->SkipItemAnimationHitEffect();
            // Each wait is the difference to the previous event: 0.35, 0.2 and 0.35 s add up to
            // the default end of 0.9 s. Times set out of order give a wait of 0, so the events
            // keep their order.
            co_await engine::WaitForSeconds(std::max(0.0f, f_scratchTime - f_hitTime));
            receiver->SkipItemAnimationScratchEffect();
            co_await engine::WaitForSeconds(std::max(0.0f, f_endTime - f_scratchTime));
            receiver->EndOfSkipAnimation();
            break;
        case Kind::Magic:
        case Kind::Hammer: {
            const bool magic = e_itemKind == Kind::Magic;
            if (magic) {
                receiver->MagicItemAnimationStart();
            } else {
                receiver->HammerItemAnimationStart();
            }
            co_await engine::WaitForSeconds(f_hitTime);
            if (magic) {
                receiver->MagicItemAnimationHitEffect();
            } else {
                receiver->HammerItemAnimationHitEffect();
            }
            co_await engine::WaitForSeconds(std::max(0.0f, f_endTime - f_hitTime));
            // The end rescans the whole board; it waits until the hit's own scan or fall has
            // finished, so the rescan meets bricks at rest.
            const double giveUp = engine::Time::TimeSinceStart() + kRestWait;
            // The deadline is fixed before the wait, so the end event is still raised if the board
            // never settles, by default about 0.9 + 5 = 5.9 s after the start.
            co_await engine::WaitUntil(
                [giveUp] { return BoardAtRest() || engine::Time::TimeSinceStart() >= giveUp; });
            if (magic) {
                receiver->EndOfMagicAnimation();
            } else {
                receiver->EndOfHammerAnimation();
            }
            break;
        }
    }
}
