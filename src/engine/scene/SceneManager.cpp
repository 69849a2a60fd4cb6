/*
 * Queues scene loads and unloads, carries them out, and runs the per-frame passes over behaviours.
 * LoadScene and UnloadScene only record a request; ProcessSceneChanges later works through the
 * requests in order and reports through the state shared with the caller's SceneOperation. Object
 * lookups walk AllScenes, so loaded scenes answer before the hidden one. The Run methods all go
 * through ForEachBehaviour, which copes with behaviours being added or removed while it walks.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Not owned: Install only swaps the pointer, and whoever installs a manager must install null or
// another one before destroying it.
SceneManager* g_current = nullptr;

// A state that is finished from the start, for a request that never enters the queue.
std::shared_ptr<SceneOperation::State> FinishedOp(bool failed) {
    auto op = std::make_shared<SceneOperation::State>();
    op->done = true;
    op->failed = failed;
    return op;
}

// Walks a '/' path from a root object; every step must be active.
GameObject* FollowActivePath(GameObject& root, std::string_view rest) {
    // Each round cuts one name off the path. "Arm/Hand" gives "Arm" and leaves "Hand"; the next
    // round finds no slash, takes "Hand" whole and leaves nothing, which ends the loop. An empty
    // path answers the root itself, and a trailing slash changes nothing.
    GameObject* at = &root;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        GameObject* next = nullptr;
        Transform& t = at->GetTransform();
        // The first active child of that name is followed, with no return to a later sibling of
        // the same name if the rest of the path fails below it.
        for (int i = 0; i < t.ChildCount() && next == nullptr; ++i) {
            GameObject& c = t.GetChild(i).GetGameObject();
            if (c.GetName() == name && c.ActiveInHierarchy()) next = &c;
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return at;
}
}  // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    // Runs while all members still exist. Left to member destruction, the scenes would go without
    // passing through Unload.
    UnloadAll();
}

SceneManager* SceneManager::Current() {
    return g_current;
}
void SceneManager::Install(SceneManager* manager) {
    g_current = manager;
}

void SceneManager::RegisterScene(std::string name, std::function<void(Scene&)> builder) {
    // Replacing in place keeps names unique, so the searches by name have one answer.
    for (auto& [n, b] : m_builders) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    m_builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) const {
    return std::any_of(m_builders.begin(), m_builders.end(),
                       [&](const auto& p) { return p.first == name; });
}

bool SceneManager::IsLoadRequested(std::string_view name) const {
    // Requests already taken over by ProcessSceneChanges are no longer in this list, so a builder
    // asking about its own scene gets false unless another load was requested since.
    return std::any_of(m_requests.begin(), m_requests.end(), [&](const Request& r) {
        return r.kind == Request::Kind::Load && r.name == name;
    });
}

SceneOperation SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    SceneOperation op;
    if (!HasScene(name)) {
        log::Error("LoadScene: no scene named '{}' is registered", name);
        op.m_state = FinishedOp(true);
        return op;
    }
    // The same state goes to the caller and into the queue, so the caller sees the result even
    // though the request is copied and moved.
    op.m_state = std::make_shared<SceneOperation::State>();
    m_requests.push_back({Request::Kind::Load, std::move(name), mode, op.m_state});
    return op;
}

SceneOperation SceneManager::UnloadScene(std::string name) {
    SceneOperation op;
    op.m_state = std::make_shared<SceneOperation::State>();
    // Whether the scene is loaded is checked only when the request is carried out, as a load
    // queued earlier may bring it in first. The mode just fills the field; unloads don't read it.
    m_requests.push_back(
        {Request::Kind::Unload, std::move(name), LoadSceneMode::Additive, op.m_state});
    return op;
}

Scene& SceneManager::CreateScene(std::string name) {
    // Plain new, because Scene's constructor is private and std::make_unique could not reach it.
    m_scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
    Scene& scene = *m_scenes.back();
    if (m_active == nullptr) m_active = &scene;
    return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    // Only m_scenes is searched, so the hidden scene is refused as the active one.
    for (const auto& s : m_scenes) {
        if (s.get() == &scene) {
            m_active = &scene;
            return true;
        }
    }
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : m_scenes) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

std::vector<std::string> SceneManager::LoadedSceneNames() const {
    std::vector<std::string> names;
    for (const auto& s : m_scenes)
        names.push_back(s->Name());
    return names;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    // Kept outside m_scenes, which is why single loads, SceneCount and GetSceneByName pass it by.
    if (!m_dontDestroyOnLoad) m_dontDestroyOnLoad.reset(new Scene(*this, kDontDestroyOnLoadName));
    return *m_dontDestroyOnLoad;
}

Scene& SceneManager::ActiveSceneOrCreate() {
    if (m_active == nullptr) {
        log::Warn("an object was created with no scene loaded; making an empty 'Untitled' scene");
        CreateScene("Untitled");
    }
    return *m_active;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> all;
    all.reserve(m_scenes.size() + 1);
    for (const auto& s : m_scenes)
        all.push_back(s.get());
    if (m_dontDestroyOnLoad) all.push_back(m_dontDestroyOnLoad.get());
    return all;
}

GameObject* SceneManager::FindObject(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    for (Scene* s : AllScenes()) {
        for (const auto& root : s->m_roots) {
            // With a slash, the first name must be an active root: "Player/Arm" compares "Player"
            // with each root and follows "Arm" below it. If that fails, the next root is tried, so
            // several roots may share a name. Without a slash, the name is looked for in each
            // root's whole tree.
            if (slash != std::string_view::npos) {
                if (root->GetName() != nameOrPath.substr(0, slash) || !root->ActiveInHierarchy())
                    continue;
                if (GameObject* found = FollowActivePath(*root, nameOrPath.substr(slash + 1)))
                    return found;
                continue;
            }
            GameObject* found = nullptr;
            root->VisitTree(false, [&](GameObject& o) {
                if (o.GetName() == nameOrPath) found = &o;
                return found != nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
    for (Scene* s : AllScenes()) {
        for (const auto& root : s->m_roots) {
            GameObject* found = nullptr;
            root->VisitTree(false, [&](GameObject& o) {
                if (o.CompareTag(tag)) found = &o;
                return found != nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (Scene* s : AllScenes()) {
        for (const auto& root : s->m_roots) {
            root->VisitTree(false, [&](GameObject& o) {
                if (o.CompareTag(tag)) out.push_back(&o);
                return false;
            });
        }
    }
    return out;
}

// ---- Scene changes ----

void SceneManager::ProcessSceneChanges() {
    // Requests made while these run (by builders, Awake, OnDestroy) wait for the next frame.
    std::vector<Request> requests = std::move(m_requests);
    // A moved-from vector is valid but its content is unspecified; clearing makes sure that no
    // request runs twice.
    m_requests.clear();
    for (const Request& r : requests) {
        if (r.kind == Request::Kind::Load) {
            Load(r);
            continue;
        }
        if (Scene* scene = GetSceneByName(r.name)) {
            Unload(*scene);
        } else {
            log::Warn("UnloadScene: no loaded scene named '{}'", r.name);
            r.op->failed = true;
        }
        // Set after a failure too, so code waiting on IsDone comes to an end. Load sets it itself.
        r.op->done = true;
    }
}

void SceneManager::Load(const Request& r) {
    auto builder = std::find_if(m_builders.begin(), m_builders.end(),
                                [&](const auto& p) { return p.first == r.name; });
    // Checked before anything is unloaded, so a failed load leaves the current scenes in place.
    if (builder == m_builders.end()) {
        r.op->failed = true;
        r.op->done = true;
        return;
    }
    if (r.mode == LoadSceneMode::Single) {
        // Relies on Unload taking the scene out of m_scenes; starting from the front each time
        // needs no iterator to survive that.
        while (!m_scenes.empty())
            Unload(*m_scenes.front());
    }
    // Listed before the builder runs, so lookups made by the builder already find the new scene.
    m_scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, r.name)));
    Scene& scene = *m_scenes.back();
    // An additive load leaves the active scene alone unless there is none.
    if (r.mode == LoadSceneMode::Single || m_active == nullptr) m_active = &scene;
    // Copy: the builder may register scenes and so move the registry.
    std::function<void(Scene&)> build = builder->second;
    {
        // The batch closes before the operation is marked done, so the deferred Awake calls have
        // run by then, unless an outer batch is still open.
        AwakeBatch batch;
        build(scene);
    }
    r.op->done = true;
}

// ---- Phases ----

template <typename F>
void SceneManager::ForEachBehaviour(F&& f) {
    // Counts are taken first: behaviours added during the pass wait for the next frame.
    std::vector<std::pair<Scene*, size_t>> sizes;
    for (Scene* s : AllScenes())
        sizes.emplace_back(s, s->m_behaviours.size());
    // A callback may start a pass of its own. Only the outermost pass compacts, since erasing
    // entries earlier would shift the indices an outer loop is using.
    ++m_iterating;
    for (auto& [scene, count] : sizes) {
        // Indices are used because a push_back may reallocate the list. With 3 behaviours at the
        // start, a fourth added by f has index 3 and is not visited. The scenes themselves must
        // outlive the pass.
        for (size_t i = 0; i < count && i < scene->m_behaviours.size(); ++i) {
            if (Behaviour* b = scene->m_behaviours[i]) f(*b);
        }
    }
    if (--m_iterating == 0) {
        for (Scene* s : AllScenes())
            s->CompactBehaviours();
    }
}

void SceneManager::RunFixedUpdate() {
    ForEachBehaviour([](Behaviour& b) {
        // A behaviour gets no FixedUpdate until RunStartAndUpdate has started it.
        if (b.m_live && b.m_started) b.FixedUpdate();
    });
}

void SceneManager::RunStartAndUpdate() {
    // Two passes, so every Start of this round comes before the first Update. A behaviour added by
    // a Start is beyond the first pass's count; the second pass reaches it but skips it as not
    // started.
    ForEachBehaviour([](Behaviour& b) {
        if (b.m_live && !b.m_started) {
            // Set before the call, so a pass begun from inside Start does not start it again.
            b.m_started = true;
            b.Start();
        }
    });
    const std::int64_t frame = Time::FrameCount();
    ForEachBehaviour([frame](Behaviour& b) {
        // The frame stamp limits Update to once per frame number, even if the pass is repeated
        // before the count moves on.
        if (b.m_live && b.m_started && b.m_lastUpdateFrame != frame) {
            b.m_lastUpdateFrame = frame;
            b.Update();
        }
    });
}

void SceneManager::RunLateUpdate() {
    const std::int64_t frame = Time::FrameCount();
    ForEachBehaviour([frame](Behaviour& b) {
        if (b.m_live && b.m_started && b.m_lastLateUpdateFrame != frame) {
            b.m_lastLateUpdateFrame = frame;
            b.LateUpdate();
        }
    });
}

void SceneManager::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    ForEachBehaviour([&](Behaviour& b) {
        // Started or not: a behaviour may get these messages before its Start.
        if (b.m_live) fn(b);
    });
}

void SceneManager::UnloadAll() {
    m_requests.clear();
    while (!m_scenes.empty())
        Unload(*m_scenes.front());
    if (m_dontDestroyOnLoad) Unload(*m_dontDestroyOnLoad);
    // Cleared after the unloads, so entries added during teardown go as well; they hold raw
    // pointers to objects that may be gone.
    m_destroyQueue.clear();
    m_pendingAwake.clear();
}

}  // namespace engine
