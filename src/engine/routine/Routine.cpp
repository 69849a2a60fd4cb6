/*
 * Connects a suspending routine to the scheduler that will resume it. Each await_suspend reaches
 * the shared state through the promise and records there, by BeginWait, what the routine waits
 * for. That state pointer must be set before the first resume, as the scheduler's Launch does.
 * Until Release hands the frame over, Routine destroys it.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/routine/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

using Wait = detail::RoutineState::Wait;

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to learn its type. Returning normally takes the coroutine to its final
        // suspension, so the scheduler finds it done and resumes its waiters.
        throw;
    } catch (const std::exception& e) {
        log::Error("a routine ended by an exception: {}", e.what());
    } catch (...) {
        log::Error("a routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

Routine::Handle Routine::Release() {
    Handle h = m_handle;
    m_handle = nullptr;
    return h;
}

bool Routine::NestedAwaiter::await_suspend(coro::coroutine_handle<promise_type> parent) {
    detail::RoutineState& ps = *parent.promise().state;
    // The child runs here, inside the parent's resume, so it may already have finished on return.
    started = ps.scheduler->StartNested(child, ps);
    child = nullptr;                      // the scheduler owns the frame now
    if (started->finished) return false;  // ran to its end at once: carry on
    ps.scheduler->BeginWait(ps, Wait::Routine);
    // BeginWait clears awaited and ownsAwaited, so both are set after it.
    ps.awaited = started;
    ps.ownsAwaited = true;
    return true;
}

void RoutineHandle::Stop() const {
    if (m_state && m_state->scheduler) m_state->scheduler->Stop(*this);
}

void RoutineHandle::SuspendOn(detail::RoutineState& self,
                              const std::shared_ptr<detail::RoutineState>& target) {
    self.scheduler->BeginWait(self, Wait::Routine);
    self.awaited = target;
    // Not owned: stopping the waiter leaves the target running.
    self.ownsAwaited = false;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    detail::RoutineState& s = *h.promise().state;
    // A negative time is clamped to 0, so -2 ends in the next frame.
    s.scheduler->BeginWait(s, Wait::Scaled, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::RoutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, Wait::Unscaled, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    detail::RoutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, Wait::NextFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::RoutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, Wait::Until);
    // BeginWait clears the condition, so it is stored afterwards.
    s.condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    detail::RoutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, Wait::While);
    s.condition = std::move(condition);
}

}  // namespace engine
