/*
 * Flies one reward piece to its target and reports its amount once on arrival. The straight moves
 * differ only in kind, timing and easing and share Fly, while the curved move builds its own path
 * tween. Both end in Land, which calls onArrive, and then have the object destroyed. Start sets a
 * separate timer that removes a piece even if it never flies.
 */
#include "meta/ObtainableObjManager.h"

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"

namespace {

engine::TweenManager& Tweens() {
    return *engine::TweenManager::Current();
}

// A result coin lingers this long after it lands, so its star burst shows.
constexpr float kCurveLinger = 0.5f;

}  // namespace

void ObtainableObjManager::Start() {
    // The slowest straight flight takes 0.7 + 1.0 = 1.7 s and the slowest curve 1.6 + 0.5 = 2.1 s.
    // Longer ranges must stay below this limit, or a piece disappears before it lands.
    DestroyAfter(kLifetime);
}

void ObtainableObjManager::DestroyAfter(float seconds) {
    Invoke([this] { GetGameObject().Destroy(); }, seconds);
}

void ObtainableObjManager::Fly(e_PieceKind kind, engine::Ref<engine::Transform> target, int value,
                               float waitMin, float waitMax, float flyMin, float flyMax,
                               engine::Ease ease) {
    m_kind = kind;
    m_value = value;
    const float wait = engine::Random::Range(waitMin, waitMax);
    const float flight = engine::Random::Range(flyMin, flyMax);
    engine::Ref<engine::Transform> self(GetTransform());
    // The target's position is read once, here, so a target that moves later is not followed. With
    // an empty target the piece stays where it is but still lands after its wait and flight.
    m_flight = Tweens().To<engine::Vec3>(
        [self] { return self ? self->WorldPosition() : engine::Vec3{}; },
        [self](engine::Vec3 p) {
            if (self) self->SetWorldPosition(p);
        },
        target ? target->WorldPosition() : GetTransform().WorldPosition(), flight);
    // Land runs before Destroy so that onArrive is called while the piece still exists. The link
    // ties the tween to the game object, because the callback uses this.
    m_flight.SetDelay(wait).SetEase(ease).SetLink(GetGameObject().Watch()).OnComplete([this] {
        Land();
        GetGameObject().Destroy();
    });
}

void ObtainableObjManager::Land() {
    if (m_landed) return;
    // Set before the callback, so a callback that leads back here cannot count the piece twice.
    m_landed = true;
    if (onArrive) onArrive(m_kind, m_value);
}

void ObtainableObjManager::GoldObjectMoveToTarget(engine::Ref<engine::Transform> targetObj,
                                                  int i_value, e_CashGainType /*cashGainType*/) {
    Fly(e_PieceKind::gold, targetObj, i_value, 0.3f, 0.7f, 0.6f, 1.0f, engine::Ease::InQuart);
}

void ObtainableObjManager::RubyObjectMoveToTarget(engine::Ref<engine::Transform> targetObj,
                                                  int i_value) {
    Fly(e_PieceKind::ruby, targetObj, i_value, 0.3f, 0.7f, 0.6f, 1.0f, engine::Ease::InQuart);
}

void ObtainableObjManager::SkipItemObjectMoveToTarget(engine::Ref<engine::Transform> targetObj,
                                                      int i_value) {
    Fly(e_PieceKind::skip, targetObj, i_value, 0.3f, 0.7f, 0.5f, 0.9f, engine::Ease::InOutQuart);
}

void ObtainableObjManager::MagicItemObjectMoveToTarget(engine::Ref<engine::Transform> targetObj,
                                                       int i_value) {
    Fly(e_PieceKind::magic, targetObj, i_value, 0.3f, 0.7f, 0.5f, 0.9f, engine::Ease::InQuart);
}

void ObtainableObjManager::HammerItemObjectMoveToTarget(engine::Ref<engine::Transform> targetObj,
                                                        int i_value) {
    Fly(e_PieceKind::hammer, targetObj, i_value, 0.3f, 0.7f, 0.5f, 0.9f, engine::Ease::InQuart);
}

void ObtainableObjManager::GoldObjectMoveToTargetWithCurve(
    engine::Ref<engine::Transform> targetTransform, int i_value) {
    m_kind = e_PieceKind::gold;
    m_value = i_value;
    const engine::Vec3 end =
        targetTransform ? targetTransform->WorldPosition() : GetTransform().WorldPosition();
    // For a target at (2, 5) the bend lies between x 0.5 and 3.5 and y 3.8 and 4.4, so coins sent
    // together spread out and come in from below.
    const engine::Vec3 bend{end.x + engine::Random::Range(-1.5f, 1.5f),
                            end.y + engine::Random::Range(-1.2f, -0.6f), end.z};
    engine::Ref<engine::Transform> self(GetTransform());
    engine::PathOptions options;
    options.resolution = 10;
    m_flight = Tweens().Path([self] { return self ? self->WorldPosition() : engine::Vec3{}; },
                             [self](engine::Vec3 p) {
                                 if (self) self->SetWorldPosition(p);
                             },
                             std::vector<engine::Vec3>{bend, end},
                             engine::Random::Range(1.0f, 1.6f), options);
    m_flight.SetEase(engine::Ease::InOutCubic).SetLink(GetGameObject().Watch()).OnComplete([this] {
        // Only this sprite turns transparent; the object itself stays for the linger time, and
        // onArrive is called now rather than when it goes.
        if (auto* sprite = GetGameObject().GetComponent<engine::SpriteRenderer>()) {
            sprite->SetAlpha(0.0f);
        }
        Land();
        DestroyAfter(kCurveLinger);
    });
}
