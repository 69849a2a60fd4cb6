#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;
class Transform;

// Templates of object trees as registered factories: "a copy of a template" is a call of its
// factory, there is no generic deep copy. Factories run inside an AwakeBatch, so the new tree's
// behaviours wake once it is complete. The registry is process-wide (factories are registered at
// start-up, before any engine runs).
class Prefabs {
  public:
    using Factory = std::function<GameObject&(Scene&, Transform* parent)>;

    // Registers (or replaces) the factory of a name.
    static void Register(std::string name, Factory factory);
    static bool Has(std::string_view name);
    // Builds a copy under parent (or as a root of scene); null (logged) for an unknown name. The
    // new object is owned by its parent or scene.
    static GameObject* Make(std::string_view name, Scene& scene, Transform* parent = nullptr);
    // Builds a copy under parent, in the parent's scene (the active scene when parent is null).
    static GameObject* Make(std::string_view name, Transform* parent = nullptr);
    // Forgets one factory / all of them (tests).
    static void Unregister(std::string_view name);
    static void Clear();
};

}  // namespace engine
