/*
 * Keeps a character walking through two halves that start each other: Arrive sets the facing,
 * idles and picks a target, and WalkTo moves there and starts Arrive again on completion. Either
 * the routine or the tween carries the walk, so stopping has to end both. WalkTo changes i_index
 * only on completion, so after an interruption Arrive runs for the last waypoint reached.
 */
#include "meta/CharacterMoveManager.h"

#include "engine/render/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"

namespace {

constexpr float kIdleMin = 1.0f;
constexpr float kIdleMax = 2.0f;
constexpr float kWalkMin = 8.0f;
constexpr float kWalkMax = 15.0f;

}  // namespace

std::string CharacterMoveManager::FrontSkin() const {
    return GetGameObject().GetName();
}

std::string CharacterMoveManager::BackSkin() const {
    return FrontSkin() + "_back";
}

float CharacterMoveManager::Facing() const {
    return GetTransform().LocalScale().x;
}

void CharacterMoveManager::SetFacing(float sign) {
    engine::Vec3 s = GetTransform().LocalScale();
    s.x = sign;
    GetTransform().SetLocalScale(s);
}

void CharacterMoveManager::UseSkin(const std::string& skin) {
    animationSkin = skin;
    if (myCharactor && myCharactor->HasSkin(skin)) myCharactor->SetSkin(skin);
}

void CharacterMoveManager::Start() {
    if (!myCharactor)
        myCharactor = GetGameObject().GetComponentInChildren<engine::SkeletonAnimation>();
    animationSkin = FrontSkin();
    // Relies on the integer Range leaving out its upper bound, since index 3 would lie past the
    // last waypoint.
    i_index = engine::Random::Range(0, static_cast<int>(waypoints.size()));
    GetTransform().SetLocalPosition(waypoints[static_cast<std::size_t>(i_index)]);
    m_started = true;
    if (!m_stopped) m_routine = StartCoroutine(Arrive());
}

void CharacterMoveManager::OnEnable() {
    // Both halves must be idle, or two loops would drive the same character; m_started holds this
    // back until Start has chosen a waypoint.
    if (m_started && !m_stopped && !m_routine.IsRunning() && !m_move.IsActive()) {
        m_routine = StartCoroutine(Arrive());
    }
}

void CharacterMoveManager::OnDisable() {
    // Not completing the move keeps its callback from changing i_index and starting Arrive on a
    // disabled character.
    m_move.Kill(false);
    m_routine.Stop();
}

void CharacterMoveManager::StopWalking() {
    m_stopped = true;
    m_move.Kill(false);
    m_routine.Stop();
    if (myCharactor) myCharactor->SetAnimation(0, "idle", true);
}

engine::Routine CharacterMoveManager::Arrive() {
    if (i_index == 0) {
        // Back at the far end: a character coming back shows its front again; one that walked
        // there facing front turns round.
        const bool mirrored = Facing() != 1.0f;
        // With the front skin the character turns, so scale 1 becomes -1. With the back skin, as
        // after a walk from the middle, only the skin changes and the scale stays.
        if ((mirrored && animationSkin != BackSkin()) ||
            (!mirrored && animationSkin == FrontSkin())) {
            SetFacing(-Facing());
        } else {
            UseSkin(FrontSkin());
        }
    } else if (i_index == 2 && Facing() == -1.0f) {
        SetFacing(1.0f);
    }
    if (myCharactor) myCharactor->SetAnimation(0, "idle", true);
    co_await engine::WaitForSeconds(engine::Random::Range(kIdleMin, kIdleMax));
    // The character may have been disabled or stopped during the idle wait, so this is checked
    // again before a walk begins.
    if (!IsActiveAndEnabled() || m_stopped) co_return;
    if (i_index != 1) {
        WalkTo(1, animationSkin == BackSkin() ? "walk_back" : "walk");
    } else if (engine::Random::Range(0, 2) == 0) {
        // A facing of exactly 1 becomes -1 and anything else becomes 1, so the result is one of
        // the two values the comparisons expect.
        SetFacing(Facing() == 1.0f ? -1.0f : 1.0f);
        UseSkin(FrontSkin());
        WalkTo(2, "walk");
    } else {
        SetFacing(Facing() == 1.0f ? -1.0f : 1.0f);
        UseSkin(BackSkin());
        WalkTo(0, "walk_back");
    }
}

void CharacterMoveManager::WalkTo(int waypoint, const char* animation) {
    if (myCharactor) myCharactor->SetAnimation(0, animation, true);
    engine::Ref<engine::Transform> t(GetTransform());
    const engine::Vec3 to = waypoints[static_cast<std::size_t>(waypoint)];
    m_move = engine::TweenManager::Current()->To<engine::Vec3>(
        [t] { return t ? t->LocalPosition() : engine::Vec3{}; },
        [t](engine::Vec3 p) {
            if (t) t->SetLocalPosition(p);
        },
        to, engine::Random::Range(kWalkMin, kWalkMax));
    // The link ties the tween to the object's life, which matters because the callback uses
    // `this`.
    m_move.SetLink(GetGameObject().Watch()).OnComplete([this, waypoint] {
        i_index = waypoint;
        if (IsActiveAndEnabled() && !m_stopped) m_routine = StartCoroutine(Arrive());
    });
}
