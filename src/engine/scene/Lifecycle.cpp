// How a behaviour's lifecycle follows its state.
//
// A behaviour is "live" when it is enabled, its object is active in the hierarchy and it is not
// being torn down. Every change that can alter that (SetActive, SetEnabled, re-parenting, a new
// component, the end of an AwakeBatch) calls Refresh on the behaviours concerned, and Refresh
// compares the wanted state with the delivered one (m_awake, m_live): Awake once on first
// activation, then OnEnable / OnDisable on each change. Flags are set before the callback, so a
// callback that changes the state again (OnEnable disabling itself) simply triggers a nested
// Refresh that sees the up-to-date flags. Tree walks take a snapshot of the objects first and skip
// those destroyed on the way, so callbacks may add, move or destroy objects freely.

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// The subtree in pre-order, with watches so that objects gone in the meantime are skipped.
std::vector<std::pair<GameObject*, Lifetime::Watch>> Snapshot(GameObject& root) {
    std::vector<std::pair<GameObject*, Lifetime::Watch>> out;
    root.VisitTree(true, [&](GameObject& o) {
        out.emplace_back(&o, o.Watch());
        return false;
    });
    return out;
}

void StopRoutinesOf(Behaviour& b) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAllOwnedBy(b.OwnerKey());
}
}  // namespace

void SceneManager::Refresh(Behaviour& b) {
    if (!b.GetLifetime().Alive() || b.m_tearingDown) return;
    GameObject& object = b.GetGameObject();
    if (m_batchDepth > 0 && !b.m_awake) return;  // the batch's end wakes it
    if (!object.ActiveInHierarchy()) {
        if (b.m_live) {
            b.m_live = false;
            StopRoutinesOf(b);
            b.OnDisable();
        }
        return;
    }
    if (!b.m_awake) {
        b.m_awake = true;
        b.Awake();
    }
    const bool want = b.m_enabled && object.ActiveInHierarchy() && !b.m_tearingDown;
    if (want && !b.m_live) {
        b.m_live = true;
        b.OnEnable();
    } else if (!want && b.m_live) {
        b.m_live = false;
        StopRoutinesOf(b);
        b.OnDisable();
    } else if (!want) {
        StopRoutinesOf(b);  // started in an Awake that then turned the behaviour off
    }
}

void SceneManager::RefreshTree(GameObject& root) {
    for (auto& [object, watch] : Snapshot(root)) {
        if (watch.Expired()) continue;
        // Index-based: a callback may add components to this very object.
        for (size_t i = 0; i < object->m_components.size(); ++i) {
            Component* c = object->m_components[i].get();
            if (Behaviour* b = c->AsBehaviour()) Refresh(*b);
            if (watch.Expired()) break;
        }
    }
}

void SceneManager::OnAttached(Component& component) {
    Behaviour* b = component.AsBehaviour();
    if (b == nullptr) return;
    if (m_batchDepth > 0) {
        m_pendingAwake.push_back({&component, component.Watch()});
        return;
    }
    Refresh(*b);
}

AwakeBatch::AwakeBatch() {
    if (SceneManager* m = SceneManager::Current()) ++m->m_batchDepth;
}

AwakeBatch::~AwakeBatch() {
    SceneManager* m = SceneManager::Current();
    if (m == nullptr || m->m_batchDepth == 0) return;
    if (--m->m_batchDepth > 0) return;
    // Components added by these Awakes join the list and wake in the same pass.
    for (size_t i = 0; i < m->m_pendingAwake.size(); ++i) {
        SceneManager::Pending p = m->m_pendingAwake[i];
        if (p.watch.Expired()) continue;
        if (Behaviour* b = p.component->AsBehaviour()) m->Refresh(*b);
    }
    m->m_pendingAwake.clear();
}

void SceneManager::MoveTree(GameObject& root, Scene& to) {
    root.VisitTree(true, [&](GameObject& o) {
        if (o.m_scene != &to) {
            for (auto& c : o.m_components) {
                o.m_scene->Unregister(*c);
                to.Register(*c);
            }
            o.m_scene = &to;
        }
        return false;
    });
}

}  // namespace engine
