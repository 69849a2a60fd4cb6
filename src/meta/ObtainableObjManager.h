#pragma once

#include <functional>

#include "core/CDefineEnums.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// One piece flying to where it is counted: a coin, a ruby or an item towards its counter in the
// lobby, or a result coin along a curve into the current building's picture. The amount it
// carries was credited when the reward was claimed; the piece only shows it arriving
// (`onArrive` gets the piece's share, so a counter may count up, a sound play, an icon bounce).
// A piece destroys itself after it lands, and 3 s after it is created in any case.
class ObtainableObjManager : public engine::Behaviour {
  public:
    enum class e_PieceKind { gold, ruby, skip, magic, hammer };

    // What runs when the piece lands: its kind and share.
    std::function<void(e_PieceKind kind, int value)> onArrive;

    void Start() override;

    void GoldObjectMoveToTarget(engine::Ref<engine::Transform> targetObj, int i_value,
                                e_CashGainType cashGainType);
    void RubyObjectMoveToTarget(engine::Ref<engine::Transform> targetObj, int i_value);
    void SkipItemObjectMoveToTarget(engine::Ref<engine::Transform> targetObj, int i_value);
    void MagicItemObjectMoveToTarget(engine::Ref<engine::Transform> targetObj, int i_value);
    void HammerItemObjectMoveToTarget(engine::Ref<engine::Transform> targetObj, int i_value);
    // The result screen's coin: along a curve through a point below and beside the target.
    void GoldObjectMoveToTargetWithCurve(engine::Ref<engine::Transform> targetTransform,
                                         int i_value);

    bool HasLanded() const { return m_landed; }
    e_PieceKind Kind() const { return m_kind; }
    int Value() const { return m_value; }

    // The longest a piece lives, seconds.
    static constexpr float kLifetime = 3.0f;

  private:
    void Fly(e_PieceKind kind, engine::Ref<engine::Transform> target, int value, float waitMin,
             float waitMax, float flyMin, float flyMax, engine::Ease ease);
    void Land();
    void DestroyAfter(float seconds);

    engine::TweenHandle m_flight;
    e_PieceKind m_kind = e_PieceKind::gold;
    int m_value = 0;
    bool m_landed = false;
};
