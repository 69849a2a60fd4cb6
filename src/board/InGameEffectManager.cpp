/*
 * Starts the particle systems found on a pooled effect object and its children, then schedules one
 * named, delayed return to the pool.
 */
#include "board/InGameEffectManager.h"

#include "board/CObjectPoolingManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr const char* kReturnCall = "InactiveObjectInPool";

}  // namespace

void InGameEffectManager::PlayMergeEffect(float particlePlayDuration) {
    for (engine::ParticleSystem* particles :
         GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->Play();
    }
    // A return still pending from an earlier play would otherwise cut this one short.
    CancelInvoke(kReturnCall);
    Invoke(
        kReturnCall, [this] { InactiveObjectInPool(); }, particlePlayDuration + kReturnMargin);
}

void InGameEffectManager::InactiveObjectInPool() {
    // With no pool instance, the object is left as it is.
    if (CObjectPoolingManager* pool = CObjectPoolingManager::instance()) {
        pool->InactivateAnObjectInPool(&GetGameObject());
    }
}
