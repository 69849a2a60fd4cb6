/*
 * Times an object's destruction from its particle settings, read once in Start: a 2 s duration
 * with lifetimes of 0.5 to 1.5 s gives 3.5 s.
 */
#include "board/ParticleSystemAutoDestroy.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

void ParticleSystemAutoDestroy::Start() {
    const auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    const auto& main = particles->Main();
    const float lifetime = std::max(main.startLifetime.constantMin, main.startLifetime.constantMax);
    Invoke([this] { GetGameObject().Destroy(); }, main.duration + lifetime);
}
