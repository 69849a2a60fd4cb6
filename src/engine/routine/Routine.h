#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/util/Coroutine.h"
#include "engine/util/Lifetime.h"

namespace engine {

class RoutineScheduler;
class Routine;

namespace detail {
// What one running routine waits for; shared between the scheduler, handles and awaiters.
struct RoutineState {
    enum class Wait { None, NextFrame, Scaled, Unscaled, Until, While, Routine };
    coro::coroutine_handle<> frame;
    RoutineScheduler* scheduler = nullptr;
    const void* ownerKey = nullptr;
    Lifetime::Watch owner;
    bool hasOwner = false;
    Wait wait = Wait::None;
    std::int64_t sinceFrame = 0;  // the frame the wait began in: it never ends in that frame
    double since = 0.0;           // clock reading when the wait began
    double seconds = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;  // the routine waited for
    bool ownsAwaited = false;               // a nested routine stops with its parent
    bool running = false;                   // inside resume right now
    bool finished = false;                  // ran to its end, or was stopped
    bool stopRequested = false;             // stopped while running: ends at its next suspension
};
}  // namespace detail

// A handle on a started routine: tells whether it still runs, stops it, and can be awaited
// (`co_await handle` resumes when that routine ends, at once if it already has). Copyable; an
// empty handle is "not running".
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state)
        : m_state(std::move(state)) {}

    // True until the routine ran to its end or was stopped (with its owner, or by hand).
    bool IsRunning() const { return m_state && !m_state->finished; }
    explicit operator bool() const { return m_state != nullptr; }
    // Stops the routine: its frame is destroyed, nothing after the current await runs.
    void Stop() const;
    bool operator==(const RoutineHandle& o) const { return m_state == o.m_state; }

    struct Awaiter {
        std::shared_ptr<detail::RoutineState> target;
        bool await_ready() const noexcept { return !target || target->finished; }
        template <typename P>
        void await_suspend(coro::coroutine_handle<P> h) {
            SuspendOn(*h.promise().state, target);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{m_state}; }

    const std::shared_ptr<detail::RoutineState>& State() const { return m_state; }

  private:
    static void SuspendOn(detail::RoutineState& self,
                          const std::shared_ptr<detail::RoutineState>& target);
    std::shared_ptr<detail::RoutineState> m_state;
};

// The return type of a routine: a C++20 coroutine started by Behaviour::StartCoroutine (or the
// scheduler) and resumed in the routine phase of later frames. A Routine that is never started
// destroys its frame unrun. Awaiting a Routine inside another (`co_await Child()`) starts it as a
// nested routine of the same owner, runs it to its first suspension, and resumes the parent when
// it ends; stopping the parent stops the nested one too.
class Routine {
  public:
    struct promise_type {
        detail::RoutineState* state = nullptr;  // set when the routine is started
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // An exception escaping a routine is logged and ends that routine only.
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives the coroutine frame to the caller (the scheduler); the Routine is empty afterwards.
    Handle Release();
    bool Valid() const { return static_cast<bool>(m_handle); }

    struct NestedAwaiter {
        Handle child;
        std::shared_ptr<detail::RoutineState> started;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(coro::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release(), nullptr}; }

  private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

// ---- What a routine can wait for (`co_await WaitForSeconds(1.5f);`) ----
// Every wait ends in the routine phase of a later frame than the one it began in; time waits end
// in the first frame whose accumulated time reaches the wait (1e-6 s tolerance).

// Waits scaled seconds; does not advance while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once per frame in the routine phase.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits while the condition holds, checked once per frame in the routine phase.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
