/*
 * Keeps an object's component list, cached active flag and place in a scene consistent, and hands
 * lifecycle callbacks to the scene's manager. Attaching a component or flipping the active flag
 * first updates the object's own state, then calls the manager, so callbacks see the finished
 * state. The static lookups hold no state: they forward to the current manager and return null or
 * an empty list without one.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"

namespace engine {

GameObject* GameObject::s_constructing = nullptr;

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

// Components go before the children (owned by m_transform, destroyed after this body), in
// reverse order of addition, so a component may rely on those added before it.
GameObject::~GameObject() {
    // Popped one at a time because the vector's own destructor promises no order.
    while (!m_components.empty())
        m_components.pop_back();
}

// The component is stored and registered before the manager hears of it, so an Awake run from
// OnAttached already finds it through GetComponent.
void GameObject::Attach(std::unique_ptr<Component> component, std::type_index) {
    Component& c = *component;
    m_components.push_back(std::move(component));
    m_scene->Register(c);
    m_scene->Manager().OnAttached(c);
}

// Works from the top down: each child reads its parent's cached flag, which must be current by
// then. With the parent off, a child whose own flag is on gets false but keeps that flag for
// later.
void GameObject::UpdateActiveInHierarchy() {
    const Transform* parent = m_transform.Parent();
    m_activeInHierarchy =
        m_activeSelf && (parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
    for (int i = 0; i < m_transform.ChildCount(); ++i) {
        m_transform.GetChild(i).GetGameObject().UpdateActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const bool was = m_activeInHierarchy;
    UpdateActiveInHierarchy();
    // Under an inactive ancestor the cached flag stays false, so only the own flag changes and no
    // callbacks run.
    if (was != m_activeInHierarchy) m_scene->Manager().RefreshTree(*this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = m_transform.Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

std::string GameObject::Path() const {
    std::string path = m_name;
    for (const Transform* t = m_transform.Parent(); t != nullptr; t = t->Parent()) {
        path = t->GetGameObject().GetName() + "/" + path;
    }
    return path;
}

void GameObject::DontDestroyOnLoad() {
    if (m_transform.Parent() != nullptr) {
        log::Warn("DontDestroyOnLoad works on root objects only; '{}' has a parent", Path());
        return;
    }
    SceneManager& manager = m_scene->Manager();
    Scene& keep = manager.DontDestroyOnLoadScene();
    if (m_scene == &keep) return;
    auto& roots = m_scene->m_roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out before the erase, which would otherwise destroy this object;
            // its address stays the same.
            std::unique_ptr<GameObject> self = std::move(*it);
            roots.erase(it);
            keep.m_roots.push_back(std::move(self));
            break;
        }
    }
    // Runs last because the code above still needs m_scene to name the old scene.
    manager.MoveTree(*this, keep);
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    if (parent != nullptr)
        return parent->GetGameObject().GetScene().CreateObject(std::move(name), parent);
    SceneManager* manager = SceneManager::Current();
    if (manager == nullptr) {
        log::Error("GameObject::Create('{}') with no engine running", name);
        std::abort();
    }
    return manager->ActiveSceneOrCreate().CreateObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    SceneManager* m = SceneManager::Current();
    return m ? m->FindObject(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    SceneManager* m = SceneManager::Current();
    return m ? m->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    SceneManager* m = SceneManager::Current();
    return m ? m->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace engine
