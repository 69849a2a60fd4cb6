#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Object;
class Time;

// Identifies one delayed call; 0 is "none".
struct InvokeHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const InvokeHandle&) const = default;
};

// Runs every routine and delayed call of the engine in the routine phase of the frame (after
// Update, before tweens). Owned by the Engine and installed for its lifetime; Behaviour's
// StartCoroutine / Invoke go through it. Everything it runs is owned by an object's key and
// stops with that object.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The installed scheduler (the running Engine's), or null.
    static RoutineScheduler* Current();
    static void Install(RoutineScheduler* scheduler);

    // Starts a routine owned by an object (null: owned by nobody, runs until stopped) and runs it
    // synchronously to its first suspension. An empty Routine returns an empty handle.
    RoutineHandle Start(Routine routine, const Object* owner);
    // Stops one routine (its frame is destroyed; a routine stopping itself ends at its next
    // suspension). Stopping a finished routine does nothing.
    void Stop(const RoutineHandle& handle);
    // Stops every routine of an owner.
    void StopAllOwnedBy(const void* ownerKey);
    // Routines of an owner that still run.
    int CountOwnedBy(const void* ownerKey) const;
    int RunningCount() const;

    // Calls fn after `seconds` of scaled time (then every `repeatRate` seconds when > 0), in the
    // routine phase, while the owner lives. name lets CancelInvoke / IsInvoking pick it out.
    InvokeHandle Invoke(const Object* owner, std::string name, std::function<void()> fn,
                        float seconds, float repeatRate = -1.0f);
    void CancelInvoke(InvokeHandle handle);
    // Cancels the owner's delayed calls: all of them, or those with the given name.
    void CancelInvokesOwnedBy(const void* ownerKey);
    void CancelInvokesOwnedBy(const void* ownerKey, const std::string& name);
    bool IsInvoking(InvokeHandle handle) const;
    bool IsInvoking(const void* ownerKey) const;
    bool IsInvoking(const void* ownerKey, const std::string& name) const;

    // The routine phase: resumes every routine whose wait has ended and fires every due call.
    void Run();
    // Destroys every routine frame and drops every call (engine shutdown).
    void Clear();

    // Begins a wait of the suspending routine (used by the awaitables).
    void BeginWait(detail::RoutineState& state, detail::RoutineState::Wait wait,
                   double seconds = 0.0);
    // Starts a nested routine with its parent's owner and runs it to its first suspension (used by
    // `co_await Routine`).
    std::shared_ptr<detail::RoutineState> StartNested(Routine::Handle frame,
                                                      const detail::RoutineState& parent);

  private:
    struct Call {
        std::uint64_t id;
        const void* ownerKey;
        Lifetime::Watch owner;
        bool hasOwner;
        std::string name;
        std::function<void()> fn;
        std::int64_t sinceFrame;
        double due;
        float repeatRate;
        bool cancelled = false;
    };
    std::shared_ptr<detail::RoutineState> Launch(Routine::Handle frame, const void* ownerKey,
                                                 Lifetime::Watch owner, bool hasOwner);
    bool WaitEnded(const detail::RoutineState& s) const;
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void StopState(detail::RoutineState& state);
    void Ended(detail::RoutineState& state);
    void DestroyFrame(detail::RoutineState& state);
    void ResumeWaitersOf(const detail::RoutineState& ended);
    void RunCalls();
    void Compact();

    const Time& m_time;
    std::vector<std::shared_ptr<detail::RoutineState>> m_routines;  // in start order
    std::vector<Call> m_calls;
    std::uint64_t m_nextCallId = 1;
    int m_runDepth = 0;
};

}  // namespace engine
