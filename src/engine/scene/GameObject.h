#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A thing in a scene: a name, a tag, a layer, an active flag, a Transform and an ordered list of
// components it owns. GameObjects are made only by a Scene (Scene::CreateObject, or
// GameObject::Create for the active scene); a root object is owned by its scene, a child by its
// parent's transform. Destroy() is deferred to the end of the frame and takes the whole subtree.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The tag ("Untagged" unless set).
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    // The object's own flag.
    bool ActiveSelf() const { return m_activeSelf; }
    // Active itself and every ancestor active: only such objects update, draw and receive input.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Sets the own flag; behaviours of the subtree get OnEnable / OnDisable at once, in hierarchy
    // order (and Awake on their first activation). Routines of behaviours going inactive stop.
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    // The scene the object is in.
    Scene& GetScene() const { return *m_scene; }

    // Adds a component built from the arguments and returns it (owned by this object). Its owner
    // is set before its constructor runs. A Behaviour gets Awake / OnEnable at once when the
    // object is active in the hierarchy (in a scene builder or prefab factory: when the whole tree
    // is built).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // The first component of type T (or derived from it), or null.
    template <typename T>
    T* GetComponent() const;
    // Every component of type T, in the order they were added.
    template <typename T>
    std::vector<T*> GetComponents() const;
    // The first T on this object or a descendant (pre-order, sibling order); inactive objects and
    // their subtrees are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first T on this object or an ancestor, nearest first; only active objects unless
    // includeInactive.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // The components, in the order they were added; owned by this object.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // A descendant by name or "a/b/c" path, inactive ones included; null when none.
    GameObject* FindChild(std::string_view path) const;
    // The names from the root down to this object, joined by '/'.
    std::string Path() const;

    // Keeps this root object (and its tree) alive across single scene loads by moving it to the
    // "DontDestroyOnLoad" scene. Ignored with a warning for an object that has a parent.
    void DontDestroyOnLoad();

    // Visits this object and its descendants in pre-order, sibling order; inactive subtrees are
    // skipped unless includeInactive. f(GameObject&) returns true to stop; returns whether it
    // stopped.
    template <typename F>
    bool VisitTree(bool includeInactive, F&& f);

    // ---- Lookups across every loaded scene (via the running SceneManager) ----
    // A new object in the parent's scene under the parent, or a root of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The first active object with this name (or this "root/child/..." path), scenes in load order.
    static GameObject* Find(std::string_view nameOrPath);
    // The first active object with this tag, or null.
    static GameObject* FindWithTag(std::string_view tag);
    // Every active object with this tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component, std::type_index type);
    // Recomputes the cached hierarchy flag of this subtree.
    void UpdateActiveInHierarchy();
    // The object whose AddComponent is constructing a component right now.
    static GameObject* s_constructing;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

// ---- Template definitions ----

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    GameObject* previous = s_constructing;
    s_constructing = this;
    std::unique_ptr<T> made;
    try {
        made = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        s_constructing = previous;
        throw;
    }
    s_constructing = previous;
    T& result = *made;
    Attach(std::move(made), std::type_index(typeid(T)));
    return result;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename F>
bool GameObject::VisitTree(bool includeInactive, F&& f) {
    if (!includeInactive && !m_activeInHierarchy) return false;
    if (f(*this)) return true;
    // Index-based: a visitor may add children while we walk.
    for (int i = 0; i < m_transform.ChildCount(); ++i) {
        if (m_transform.GetChild(i).GetGameObject().VisitTree(includeInactive, f)) return true;
    }
    return false;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->VisitTree(includeInactive, [&](GameObject& o) {
        found = o.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->VisitTree(includeInactive, [&](GameObject& o) {
        for (const auto& c : o.m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return false;
    });
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &m_transform; t != nullptr; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        if (!includeInactive && !o.ActiveInHierarchy()) continue;
        if (T* c = o.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return m_gameObject->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
