/*
 * Keeps a scaled, an unscaled and a fixed clock and publishes them through static accessors that
 * read the installed instance, or constant defaults when none is installed. Within a frame,
 * BeginFrame advances the clocks and feeds the accumulator, then TakeFixedSteps turns that into a
 * step count. The caller brackets each step with BeginFixedStep and EndFixedStep, which swap
 * deltaTime and time to the step's values and back.
 */
#include "engine/time/Time.h"

#include <cmath>

#include "engine/util/Log.h"

namespace engine {

namespace {
Time* g_current = nullptr;
const Time::Values kIdle{};
const Time::Values& V() {
    return g_current ? g_current->Get() : kIdle;
}
// Float steps fed as float deltas leave dust in a double accumulator; a step this close counts.
constexpr double kStepTolerance = 1e-6;
}  // namespace

float Time::DeltaTime() {
    return V().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return V().unscaledDeltaTime;
}
float Time::TimeScale() {
    return V().timeScale;
}
std::int64_t Time::FrameCount() {
    return V().frameCount;
}
float Time::FixedDeltaTime() {
    return V().fixedDeltaTime;
}
double Time::TimeSinceStart() {
    return V().time;
}
double Time::UnscaledTimeSinceStart() {
    return V().unscaledTime;
}
double Time::FixedTime() {
    return V().fixedTime;
}
bool Time::InFixedStep() {
    return V().inFixedStep;
}

void Time::SetTimeScale(float scale) {
    if (g_current) g_current->SetScale(scale);
}

void Time::SetFixedDeltaTime(float seconds) {
    if (g_current) g_current->SetFixedStep(seconds);
}

Time* Time::Current() {
    return g_current;
}
void Time::Install(Time* time) {
    g_current = time;
}

void Time::SetScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        log::Warn("time scale {} is not usable; using 0", scale);
        scale = 0.0f;
    }
    m_values.timeScale = scale;
}

void Time::SetFixedStep(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        log::Error("fixed step {} refused", seconds);
        return;
    }
    m_values.fixedDeltaTime = seconds;
}

void Time::BeginFrame(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f) unscaledDt = 0.0f;
    Values& v = m_values;
    ++v.frameCount;
    v.unscaledDeltaTime = unscaledDt;
    v.deltaTime = unscaledDt * v.timeScale;
    v.unscaledTime += unscaledDt;
    v.frameTime += v.deltaTime;
    v.time = v.frameTime;
    // Kept apart because BeginFixedStep overwrites deltaTime; EndFixedStep restores it from here.
    m_frameDeltaTime = v.deltaTime;
    m_accumulator += v.deltaTime;
}

int Time::TakeFixedSteps() {
    const double step = m_values.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 s yields 2 steps and carries about 0.01 over. A frame
    // of 0.51 s stops at 8 steps with about 0.35 left, which the remainder below cuts to about
    // 0.01.
    while (m_accumulator + kStepTolerance >= step && steps < kMaxFixedStepsPerFrame) {
        m_accumulator -= step;
        ++steps;
    }
    if (m_accumulator + kStepTolerance >= step) {
        // A long stall: drop what the clamp could not run instead of replaying it later.
        m_accumulator = std::fmod(m_accumulator, step);
    }
    // The tolerance can run a step up to 1e-6 s early, which leaves the accumulator slightly
    // negative.
    if (m_accumulator < 0.0) m_accumulator = 0.0;
    return steps;
}

void Time::BeginFixedStep() {
    m_values.inFixedStep = true;
    m_values.fixedTime += m_values.fixedDeltaTime;
    m_values.deltaTime = m_values.fixedDeltaTime;
    m_values.time = m_values.fixedTime;
}

void Time::EndFixedStep() {
    m_values.inFixedStep = false;
    m_values.deltaTime = m_frameDeltaTime;
    m_values.time = m_values.frameTime;
}

}  // namespace engine
