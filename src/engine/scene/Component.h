#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// A piece of an object's behaviour or data, owned by exactly one GameObject. Components are made
// only by GameObject::AddComponent, which sets the owner before the constructor runs, so
// GetGameObject() and GetTransform() work from the constructor on. Destroy() (from Object) removes
// this component alone at the end of the frame.
class Component : public Object {
  public:
    ~Component() override;

    // The object that owns this component.
    GameObject& GetGameObject() const { return *m_gameObject; }
    // The owning object's transform.
    Transform& GetTransform() const;
    // This component as a Behaviour, or null; cheaper than a dynamic_cast on hot paths.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    // Shortcuts to the same lookups on the owning object (see GameObject).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    Component();

  private:
    friend class GameObject;
    GameObject* m_gameObject;
};

}  // namespace engine
