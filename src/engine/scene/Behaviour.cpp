/*
 * Passes a behaviour's routines and delayed calls to the installed scheduler under this object's
 * owner key, so they can be stopped as a group. With no scheduler installed, starting logs an
 * error and returns an empty handle, while stopping does nothing and queries answer false.
 * Enabling and disabling go to the scene manager.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
RoutineScheduler* Scheduler() {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (s == nullptr) log::Error("routines and delayed calls need a running engine");
    return s;
}
}  // namespace

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GetGameObject().GetScene().Manager().Refresh(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // Awake may start routines too: it runs just before the behaviour goes live.
    if (!m_live &&
        !(m_awake && m_enabled && !m_tearingDown && GetGameObject().ActiveInHierarchy())) {
        log::Warn("'{}' cannot start a routine while it is inactive or disabled",
                  GetGameObject().Path());
        // The parameter still owns the frame, which is destroyed without any of its body having
        // run.
        return {};
    }
    RoutineScheduler* s = Scheduler();
    return s ? s->Start(std::move(routine), this) : RoutineHandle{};
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    // The owner is not checked: a handle stops its routine whichever object started it.
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAllOwnedBy(OwnerKey());
}

InvokeHandle Behaviour::Invoke(std::function<void()> fn, float seconds) {
    return Invoke(std::string(), std::move(fn), seconds);
}

InvokeHandle Behaviour::Invoke(std::string name, std::function<void()> fn, float seconds) {
    RoutineScheduler* s = Scheduler();
    return s ? s->Invoke(this, std::move(name), std::move(fn), seconds) : InvokeHandle{};
}

InvokeHandle Behaviour::InvokeRepeating(std::string name, std::function<void()> fn, float seconds,
                                        float repeatRate) {
    // The scheduler takes a rate of 0 or less as a single call, so it is refused here.
    if (repeatRate <= 0.0f) {
        log::Error("InvokeRepeating '{}' needs a positive repeat rate", name);
        return {};
    }
    RoutineScheduler* s = Scheduler();
    // With delay 1 and rate 0.5, asked for at time 10, calls fall due at 11, 11.5 and 12. Each due
    // time builds on the last, so late frames add no drift.
    return s ? s->Invoke(this, std::move(name), std::move(fn), seconds, repeatRate)
             : InvokeHandle{};
}

void Behaviour::CancelInvoke() {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->CancelInvokesOwnedBy(OwnerKey());
}

void Behaviour::CancelInvoke(const std::string& name) {
    if (RoutineScheduler* s = RoutineScheduler::Current())
        s->CancelInvokesOwnedBy(OwnerKey(), name);
}

void Behaviour::CancelInvoke(InvokeHandle handle) {
    // Ids start at 1, so an empty handle cancels nothing.
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->CancelInvoke(handle);
}

bool Behaviour::IsInvoking() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    // A single call is marked cancelled before its function runs, so it no longer counts from
    // inside that function; a repeating one does.
    return s && s->IsInvoking(OwnerKey());
}

bool Behaviour::IsInvoking(const std::string& name) const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsInvoking(OwnerKey(), name);
}

}  // namespace engine
