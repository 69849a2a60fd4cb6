#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/util/Lifetime.h"

namespace engine {

class Behaviour;
class SceneManager;

// One loaded scene: it owns its root objects (which own their subtrees) and keeps the registries
// the frame loop and the lookups read: behaviours in creation order and components by exact type.
// Scenes are made and destroyed only by the SceneManager; a Ref<Scene> reads null once unloaded.
class Scene {
  public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    // Creates an object under parent (which must be in this scene; a parent elsewhere puts the
    // object in the parent's scene), or a new root of this scene. Owned by the parent or scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // The root objects in order; owned by the scene.
    std::vector<GameObject*> RootObjects() const;
    int RootCount() const { return static_cast<int>(m_roots.size()); }
    // False once the scene began unloading.
    bool IsLoaded() const { return m_loaded; }
    SceneManager& Manager() const { return m_manager; }
    const Lifetime& GetLifetime() const { return m_lifetime; }
    bool IsDestroying() const { return !m_loaded; }

    // The first T in this scene (exact type first, then derived types); null when none.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Every T in this scene: exact type in creation order, then derived types.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // The non-template core of the lookups: components of `exact` type, then of every other
    // registered type for which matches(one of them) holds. Stops after the first when firstOnly.
    void Collect(const std::type_info& exact, bool (*matches)(Component*), bool includeInactive,
                 bool firstOnly, std::vector<Component*>& out) const;

  private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    Scene(SceneManager& manager, std::string name);
    void Register(Component& component);
    void Unregister(Component& component);
    void CompactBehaviours();

    SceneManager& m_manager;
    std::string m_name;
    bool m_loaded = true;
    Lifetime m_lifetime;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Behaviour*> m_behaviours;  // creation order; null marks a removed entry
    bool m_behavioursHaveHoles = false;
    // Components by exact type; buckets in order of first registration, so lookups that fall
    // back to derived types answer the same way on every run.
    struct Bucket {
        std::type_index type;
        std::vector<Component*> components;
    };
    std::vector<Bucket> m_buckets;
    std::unordered_map<std::type_index, size_t> m_bucketOf;
};

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    std::vector<Component*> found;
    Collect(
        typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive,
        true, found);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<Component*> found;
    Collect(
        typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive,
        false, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found)
        out.push_back(dynamic_cast<T*>(c));
    return out;
}

}  // namespace engine
