/*
 * Owns a scene's root objects and keeps two registries in step with its components: buckets by
 * exact dynamic type, which Collect searches, and a flat behaviour list, which the frame loop
 * walks. CreateObject hands each new object to its owner's list, either the parent's children or a
 * scene's roots. Unregister only blanks behaviour entries; CompactBehaviours erases the blanks
 * later, when no pass is walking the list.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name)
    : m_manager(manager), m_name(std::move(name)) {}

Scene::~Scene() {
    // Roots are destroyed newest first, mirroring construction.
    while (!m_roots.empty())
        m_roots.pop_back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // The parent's scene wins over this one, so a child starts out in the same scene as its
    // parent.
    Scene& home = parent ? parent->GetGameObject().GetScene() : *this;
    std::unique_ptr<GameObject> made(new GameObject(home, std::move(name)));
    // Taken before the pointer is moved into a list; the object itself stays put on the heap, so
    // the reference holds.
    GameObject& object = *made;
    if (parent) {
        object.m_transform.m_parent = parent;
        parent->m_children.push_back(std::move(made));
    } else {
        home.m_roots.push_back(std::move(made));
    }
    object.UpdateActiveInHierarchy();
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots)
        out.push_back(r.get());
    return out;
}

void Scene::Register(Component& component) {
    // typeid reads the dynamic type, so the component must be fully constructed here, and not yet
    // partly destroyed in Unregister; otherwise a base type's bucket would be used.
    const std::type_index type(typeid(component));
    // The size before the push is the new bucket's index: with 3 buckets, a new type maps to 3 and
    // the push fills that slot. A known type changes neither container.
    auto [it, added] = m_bucketOf.try_emplace(type, m_buckets.size());
    if (added) m_buckets.push_back(Bucket{type, {}});
    m_buckets[it->second].components.push_back(&component);
    if (Behaviour* b = component.AsBehaviour()) m_behaviours.push_back(b);
}

void Scene::Unregister(Component& component) {
    auto it = m_bucketOf.find(std::type_index(typeid(component)));
    if (it != m_bucketOf.end()) {
        auto& list = m_buckets[it->second].components;
        // Keeps the order of the others, which FindObjectsOfType promises. An emptied bucket stays
        // in place, so the indices in m_bucketOf remain right.
        list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    }
    if (Behaviour* b = component.AsBehaviour()) {
        // Leave a hole: the frame loop may be walking this list right now.
        auto found = std::find(m_behaviours.begin(), m_behaviours.end(), b);
        if (found != m_behaviours.end()) {
            *found = nullptr;
            m_behavioursHaveHoles = true;
        }
    }
}

void Scene::CompactBehaviours() {
    if (!m_behavioursHaveHoles) return;
    m_behaviours.erase(std::remove(m_behaviours.begin(), m_behaviours.end(), nullptr),
                       m_behaviours.end());
    m_behavioursHaveHoles = false;
}

// Components of one exact type share their dynamic type, so testing the first of a list answers
// for all of it: a base-type lookup costs one cast per registered type, not one per component.
void Scene::Collect(const std::type_info& exact, bool (*matches)(Component*), bool includeInactive,
                    bool firstOnly, std::vector<Component*>& out) const {
    // Returns true only when firstOnly is set and a component was accepted, which tells the caller
    // to stop. If every component of the exact type is filtered out as inactive, the search goes
    // on to derived types.
    auto take = [&](const std::vector<Component*>& list) {
        for (Component* c : list) {
            if (!includeInactive && !c->GetGameObject().ActiveInHierarchy()) continue;
            out.push_back(c);
            if (firstOnly) return true;
        }
        return false;
    };
    const std::type_index exactIndex(exact);
    auto it = m_bucketOf.find(exactIndex);
    if (it != m_bucketOf.end() && take(m_buckets[it->second].components)) return;
    for (const Bucket& bucket : m_buckets) {
        if (bucket.type == exactIndex || bucket.components.empty() ||
            !matches(bucket.components.front()))
            continue;
        if (take(bucket.components)) return;
    }
}

}  // namespace engine
