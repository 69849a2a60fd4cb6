/*
 * Simulates particles on the CPU and draws them as one batch of textured quads. Update runs a
 * pending Play, ages and moves the living, spawns from the rate and the bursts, and last checks
 * whether the system has run out. New particles enter through Spawn, so the maxParticles limit
 * holds for bursts, rate and Emit alike. The state returns to Stopped through FinishStop, which
 * runs the stop action, or through OnDisable, which does not.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AtlasPage.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The soft round dot particles show without a sprite of their own.
const Sprite& DefaultDot() {
    // Built on the first call and then shared by the systems that have no sprite.
    static const SpritePtr dot = [] {
        constexpr int kSize = 32;
        Image image;
        image.width = image.height = kSize;
        image.rgba.resize(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Opaque out to half the radius, then fading to 0 at the rim; squaring below
                // softens the fade. At d = 0.75, a is 0.5 and the stored alpha 0.25 * 255, rounded
                // to 64.
                const float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
                std::uint8_t* p = &image.rgba[(y * kSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = std::uint8_t(std::lround(a * a * 255.0f));
            }
        }
        // Exactly the dot plus its padding, so the Insert below has room.
        auto page = std::make_shared<AtlasPage>(kSize + 2 * AtlasPage::kPadding,
                                                kSize + 2 * AtlasPage::kPadding);
        PixelRect rect;
        page->Insert(image, rect);
        auto sprite = std::make_shared<Sprite>("particle dot", SpriteMeta{}, false);
        sprite->Place(page, rect, 1.0f, {float(kSize), float(kSize)});
        return sprite;
    }();
    return *dot;
}

}  // namespace

float MinMaxValue::Draw() const {
    if (constantMin == constantMax) return constantMin;
    // The two constants may come in either order.
    return Random::Range(std::min(constantMin, constantMax), std::max(constantMin, constantMax));
}

void ParticleSystem::OnEnable() {
    if (m_main.playOnAwake) m_playPending = true;
}

void ParticleSystem::OnDisable() {
    // Switched off with its object: everything vanishes without a stop notification.
    m_playPending = false;
    m_particles.clear();
    m_state = State::Stopped;
    m_emitting = false;
}

void ParticleSystem::Play() {
    m_playPending = false;
    // A system that is still Stopping gets past this test: it begins a fresh cycle and keeps its
    // living particles.
    if (m_state == State::Playing) return;
    m_state = State::Playing;
    m_emitting = true;
    m_cycleTime = 0.0f;
    m_emitDebt = 0.0f;
    if (m_emission.enabled && m_emission.burstCount > 0) Spawn(m_emission.burstCount);
}

void ParticleSystem::Stop(bool clear) {
    m_playPending = false;
    if (clear) m_particles.clear();
    // Particles that Emit made on a stopped system are cleared above, but no stop action runs for
    // them.
    if (m_state == State::Stopped) return;
    m_emitting = false;
    m_state = State::Stopping;
    // With particles still alive, Update finishes the stop once the last one has died.
    if (m_particles.empty()) FinishStop();
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    // Cut to the free room: with 990 of 1000 alive, a request for 25 gives 10. A limit lowered
    // below the present count gives 0 and removes nothing.
    count = std::min(count, std::max(0, m_main.maxParticles - int(m_particles.size())));
    if (count <= 0) return;
    const Transform& transform = GetTransform();
    const Vec2 origin = transform.WorldPosition().XY();
    // Angles count from the x axis, so 90 degrees is the up of an unrotated object; an angle of 25
    // then gives directions from 65 to 115.
    const float up = 90.0f + transform.WorldRotation();
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float spread = std::clamp(m_shape.angle, 0.0f, 180.0f);
        const float direction = (up + Random::Range(-spread, spread)) * kDegrees;
        Vec2 offset;
        if (m_shape.radius > 0.0f) {
            const float at = Random::Range(0.0f, 360.0f) * kDegrees;
            // The square root spreads births evenly over the disc, where a plain random radius
            // would crowd the centre. A draw of 0.25 gives half the radius.
            const float r = m_shape.radius * std::sqrt(Random::Value());
            offset = {std::cos(at) * r, std::sin(at) * r};
        }
        p.position = origin + offset;
        const float speed = m_main.startSpeed.Draw();
        p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
        // Kept above zero because Draw divides the age by it.
        p.lifetime = std::max(1e-4f, m_main.startLifetime.Draw());
        p.size = std::max(0.0f, m_main.startSize.Draw());
        p.rotation = m_main.startRotation.Draw();
        p.color = m_main.startColorMax
                      ? Lerp(m_main.startColor, *m_main.startColorMax, Random::Value())
                      : m_main.startColor;
        m_particles.push_back(p);
    }
}

void ParticleSystem::FinishStop() {
    // Set before the action runs, so a listener that calls Play finds the system stopped and its
    // restart is not overwritten.
    m_state = State::Stopped;
    m_emitting = false;
    switch (m_main.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            GetGameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            GetGameObject().Destroy();
            break;
        case ParticleStopAction::Callback: {
            // Collected first: a listener may add or remove components while it is told.
            std::vector<ParticleSystemStoppedListener*> listeners;
            for (const auto& component : GetGameObject().Components()) {
                if (auto* l = dynamic_cast<ParticleSystemStoppedListener*>(component.get())) {
                    listeners.push_back(l);
                }
            }
            // Once the watch on this component has expired, the remaining listeners are not told.
            Lifetime::Watch self = Watch();
            for (auto* listener : listeners) {
                listener->OnParticleSystemStopped();
                if (self.Expired()) break;
            }
            break;
        }
    }
}

void ParticleSystem::Update() {
    // Comes before the test of dt, so the first burst appears even while time stands still.
    if (m_playPending) Play();
    float dt = m_main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    dt *= std::max(0.0f, m_main.simulationSpeed);
    if (dt <= 0.0f) return;

    // Age and move the living, dropping those whose life is over.
    const float fall = kGravity * m_main.gravityModifier * dt;
    // The living move down in place, which keeps them in birth order and so in drawing order. kept
    // does not pass i, so no unread particle is overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes first and the new velocity moves the particle (semi-implicit Euler).
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        m_particles[kept++] = p;
    }
    m_particles.resize(kept);

    // Follows the ageing, so particles born in this step start at age 0 and first move in the
    // next.
    if (m_state == State::Playing && m_emitting) {
        const float cycleLeft = std::max(0.0f, m_main.duration - m_cycleTime);
        // Without looping, the rate gets no more than the time left in the cycle: at 4.9 of 5
        // seconds, a step of 0.25 emits for 0.1.
        const float emitTime = m_main.loop ? dt : std::min(dt, cycleLeft);
        if (m_emission.enabled && m_emission.rateOverTime > 0.0f) {
            // At rate 10 and steps of 0.016 s the debt grows by 0.16; the seventh step reaches
            // 1.12, spawns one and carries 0.12. Particles cut off by the limit are not owed
            // later.
            m_emitDebt += m_emission.rateOverTime * emitTime;
            const int whole = int(m_emitDebt);
            m_emitDebt -= float(whole);
            Spawn(whole);
        }
        m_cycleTime += dt;
        // Kept apart because fmod needs a divisor other than zero. Looping, the rate then runs on
        // with no further bursts.
        if (m_main.duration <= 0.0f) {
            m_emitting = m_main.loop;
        } else if (m_cycleTime >= m_main.duration) {
            if (m_main.loop) {
                // The overshoot counts towards the next cycle: 5.1 of 5 seconds becomes 0.1.
                m_cycleTime = std::fmod(m_cycleTime, m_main.duration);
                if (m_emission.enabled && m_emission.burstCount > 0) Spawn(m_emission.burstCount);
            } else {
                m_emitting = false;
            }
        }
    }
    // Stopped is left out, so particles emitted on a stopped system die without running the stop
    // action.
    const bool emissionOver =
        m_state == State::Stopping || (m_state == State::Playing && !m_emitting);
    if (emissionOver && m_particles.empty()) FinishStop();
}

bool ParticleSystem::WorldBounds(Rect& out) const {
    if (m_particles.empty()) {
        const Vec2 p = GetTransform().WorldPosition().XY();
        out = {p.x, p.y, 0.0f, 0.0f};
        return true;
    }
    float minX = m_particles[0].position.x, maxX = minX;
    float minY = m_particles[0].position.y, maxY = minY;
    float size = 0.0f;
    for (const Particle& p : m_particles) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
        size = std::max(size, p.size);
    }
    // A full size, not half: a turned square reaches about 0.71 of its size from its centre. The
    // larger of 1 and the end multiplier covers growing and shrinking particles.
    const float pad = size * std::max(1.0f, m_overLifetime.endSizeMultiplier);
    out = {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
    return true;
}

void ParticleSystem::Draw(const RenderContext& context) {
    if (m_particles.empty()) return;
    const Sprite& sprite = m_sprite ? *m_sprite : DefaultDot();
    const TextureId texture = sprite.Texture(context.device);
    if (texture == kNoTexture) return;
    const PixelRect size = context.device.TextureSize(texture);
    if (size.w <= 0 || size.h <= 0) return;
    const Rect src = sprite.SourceRect();
    const float u0 = src.x / size.w, v0 = src.y / size.h;
    const float u1 = (src.x + src.w) / size.w, v1 = (src.y + src.h) / size.h;
    // A particle's size is its height; the width follows the sprite, so a 64 x 32 sprite at size 1
    // is 2 wide.
    const Vec2 aspect = sprite.DesignSize().y > 0.0f
                            ? Vec2{sprite.DesignSize().x / sprite.DesignSize().y, 1.0f}
                            : Vec2{1.0f, 1.0f};

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(m_particles.size() * 4);
    indices.reserve(m_particles.size() * 6);
    for (const Particle& p : m_particles) {
        const float t = p.age / p.lifetime;
        Color c = m_overLifetime.color.Evaluate(t);
        c = {c.r * p.color.r, c.g * p.color.g, c.b * p.color.b, c.a * p.color.a};
        if (c.a <= 0.0f) continue;
        const float half = p.size * Lerp(1.0f, m_overLifetime.endSizeMultiplier, t) * 0.5f;
        const float rc = std::cos(p.rotation * kDegrees), rs = std::sin(p.rotation * kDegrees);
        // Corners run from the top left, in the same order as uv, and are turned about the
        // particle's centre below.
        const Vec2 local[4] = {{-half * aspect.x, half},
                               {half * aspect.x, half},
                               {half * aspect.x, -half},
                               {-half * aspect.x, -half}};
        const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        // Taken from the vertex count, not the particle's index, since transparent particles are
        // skipped and add no vertices.
        const int base = int(vertices.size());
        for (int k = 0; k < 4; ++k) {
            const Vec2 w{p.position.x + local[k].x * rc - local[k].y * rs,
                         p.position.y + local[k].x * rs + local[k].y * rc};
            vertices.push_back({context.WorldToScreen(w), uv[k], c});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    context.device.DrawTriangles(texture, vertices, indices);
}

}  // namespace engine
