#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Behaviour;
class Engine;

enum class LoadSceneMode { Single, Additive };

// The progress of a scene load or unload. It is done at the scene-change step of the next frame;
// Failed() tells a request for an unknown or not loaded scene (done at once, nothing changed).
class SceneOperation {
  public:
    SceneOperation() = default;
    bool IsDone() const { return !m_state || m_state->done; }
    bool Failed() const { return m_state && m_state->failed; }

    // Shared between the manager and every copy of the operation.
    struct State {
        bool done = false;
        bool failed = false;
    };

  private:
    friend class SceneManager;
    std::shared_ptr<State> m_state;
};

// Defers Awake / OnEnable of every component added while it lives, until the outermost batch
// ends; then they run in the order added. Scene builders and prefab factories run inside one, so a
// behaviour's Awake sees the whole tree already built and configured.
class AwakeBatch {
  public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
};

// The loaded scenes, the scene registry and the object lifecycle, owned by the Engine and
// installed for its lifetime. Loads and unloads are requested at any time and carried out at the
// scene-change step of the next frame. A single load unloads every other scene except the hidden
// "DontDestroyOnLoad" scene, which keeps objects marked with GameObject::DontDestroyOnLoad and is
// not counted among the loaded scenes. The first scene loaded (or created) is the active one; new
// objects created by code go there.
class SceneManager {
  public:
    static constexpr const char* kDontDestroyOnLoadName = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The installed manager (the running Engine's), or null.
    static SceneManager* Current();
    static void Install(SceneManager* manager);

    // Registers (or replaces) the builder that fills a scene of this name when it loads.
    void RegisterScene(std::string name, std::function<void(Scene&)> builder);
    bool HasScene(std::string_view name) const;
    // Requests a load; Single also unloads the other scenes. Unknown names are logged and fail.
    SceneOperation LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // True while a load of this name is asked for and not yet carried out.
    bool IsLoadRequested(std::string_view name) const;
    // Requests the unload of the first loaded scene of this name; logged and failed when none.
    SceneOperation UnloadScene(std::string name);
    // Creates an empty scene at once (tests, tools); it becomes active when none is. Owned here.
    Scene& CreateScene(std::string name);

    // The active scene, null when no scene is loaded.
    Scene* GetActiveScene() const { return m_active; }
    // Makes a loaded scene the active one; false for a scene not loaded here.
    bool SetActiveScene(Scene& scene);
    // Loaded scenes, without the "DontDestroyOnLoad" one.
    int SceneCount() const { return static_cast<int>(m_scenes.size()); }
    // The i-th loaded scene in load order; i in [0, SceneCount()).
    Scene& GetSceneAt(int i) const { return *m_scenes[static_cast<size_t>(i)]; }
    // The first loaded scene with this name, or null.
    Scene* GetSceneByName(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return GetSceneByName(name) != nullptr; }
    std::vector<std::string> LoadedSceneNames() const;
    // The hidden scene of the objects kept across loads (created on first use).
    Scene& DontDestroyOnLoadScene();
    // The active scene; when none is loaded an empty "Untitled" scene is created (and logged).
    Scene& ActiveSceneOrCreate();

    // Lookups over every loaded scene in load order, then the "DontDestroyOnLoad" scene.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* FindObject(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Every scene lookups cover, the hidden one last.
    std::vector<Scene*> AllScenes() const;

    // ---- The frame loop's steps (called by the Engine in its fixed order) ----
    void ProcessSceneChanges();
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    // Destroys everything Destroy was called on: OnDisable, OnDestroy, routines, delayed calls and
    // tweens stopped, lifetimes ended, memory freed.
    void ProcessDestroyQueue();
    // Calls fn on every live behaviour of every scene, in order (pause, focus, quit messages).
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn);
    // Unloads every scene at once, the hidden one included (engine shutdown).
    void UnloadAll();

  private:
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class Scene;
    friend class AwakeBatch;
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<SceneOperation::State> op;
    };
    struct Pending {
        Component* component;
        Lifetime::Watch watch;
    };

    // Lifecycle plumbing.
    void QueueDestroy(Object& object);
    void Refresh(Behaviour& behaviour);
    void RefreshTree(GameObject& root);
    void OnAttached(Component& component);
    void MoveTree(GameObject& root, Scene& to);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void TearDown(GameObject& root);
    void Unload(Scene& scene);
    void Load(const Request& request);
    template <typename F>
    void ForEachBehaviour(F&& f);

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_dontDestroyOnLoad;
    Scene* m_active = nullptr;
    std::vector<std::pair<std::string, std::function<void(Scene&)>>> m_builders;
    std::vector<Request> m_requests;
    std::vector<std::pair<Object*, Lifetime::Watch>> m_destroyQueue;
    int m_batchDepth = 0;
    int m_iterating = 0;
    std::vector<Pending> m_pendingAwake;
};

// Lookups across the running engine's loaded scenes; null / empty when no engine runs.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    SceneManager* m = SceneManager::Current();
    return m ? m->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    SceneManager* m = SceneManager::Current();
    return m ? m->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

template <typename T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
    for (Scene* s : AllScenes()) {
        if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : AllScenes()) {
        std::vector<T*> part = s->FindObjectsOfType<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace engine
