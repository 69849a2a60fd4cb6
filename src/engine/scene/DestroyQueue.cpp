// The destroy queue: how objects leave the world.
//
// Destroy() only marks an object and queues it; the Engine empties the queue after LateUpdate, so
// everything that runs during a frame can rely on the objects it saw at the start of the frame.
// Tearing a tree down goes in stages, each over the whole tree before the next starts:
//   1. every behaviour of the tree is marked as on its way out and, if live, gets OnDisable
//   2. every behaviour that woke gets OnDestroy
//   3. every routine, delayed call and tween owned by the tree's objects and components stops
//      (tweens are killed without completing: their callbacks never run)
//   4. every lifetime ends, so each Ref to the tree reads null from now on
//   5. the memory is freed (the root's owner drops it, which frees the subtree)
// Callbacks of stages 1-2 may Destroy further objects; those join the queue and go in the same
// pass. Unloading a scene tears its roots down the same way, at once.

#include <algorithm>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
void StopOwned(const Object& o) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) {
        s->StopAllOwnedBy(o.OwnerKey());
        s->CancelInvokesOwnedBy(o.OwnerKey());
    }
    if (TweenManager* t = TweenManager::Current()) t->KillOwnedBy(o.OwnerKey(), false);
}

// A behaviour's routines stop as it stops being live, before its OnDisable, as on every other way
// out of being live.
void SayGoodbye(Behaviour& b) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAllOwnedBy(b.OwnerKey());
}
}  // namespace

void SceneManager::QueueDestroy(Object& object) {
    object.m_destroying = true;
    m_destroyQueue.emplace_back(&object, object.Watch());
}

void SceneManager::ProcessDestroyQueue() {
    while (!m_destroyQueue.empty()) {
        auto batch = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& [object, watch] : batch) {
            if (watch.Expired()) continue;  // went with its parent or its scene already
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyObjectNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*c);
            }
        }
    }
}

void SceneManager::DestroyObjectNow(GameObject& object) {
    TearDown(object);
}

void SceneManager::TearDown(GameObject& root) {
    std::vector<std::pair<GameObject*, Lifetime::Watch>> tree;
    root.VisitTree(true, [&](GameObject& o) {
        o.m_destroying = true;
        tree.emplace_back(&o, o.Watch());
        return false;
    });
    auto forEachBehaviour = [&](auto&& fn) {
        for (auto& [o, watch] : tree) {
            for (size_t i = 0; i < o->m_components.size(); ++i) {
                if (Behaviour* b = o->m_components[i]->AsBehaviour()) fn(*b);
            }
        }
    };
    forEachBehaviour([](Behaviour& b) { b.m_tearingDown = true; });
    forEachBehaviour([](Behaviour& b) {
        if (!b.m_live) return;
        b.m_live = false;
        SayGoodbye(b);
        b.OnDisable();
    });
    forEachBehaviour([](Behaviour& b) {
        if (b.m_awake) b.OnDestroy();
    });

    // The tree as it is now: callbacks may have added children or components to it.
    tree.clear();
    root.VisitTree(true, [&](GameObject& o) {
        tree.emplace_back(&o, o.Watch());
        return false;
    });
    for (auto& [o, watch] : tree) {
        StopOwned(*o);
        for (auto& c : o->m_components) {
            StopOwned(*c);
            o->m_scene->Unregister(*c);
            c->m_destroying = true;
            c->m_lifetime.End();
        }
        o->m_destroying = true;
        o->m_lifetime.End();
    }

    auto& owners = root.m_transform.OwningList();
    auto it =
        std::find_if(owners.begin(), owners.end(), [&](const auto& p) { return p.get() == &root; });
    if (it != owners.end()) {
        std::unique_ptr<GameObject> doomed = std::move(*it);
        owners.erase(it);
        doomed.reset();
    }
}

void SceneManager::DestroyComponentNow(Component& component) {
    GameObject& owner = component.GetGameObject();
    if (Behaviour* b = component.AsBehaviour()) {
        b->m_tearingDown = true;
        if (b->m_live) {
            b->m_live = false;
            SayGoodbye(*b);
            b->OnDisable();
        }
        if (b->m_awake) b->OnDestroy();
    }
    StopOwned(component);
    owner.m_scene->Unregister(component);
    component.m_destroying = true;
    component.m_lifetime.End();
    auto& list = owner.m_components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        doomed.reset();
    }
}

void SceneManager::Unload(Scene& scene) {
    scene.m_loaded = false;
    if (m_active == &scene) {
        m_active = nullptr;
        for (const auto& s : m_scenes) {
            if (s.get() != &scene) {
                m_active = s.get();
                break;
            }
        }
    }
    // Roots go in order; a callback that makes new roots here sees them torn down too.
    while (!scene.m_roots.empty())
        TearDown(*scene.m_roots.front());
    scene.m_lifetime.End();
    if (m_dontDestroyOnLoad.get() == &scene) {
        m_dontDestroyOnLoad.reset();
        return;
    }
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                           [&](const auto& p) { return p.get() == &scene; });
    if (it != m_scenes.end()) {
        std::unique_ptr<Scene> doomed = std::move(*it);
        m_scenes.erase(it);
    }
}

}  // namespace engine
