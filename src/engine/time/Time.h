#pragma once

#include <cstdint>

namespace engine {

// The game's time, owned by the Engine and read statically from anywhere (Time::DeltaTime()).
// Scaled time is unscaled time multiplied by the time scale; a scale of 0 stops scaled time, fixed
// steps and everything that waits on them, while unscaled time keeps running. Fixed steps follow
// scaled time through an accumulator: 0..N steps per frame, at most kMaxFixedStepsPerFrame; a
// larger jump is dropped rather than replayed, so a stalled frame never snowballs.
class Time {
  public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    // What one frame (or one fixed step) sees; the static accessors read it from the installed
    // Time.
    struct Values {
        float deltaTime = 0.0f;          // scaled; the fixed step while inside a fixed step
        float unscaledDeltaTime = 0.0f;  // the frame's real step
        float timeScale = 1.0f;
        float fixedDeltaTime = kDefaultFixedDeltaTime;
        std::int64_t frameCount = 0;  // 1 during the first frame
        double time = 0.0;            // scaled seconds since start (fixedTime inside a fixed step)
        double unscaledTime = 0.0;
        double fixedTime = 0.0;  // scaled seconds of all fixed steps run so far
        double frameTime = 0.0;  // scaled seconds up to this frame, also inside fixed steps
        bool inFixedStep = false;
    };

    Time() = default;

    // ---- The game's view (static; defaults when no Engine is running) ----
    // Scaled seconds of this frame; inside FixedUpdate the fixed step.
    static float DeltaTime();
    // Real seconds of this frame, whatever the time scale.
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Sets the time scale (negative or non-finite values become 0); applies from the next frame.
    static void SetTimeScale(float scale);
    // Number of the current frame, 1 in the first one.
    static std::int64_t FrameCount();
    static float FixedDeltaTime();
    // Sets the fixed step (values <= 0 are refused and logged).
    static void SetFixedDeltaTime(float seconds);
    // Scaled seconds since the engine started (the fixed time inside a fixed step).
    static double TimeSinceStart();
    // Real seconds since the engine started.
    static double UnscaledTimeSinceStart();
    // Scaled seconds covered by the fixed steps run so far.
    static double FixedTime();
    // True while FixedUpdate, fixed-step tweens and trigger messages run.
    static bool InFixedStep();

    // The Time the statics read, installed by the Engine for its lifetime; null when none.
    static Time* Current();
    static void Install(Time* time);

    // ---- The engine's side ----
    // Starts a frame of the given real duration (negative or non-finite values count as 0).
    void BeginFrame(float unscaledDt);
    // How many fixed steps this frame runs; consumes them from the accumulator.
    int TakeFixedSteps();
    // Brackets one fixed step: DeltaTime and TimeSinceStart answer for the step inside.
    void BeginFixedStep();
    void EndFixedStep();
    // This Time's values, for the engine's own schedulers.
    const Values& Get() const { return m_values; }
    void SetScale(float scale);
    void SetFixedStep(float seconds);

  private:
    Values m_values;
    double m_accumulator = 0.0;
    float m_frameDeltaTime = 0.0f;
};

}  // namespace engine
