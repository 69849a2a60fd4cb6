#pragma once

#include <optional>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// A value drawn once per particle: a constant, or uniformly between two constants.
struct MinMaxValue {
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    MinMaxValue() = default;
    MinMaxValue(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxValue(float min, float max) : constantMin(min), constantMax(max) {}
    // A draw from the engine's random generator (no draw for a constant).
    float Draw() const;
};

// What a particle system does when it has fully stopped (emission over, last particle gone).
enum class ParticleStopAction {
    None,
    Disable,   // deactivates the object
    Destroy,   // destroys the object
    Callback,  // calls OnParticleSystemStopped on the object's behaviours that listen
};

// Implemented by a behaviour that wants to hear that a particle system on its object stopped.
class ParticleSystemStoppedListener {
  public:
    virtual ~ParticleSystemStoppedListener() = default;
    virtual void OnParticleSystemStopped() = 0;
};

// The main settings of a particle system.
struct ParticleMain {
    float duration = 5.0f;            // seconds of one emission cycle
    bool loop = true;                 // start the next cycle when one ends
    MinMaxValue startLifetime{5.0f};  // seconds each particle lives
    MinMaxValue startSpeed{5.0f};     // world units per second
    MinMaxValue startSize{1.0f};      // world units
    MinMaxValue startRotation{0.0f};  // degrees
    Color startColor;                 // with startColorMax: a random blend between the two
    std::optional<Color> startColorMax;
    float gravityModifier = 0.0f;  // multiple of 9.81 world units per second squared, downwards
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;  // the default follows scaled time (a pause stops it)
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

// How particles are born.
struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles all at once at the start of each cycle
};

// Where particles are born and where they fly.
struct ParticleShape {
    float angle =
        25.0f;  // half the opening of the cone around the object's up, degrees (180: all around)
    float radius = 0.0f;  // particles start up to this far from the object
};

// How particles change while they live.
struct ParticleOverLifetime {
    Gradient color{Color{}, Color{}};  // multiplies the start colour, from birth (0) to death (1)
    float endSizeMultiplier = 1.0f;    // size at death relative to the start size
};

// A small particle system: bursts and a steady rate inside cycles of `duration`, particles with
// a lifetime, speed, size, colour, rotation and gravity, simulated in world space on scaled time
// (from the engine's Update phase). It is playing from Play until Stop (or, not looping, until
// the cycle ended and the last particle died); it has fully stopped when emission has ended and
// no particle is left, which runs the stop action once.
class ParticleSystem : public Renderer {
  public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;
        Color color;
    };

    // The settings, changed in place (before Play for the burst to use them).
    ParticleMain& Main() { return m_main; }
    const ParticleMain& Main() const { return m_main; }
    ParticleEmission& Emission() { return m_emission; }
    ParticleShape& Shape() { return m_shape; }
    ParticleOverLifetime& OverLifetime() { return m_overLifetime; }
    // The picture of one particle; null: a soft round dot.
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }

    // Starts a new cycle (the burst fires now) unless it is already playing.
    void Play();
    // Stops emitting; the particles alive finish their lives, then the system has stopped.
    // With clear, they vanish too and the system stops at once.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear() { m_particles.clear(); }
    // Emits a number of particles now, playing or not.
    void Emit(int count);
    // Playing: emitting, or a finished non-looping cycle whose particles still live.
    bool IsPlaying() const { return m_state == State::Playing; }
    // Emitting, or any particle alive.
    bool IsAlive() const { return m_state != State::Stopped || !m_particles.empty(); }
    bool IsEmitting() const { return m_state == State::Playing && m_emitting; }
    // The living particles (world space), owned by the system.
    int ParticleCount() const { return int(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // Seconds into the current cycle.
    float CycleTime() const { return m_cycleTime; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& context) override;

  private:
    enum class State { Stopped, Playing, Stopping };
    void Spawn(int count);
    void FinishStop();

    ParticleMain m_main;
    ParticleEmission m_emission;
    ParticleShape m_shape;
    ParticleOverLifetime m_overLifetime;
    SpritePtr m_sprite;
    std::vector<Particle> m_particles;
    State m_state = State::Stopped;
    bool m_emitting = false;
    bool m_playPending = false;  // play on awake waits for the first Update, after set-up
    float m_cycleTime = 0.0f;
    float m_emitDebt = 0.0f;  // fractional particles carried over by the rate
};

}  // namespace engine
