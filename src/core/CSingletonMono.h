#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"

// The readable name of a type for objects named after it ("SoundManager"), without namespaces or
// template arguments. Defined in CSingletonMono.cpp.
std::string CSingletonTypeName(const std::type_info& type);

// The single-instance accessor of a scene component: the remembered instance while it lives;
// otherwise the first T found in the loaded scenes (remembered); otherwise a new object named
// after the type, made in the active scene, carrying a new T (remembered). All game code reaches
// its managers this way, so a manager appears on demand in a scene that lacks it.
template <typename T>
class CSingletonMono {
  public:
    CSingletonMono() = delete;

    // The instance (owned by its scene object); null only when no engine is running (logged).
    static T* newInstance() {
        if (T* known = Remembered().Get()) {
            if (!known->IsDestroying()) return known;
        }
        engine::SceneManager* scenes = engine::SceneManager::Current();
        if (!scenes) {
            engine::log::Error("{} asked for while no engine runs", CSingletonTypeName(typeid(T)));
            return nullptr;
        }
        T* found = scenes->FindObjectOfType<T>();
        if (found && found->IsDestroying()) found = nullptr;
        if (!found) {
            engine::Scene& scene = scenes->ActiveSceneOrCreate();
            found = &scene.CreateObject(CSingletonTypeName(typeid(T))).template AddComponent<T>();
        }
        Remembered() = engine::Ref<T>(*found);
        return found;
    }

    // Forgets the remembered instance (the next access searches again).
    static void Forget() { Remembered() = engine::Ref<T>(); }

  private:
    static engine::Ref<T>& Remembered() {
        static engine::Ref<T> instance;
        return instance;
    }
};
