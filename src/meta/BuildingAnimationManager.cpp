/*
 * Punches the building's scale around a rest scale read once in Awake, which therefore has to run
 * before PlayAnimation.
 */
#include "meta/BuildingAnimationManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void BuildingAnimationManager::Awake() {
    m_restScale = GetTransform().LocalScale();
}

void BuildingAnimationManager::PlayAnimation() {
    // Killed without completing, the old punch may leave any scale behind, so the rest scale is
    // put back before the new one starts.
    m_punch.Kill(false);
    GetTransform().SetLocalScale(m_restScale);
    engine::Ref<engine::Transform> t(GetTransform());
    // Wider and lower first, as if the building took a breath.
    const engine::Vec3 punch{m_restScale.x * f_strength, -m_restScale.y * f_strength, 0.0f};
    m_punch = engine::TweenManager::Current()->Punch(
        [t] {
            return t ? t->LocalScale() : engine::Vec3{1, 1, 1};
        },
        [t](engine::Vec3 s) {
            if (t) t->SetLocalScale(s);
        },
        punch, f_duration);
    // Copied so that the completion callback does not reach into this component.
    const engine::Vec3 rest = m_restScale;
    m_punch.SetLink(GetGameObject().Watch()).OnComplete([t, rest] {
        if (t) t->SetLocalScale(rest);
    });
}
