#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Input;
class Physics2D;
class RoutineScheduler;
class SceneManager;
class Time;
class TweenManager;

// The places of the frame where outside layers (UI, presentation) hook in.
enum class FramePhase {
    AfterInput,       // input applied, before scene changes and fixed steps: UI pointer dispatch
    AfterLateUpdate,  // after LateUpdate, before deferred destroys: layout
    Render,           // last: draw the frame
};

// The engine: owns the scenes, time, input, physics, routines and tweens, installs their static
// accessors for its lifetime, and runs one frame per Step in a fixed order (see Engine.cpp). Only
// one Engine exists at a time (tests make one per case). Headless it draws nothing; a
// presentation layer adds a Render hook.
class Engine {
  public:
    Engine();
    // Unloads every scene (OnDisable / OnDestroy run), then uninstalls the statics.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();

    // Runs one frame of the given real duration in seconds.
    void Step(float unscaledDt);
    // Runs frames of a fixed duration until `seconds` of real time have passed (the last frame
    // may be shorter); returns the number of frames run.
    int Advance(float seconds, float frameDt);

    SceneManager& Scenes() { return *m_scenes; }
    Time& GetTime() { return *m_time; }
    Input& GetInput() { return *m_input; }
    Physics2D& Physics() { return *m_physics; }
    RoutineScheduler& Routines() { return *m_routines; }
    TweenManager& Tweens() { return *m_tweens; }

    // Adds a hook run at that place of every frame; the id removes it.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);
    // Sets the one Render hook (replacing a previous one); empty to clear.
    void SetRenderHook(std::function<void()> hook);

    // Sends OnApplicationQuit to every live behaviour (once) and marks the engine as quitting;
    // the caller's loop stops stepping.
    void Quit();
    bool IsQuitting() const { return m_quitting; }
    // Sends OnApplicationPause / OnApplicationFocus to every live behaviour when the state changes.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    bool IsApplicationPaused() const { return m_paused; }
    bool HasFocus() const { return m_focused; }

  private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    void RunHooks(FramePhase phase);

    std::unique_ptr<Time> m_time;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<Physics2D> m_physics;
    std::unique_ptr<SceneManager> m_scenes;
    std::vector<Hook> m_hooks;
    std::function<void()> m_renderHook;
    int m_nextHookId = 1;
    bool m_quitting = false;
    bool m_paused = false;
    bool m_focused = true;
    Engine* m_previous = nullptr;
};

}  // namespace engine
