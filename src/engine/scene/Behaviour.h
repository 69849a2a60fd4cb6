#pragma once

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class BoxCollider2D;

// A component with a lifecycle, called by the engine:
//   Awake      once, when added to an object active in the hierarchy (else at its first
//              activation); in a scene builder or prefab factory, after the whole tree is built
//   OnEnable   after Awake and whenever it becomes active and enabled again
//   Start      once, in the Start / Update phase of the first frame it is live, before Update
//   FixedUpdate, Update, LateUpdate   each fixed step / frame while live and started
//   OnDisable  when it stops being live (disabled, object deactivated, or on its way out)
//   OnDestroy  once, when destroyed, if Awake ran
// plus application pause / focus / quit and trigger messages. "Live" means enabled on an object
// active in the hierarchy. Routines of a behaviour stop when it stops being live; its delayed calls
// run on until it is destroyed or they are cancelled.
class Behaviour : public Component {
  public:
    Behaviour* AsBehaviour() final { return this; }

    bool IsEnabled() const { return m_enabled; }
    // Enables or disables this behaviour; OnEnable / OnDisable follow at once when it matters.
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy (and Awake has run).
    bool IsActiveAndEnabled() const { return m_live; }

    // Starts a routine owned by this behaviour and runs it to its first suspension. Refused
    // (logged, empty handle) while the behaviour is not live (Awake counts as live when it leads
    // into OnEnable).
    // The routine stops with this behaviour, so start a routine on the behaviour whose members it
    // uses.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls fn after `seconds` of scaled time in the routine phase (name: for CancelInvoke(name)).
    InvokeHandle Invoke(std::function<void()> fn, float seconds);
    InvokeHandle Invoke(std::string name, std::function<void()> fn, float seconds);
    // Calls fn after `seconds`, then every `repeatRate` seconds, until cancelled.
    InvokeHandle InvokeRepeating(std::string name, std::function<void()> fn, float seconds,
                                 float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    void CancelInvoke(InvokeHandle handle);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Another collider began / keeps / stopped overlapping a collider of this object (or of the
    // body this object carries); delivered after each fixed step's physics pass.
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerStay2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}

  private:
    friend class SceneManager;
    friend class Scene;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_live = false;
    bool m_started = false;
    bool m_tearingDown = false;  // on its way out: never live again
    std::int64_t m_lastUpdateFrame = -1;
    std::int64_t m_lastLateUpdateFrame = -1;
};

}  // namespace engine
