// The routine scheduler.
//
// A routine is a coroutine frame plus a shared RoutineState that says what it waits for. Starting
// one runs it at once up to its first co_await, so the code before its first wait acts in the
// frame that started it, as a plain call would, and sees the state its caller left;
// from then on only the routine phase of a frame resumes it, in the order routines were started.
// The rules that keep timings exact and loops safe:
//   - a wait never ends in the frame it began in (so `while (true) co_await NextFrame();` yields
//     once per frame, and a zero-second wait lasts until the next frame);
//   - a time wait ends in the first frame whose clock (scaled or real seconds up to the frame) has
//     moved by at least the wait, within 1e-6 s; with the time scale at 0 scaled waits stand still;
//   - awaiting another routine ends as soon as that one ends: right away when it ran to its end
//     during this phase, else in the next routine phase;
//   - stopping destroys the frame, so nothing after the current co_await runs. A routine that
//     stops itself (or whose owner goes away under it) keeps running until its next suspension,
//     and is destroyed there; a frame is never destroyed while it executes.
// Delayed calls live on the same clock with the same "not in the frame they were made" rule and
// fire after the routines, earliest due first.

#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

using State = detail::RoutineState;
using Wait = State::Wait;

namespace {
RoutineScheduler* g_current = nullptr;
constexpr double kTolerance = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : m_time(time) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineScheduler* RoutineScheduler::Current() {
    return g_current;
}
void RoutineScheduler::Install(RoutineScheduler* scheduler) {
    g_current = scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    auto state = owner ? Launch(frame, owner->OwnerKey(), owner->Watch(), true)
                       : Launch(frame, nullptr, {}, false);
    return RoutineHandle(state);
}

std::shared_ptr<State> RoutineScheduler::StartNested(Routine::Handle frame, const State& parent) {
    return Launch(frame, parent.ownerKey, parent.owner, parent.hasOwner);
}

std::shared_ptr<State> RoutineScheduler::Launch(Routine::Handle frame, const void* ownerKey,
                                                Lifetime::Watch owner, bool hasOwner) {
    auto state = std::make_shared<State>();
    state->frame = frame;
    state->scheduler = this;
    state->ownerKey = ownerKey;
    state->owner = std::move(owner);
    state->hasOwner = hasOwner;
    frame.promise().state = state.get();
    m_routines.push_back(state);
    Resume(state);
    return state;
}

void RoutineScheduler::BeginWait(State& s, Wait wait, double seconds) {
    const Time::Values& t = m_time.Get();
    s.wait = wait;
    s.sinceFrame = t.frameCount;
    s.seconds = std::max(0.0, seconds);
    s.since = wait == Wait::Unscaled ? t.unscaledTime : t.frameTime;
    s.condition = nullptr;
    s.awaited.reset();
    s.ownsAwaited = false;
}

bool RoutineScheduler::WaitEnded(const State& s) const {
    const Time::Values& t = m_time.Get();
    const bool later = t.frameCount > s.sinceFrame;
    switch (s.wait) {
        case Wait::None:
            return false;
        case Wait::NextFrame:
            return later;
        case Wait::Scaled:
            return later && t.frameTime - s.since + kTolerance >= s.seconds;
        case Wait::Unscaled:
            return later && t.unscaledTime - s.since + kTolerance >= s.seconds;
        case Wait::Until:
            return later && (!s.condition || s.condition());
        case Wait::While:
            return later && (!s.condition || !s.condition());
        case Wait::Routine:
            return !s.awaited || s.awaited->finished;
    }
    return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<State>& keep) {
    State& s = *keep;
    if (s.finished || s.running || !s.frame) return;
    s.wait = Wait::None;
    s.condition = nullptr;
    s.awaited.reset();
    s.running = true;
    s.frame.resume();
    s.running = false;
    const bool ranToEnd = s.frame.done() && !s.finished;
    if (ranToEnd) {
        s.finished = true;
        Ended(s);
    }
    if (s.finished) DestroyFrame(s);
    if (ranToEnd) ResumeWaitersOf(s);
}

void RoutineScheduler::ResumeWaitersOf(const State& ended) {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<State> w = m_routines[i];
        if (!w->finished && !w->running && w->wait == Wait::Routine && w->awaited.get() == &ended)
            Resume(w);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.State() && handle.State()->scheduler == this) StopState(*handle.State());
}

void RoutineScheduler::StopState(State& s) {
    if (s.finished) return;
    s.finished = true;
    s.stopRequested = s.running;
    Ended(s);
    if (!s.running) DestroyFrame(s);
}

void RoutineScheduler::Ended(State& s) {
    // A nested routine belongs to the parent awaiting it.
    if (s.ownsAwaited && s.awaited) {
        std::shared_ptr<State> child = s.awaited;
        StopState(*child);
    }
}

void RoutineScheduler::DestroyFrame(State& s) {
    if (!s.frame) return;
    coro::coroutine_handle<> frame = s.frame;
    s.frame = nullptr;
    frame.destroy();
}

void RoutineScheduler::StopAllOwnedBy(const void* ownerKey) {
    if (ownerKey == nullptr) return;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<State> s = m_routines[i];
        if (s->hasOwner && s->ownerKey == ownerKey) StopState(*s);
    }
}

int RoutineScheduler::CountOwnedBy(const void* ownerKey) const {
    return static_cast<int>(std::count_if(m_routines.begin(), m_routines.end(), [&](const auto& s) {
        return !s->finished && s->hasOwner && s->ownerKey == ownerKey;
    }));
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(m_routines.begin(), m_routines.end(),
                                          [](const auto& s) { return !s->finished; }));
}

void RoutineScheduler::Run() {
    ++m_runDepth;
    // Index-based: routines started during the pass are appended and looked at too (their waits
    // cannot end yet, but a routine they await may have just ended).
    for (size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<State> s = m_routines[i];
        if (s->finished || s->running) continue;
        if (s->hasOwner && s->owner.Expired()) {
            StopState(*s);
            continue;
        }
        if (WaitEnded(*s)) Resume(s);
    }
    RunCalls();
    if (--m_runDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](const auto& s) { return s->finished && !s->running; }),
                     m_routines.end());
    m_calls.erase(
        std::remove_if(m_calls.begin(), m_calls.end(), [](const Call& c) { return c.cancelled; }),
        m_calls.end());
}

void RoutineScheduler::Clear() {
    for (auto& s : m_routines) {
        s->finished = true;
        if (!s->running) DestroyFrame(*s);
        s->scheduler = nullptr;
    }
    m_routines.clear();
    m_calls.clear();
}

// ---- Delayed calls ----

InvokeHandle RoutineScheduler::Invoke(const Object* owner, std::string name,
                                      std::function<void()> fn, float seconds, float repeatRate) {
    if (!fn) return {};
    const Time::Values& t = m_time.Get();
    Call call{m_nextCallId++,
              owner ? owner->OwnerKey() : nullptr,
              owner ? owner->Watch() : Lifetime::Watch{},
              owner != nullptr,
              std::move(name),
              std::move(fn),
              t.frameCount,
              t.frameTime + std::max(0.0f, seconds),
              repeatRate};
    m_calls.push_back(std::move(call));
    return InvokeHandle{m_calls.back().id};
}

void RoutineScheduler::RunCalls() {
    const Time::Values& t = m_time.Get();
    struct Due {
        double due;
        std::uint64_t id;
    };
    std::vector<Due> due;
    for (Call& c : m_calls) {
        if (c.cancelled) continue;
        if (c.hasOwner && c.owner.Expired()) {
            c.cancelled = true;
            continue;
        }
        if (t.frameCount > c.sinceFrame && t.frameTime + kTolerance >= c.due)
            due.push_back({c.due, c.id});
    }
    // Ids grow with creation, so equal due times keep the order the calls were made in.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    for (const Due& d : due) {
        auto it = std::find_if(m_calls.begin(), m_calls.end(),
                               [&](const Call& c) { return c.id == d.id; });
        if (it == m_calls.end() || it->cancelled || (it->hasOwner && it->owner.Expired())) continue;
        std::function<void()> fn;
        if (it->repeatRate > 0.0f) {
            it->due += it->repeatRate;
            it->sinceFrame = t.frameCount;
            fn = it->fn;
        } else {
            it->cancelled = true;
            fn = std::move(it->fn);
        }
        fn();  // may add or cancel calls: `it` is not used after this
    }
}

void RoutineScheduler::CancelInvoke(InvokeHandle handle) {
    for (Call& c : m_calls) {
        if (c.id == handle.id) c.cancelled = true;
    }
}

void RoutineScheduler::CancelInvokesOwnedBy(const void* ownerKey) {
    for (Call& c : m_calls) {
        if (c.hasOwner && c.ownerKey == ownerKey) c.cancelled = true;
    }
}

void RoutineScheduler::CancelInvokesOwnedBy(const void* ownerKey, const std::string& name) {
    for (Call& c : m_calls) {
        if (c.hasOwner && c.ownerKey == ownerKey && c.name == name) c.cancelled = true;
    }
}

bool RoutineScheduler::IsInvoking(InvokeHandle handle) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return c.id == handle.id && !c.cancelled; });
}

bool RoutineScheduler::IsInvoking(const void* ownerKey) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& c) {
        return !c.cancelled && c.hasOwner && c.ownerKey == ownerKey;
    });
}

bool RoutineScheduler::IsInvoking(const void* ownerKey, const std::string& name) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& c) {
        return !c.cancelled && c.hasOwner && c.ownerKey == ownerKey && c.name == name;
    });
}

}  // namespace engine
