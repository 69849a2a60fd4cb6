/*
 * Sends a finished particle effect back to the pool: Start sets the stop action to Callback, the
 * setting that makes the system report its stop.
 */
#include "board/DisappearEffect.h"

#include "board/CObjectPoolingManager.h"
#include "engine/scene/GameObject.h"

void DisappearEffect::Start() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) {
        particles->Main().stopAction = engine::ParticleStopAction::Callback;
    }
}

void DisappearEffect::OnParticleSystemStopped() {
    if (CObjectPoolingManager* pool = CObjectPoolingManager::instance()) {
        pool->InactivateAnObjectInPool(&GetGameObject());
    }
}
