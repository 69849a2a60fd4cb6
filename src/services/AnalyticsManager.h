#pragma once

#include <atomic>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

// The game's front of the analytics and remote-configuration SDK. One component kept across scene
// loads, reached through CSingletonMono<AnalyticsManager>. Analytics is fire-and-forget: nothing in
// the game depends on an event arriving. The SDK's answers may arrive on a worker thread; they
// only touch the atomics below and the (thread-safe) SDK.
class AnalyticsManager : public engine::Behaviour {
  public:
    // False until the SDK's start-up check has answered, whatever the answer.
    static inline std::atomic<bool> b_isDone{false};

    // The remote key of the newest published game version, and its default.
    static constexpr const char* kNewUpdateVersionKey = "new_update_version";
    static constexpr double kNewUpdateVersionDefault = 0.9;

    // Marks the object to survive scene loads.
    void Awake() override;

    // Starts the SDK's dependency check. Available: collection on, the SDK's login event, the four
    // remote defaults installed. Otherwise an error is logged and analytics and remote
    // configuration stay unused for the run. Either way b_isDone is set. Called once by the start
    // scene.
    static void Init();
    // A routine that ends once b_isDone is set: checks once per frame, then waits one more
    // zero-length step. Start it on a behaviour (StartCoroutine) or await it inside a routine.
    static engine::Routine GetDependencyComplete();
    // Reads the newest version from the values active now and starts a remote fetch (activated
    // when it completes, so it counts for later reads); a non-empty text is stored as the remote
    // version. Returns it as a float; an empty or non-numeric text gives 0, so no update is asked.
    static float GetRemoteVersion();

    // Logs the event `name` with one parameter named `parameter` carrying value.
    static void Log(const std::string& name, const std::string& parameter, int value);
    static void Log(const std::string& name, const std::string& parameter, float value);
    static void Log(const std::string& name, const std::string& parameter, double value);
    static void Log(const std::string& name, const std::string& parameter,
                    const std::string& value);
    static void Log(const std::string& name, const std::string& parameter, const char* value);

    // True once the check answered Available.
    static bool IsAvailable() { return s_available.load(); }
    // Forgets the start-up state so a test can run Init again.
    static void ResetForTests();

  private:
    static inline std::atomic<bool> s_available{false};
};
