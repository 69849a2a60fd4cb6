// The frame loop.
//
// One call of Engine::Step is one frame, and its order never changes:
//
//   1. time          the frame's real step; scaled step = real step × time scale
//   2. input         queued input events are applied (one transition per channel), then the
//                    AfterInput hooks (the UI layer dispatches pointer events here), so every
//                    behaviour of the frame sees the same pointer state
//   3. scene changes loads and unloads requested since the last frame are carried out; new
//                    scenes' objects get Awake / OnEnable; kept objects move on untouched
//   4. fixed steps   0..8 steps of the fixed step from the scaled-time accumulator; each runs
//                    FixedUpdate, then the fixed-step tweens, then the physics pass, whose trigger
//                    messages go out as lists after the pass
//   5. Start/Update  Start for behaviours live for the first time, then every Update
//   6. routines      routines whose wait ended resume, then due delayed calls fire
//   7. tweens        normal tweens step by the scaled step, unscaled ones by the real step
//   8. LateUpdate    then the AfterLateUpdate hooks (layout)
//   9. destroys      everything destroyed during the frame goes: OnDisable, OnDestroy, its
//                    routines, delayed calls and tweens stopped, references read null
//  10. render        the Render hooks draw what the frame left
//
// Why this order: input first so a tap is seen by everyone in the same frame; scene changes before
// any update so a scene requested in frame N runs complete from frame N+1; physics before Update
// so game code reacts to this frame's contacts; routines after Update so a wait begun in Update
// counts from the next frame (a wait never ends in the frame that began it, whichever phase asked
// for it, so the game's delays in seconds are the same from Update or a routine), and tweens after
// the routines so a tween a routine starts is in place before LateUpdate reads positions; destroys
// last so nothing during the frame ever meets a half-destroyed object; and render at the very end
// so a frame shows its own final state.

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : m_time(std::make_unique<Time>()),
      m_input(std::make_unique<Input>()),
      m_tweens(std::make_unique<TweenManager>()),
      m_physics(std::make_unique<Physics2D>()),
      m_scenes(std::make_unique<SceneManager>()) {
    m_routines = std::make_unique<RoutineScheduler>(*m_time);
    if (g_current != nullptr)
        log::Error("a second Engine was created while one runs; it takes over until destroyed");
    m_previous = g_current;
    g_current = this;
    Time::Install(m_time.get());
    Input::Install(m_input.get());
    TweenManager::Install(m_tweens.get());
    RoutineScheduler::Install(m_routines.get());
    Physics2D::Install(m_physics.get());
    SceneManager::Install(m_scenes.get());
}

Engine::~Engine() {
    // Objects go first, while every service they may call in OnDisable / OnDestroy still runs.
    m_scenes->UnloadAll();
    m_routines->Clear();
    m_scenes.reset();
    SceneManager::Install(nullptr);
    m_physics.reset();
    Physics2D::Install(nullptr);
    m_routines.reset();
    RoutineScheduler::Install(nullptr);
    m_tweens.reset();
    TweenManager::Install(nullptr);
    Input::Install(nullptr);
    Time::Install(nullptr);
    g_current = m_previous;
    if (Engine* previous = m_previous) {
        Time::Install(previous->m_time.get());
        Input::Install(previous->m_input.get());
        TweenManager::Install(previous->m_tweens.get());
        RoutineScheduler::Install(previous->m_routines.get());
        Physics2D::Install(previous->m_physics.get());
        SceneManager::Install(previous->m_scenes.get());
    }
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::Step(float unscaledDt) {
    m_time->BeginFrame(unscaledDt);

    m_input->BeginFrame();
    RunHooks(FramePhase::AfterInput);

    m_scenes->ProcessSceneChanges();

    const int steps = m_time->TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        m_time->BeginFixedStep();
        m_scenes->RunFixedUpdate();
        m_tweens->FixedUpdate(m_time->Get().fixedDeltaTime);
        m_physics->Step();
        m_time->EndFixedStep();
    }

    m_scenes->RunStartAndUpdate();
    m_routines->Run();
    m_tweens->Update(m_time->Get().deltaTime, m_time->Get().unscaledDeltaTime);
    m_scenes->RunLateUpdate();
    RunHooks(FramePhase::AfterLateUpdate);

    m_scenes->ProcessDestroyQueue();

    RunHooks(FramePhase::Render);
    if (m_renderHook) m_renderHook();
}

int Engine::Advance(float seconds, float frameDt) {
    if (!(frameDt > 0.0f) || !std::isfinite(seconds)) return 0;
    int frames = 0;
    double left = seconds;
    // Frames are whole steps; a remainder below a microsecond is float dust, not a frame.
    while (left > 1e-6) {
        const float dt = static_cast<float>(std::min<double>(frameDt, left));
        Step(dt);
        left -= dt;
        ++frames;
    }
    return frames;
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const int id = m_nextHookId++;
    m_hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    for (Hook& h : m_hooks) {
        if (h.id == id) h.fn = nullptr;  // cleared, not erased: a hook may remove itself
    }
}

void Engine::SetRenderHook(std::function<void()> hook) {
    m_renderHook = std::move(hook);
}

void Engine::RunHooks(FramePhase phase) {
    // Index-based: a hook may add hooks; those run from their next turn on.
    const size_t count = m_hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_hooks[i].phase != phase || !m_hooks[i].fn) continue;
        std::function<void()> fn = m_hooks[i].fn;
        fn();
    }
    m_hooks.erase(
        std::remove_if(m_hooks.begin(), m_hooks.end(), [](const Hook& h) { return !h.fn; }),
        m_hooks.end());
}

void Engine::Quit() {
    if (m_quitting) return;
    m_quitting = true;
    m_scenes->ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

void Engine::SetApplicationPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    m_scenes->ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    if (m_focused == focused) return;
    m_focused = focused;
    m_scenes->ForEachLiveBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

}  // namespace engine
