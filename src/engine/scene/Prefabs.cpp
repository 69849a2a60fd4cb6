/*
 * Maps names to factories in one process-wide registry and builds object trees from them. Both
 * Make overloads end in the same lookup, which returns null for an unknown name; without a parent,
 * the active scene receives the tree.
 */
#include "engine/scene/Prefabs.h"

#include <map>

#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Built on first use, so registration works even during static initialisation. The transparent
// comparator allows lookups by string_view without building a string.
std::map<std::string, Prefabs::Factory, std::less<>>& Registry() {
    static std::map<std::string, Prefabs::Factory, std::less<>> registry;
    return registry;
}
}  // namespace

// A name registered twice keeps the later factory.
void Prefabs::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

bool Prefabs::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

GameObject* Prefabs::Make(std::string_view name, Scene& scene, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        log::Error("no prefab named '{}'", name);
        return nullptr;
    }
    // Copied: a factory may register further prefabs while it runs.
    Factory factory = it->second;
    // Ends after the factory returns, so behaviours wake with the tree complete; in nested Makes
    // only the outermost batch wakes them.
    AwakeBatch batch;
    return &factory(scene, parent);
}

GameObject* Prefabs::Make(std::string_view name, Transform* parent) {
    if (parent != nullptr) return Make(name, parent->GetGameObject().GetScene(), parent);
    SceneManager* manager = SceneManager::Current();
    if (manager == nullptr) {
        log::Error("prefab '{}' made with no engine running", name);
        return nullptr;
    }
    return Make(name, manager->ActiveSceneOrCreate(), nullptr);
}

void Prefabs::Unregister(std::string_view name) {
    auto it = Registry().find(name);
    if (it != Registry().end()) Registry().erase(it);
}

void Prefabs::Clear() {
    Registry().clear();
}

}  // namespace engine
