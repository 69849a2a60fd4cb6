/*
 * Lends out named prefab copies and takes them back, so that play reuses objects instead of
 * creating them. Awake fills poolingObjectsList through MakeCopy; UseAPooledObject then activates
 * an idle copy and InactivateAnObjectInPool switches it off again. The active flag is the sole
 * record of whether a copy is in use, and its name is the sole link to its template, so code that
 * changes either one changes what the pool sees. Copies that are gone or being destroyed stay in
 * the list and are skipped by the searches by name.
 */
#include "board/CObjectPoolingManager.h"

#include "board/BrickManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/util/Log.h"

namespace {

constexpr const char* kBrickTag = "BrickObj";

}  // namespace

CObjectPoolingManager* CObjectPoolingManager::instance() {
    if (CObjectPoolingManager* known = _instance.Get()) {
        if (!known->IsDestroying()) return known;
    }
    // A failed search stores null, so the next call searches the scenes again.
    CObjectPoolingManager* found = engine::FindObjectOfType<CObjectPoolingManager>();
    _instance = found;
    return found;
}

void CObjectPoolingManager::Awake() {
    // A second pool that wakes while the first is alive does not replace it, but it still fills
    // its own list.
    if (!_instance || _instance.IsDestroying()) _instance = this;
    InitObjectPool();
}

void CObjectPoolingManager::OnDestroy() {
    // A pool that never became the instance must not clear the reference to the one that did.
    if (_instance.Get() == this) _instance.Reset();
}

engine::GameObject* CObjectPoolingManager::MakeCopy(const std::string& objName) {
    engine::GameObject* copy =
        engine::Prefabs::Make(objName, GetGameObject().GetScene(), &GetTransform());
    if (!copy) {
        engine::log::Error("ObjectPoolingManager Error : no template for objName = {}", objName);
        return nullptr;
    }
    // The searches compare this name with objName, so a copy under another name would never be
    // lent out.
    copy->SetName(objName);
    poolingObjectsList.emplace_back(copy);
    return copy;
}

void CObjectPoolingManager::InitObjectPool() {
    for (size_t i = 0; i < poolingTargetObejcts.size(); ++i) {
        // With three templates and sizes {5, 2}, the third gets 0 copies. UseAPooledObject then
        // refuses that name, because the pool grows only kinds that already have a copy.
        const int copies = i < poolMaxSize.size() ? poolMaxSize[i] : 0;
        for (int k = 0; k < copies; ++k) {
            engine::GameObject* copy = MakeCopy(poolingTargetObejcts[i]);
            // A missing template would fail for each further copy too, so one logged error is
            // enough.
            if (!copy) break;
            copy->SetActive(false);
            copy->GetTransform().SetWorldPosition(engine::Vec3(kIdlePosition));
        }
    }
}

engine::GameObject* CObjectPoolingManager::UseAPooledObject(const std::string& objName,
                                                            engine::Vec3 position, float rotation) {
    const int total = ReturnObjectCounterByName(objName);
    if (total == 0) {
        engine::log::Error("ObjectPoolingManager Error : objName = {}", objName);
        return nullptr;
    }
    poolCounter = 0;
    for (size_t k = 0; k < poolingObjectsList.size(); ++k) {
        engine::GameObject* obj = poolingObjectsList[k].Get();
        if (!obj || obj->IsDestroying() || obj->GetName() != objName) continue;
        if (!obj->ActiveSelf()) {
            poolCounter = 0;
            // Position and rotation are set while the copy is still inactive, so code that runs on
            // activation finds it in place. Scale and parent are left as they were.
            obj->GetTransform().SetWorldPosition(position);
            obj->GetTransform().SetWorldRotation(rotation);
            obj->SetActive(true);
            return obj;
        }
        // With total 3, the search ends at the third busy copy instead of walking the rest of the
        // list.
        if (++poolCounter >= total) break;
    }
    // Every copy of that name is in use: the pool grows by one.
    poolCounter = 0;
    engine::GameObject* copy = MakeCopy(objName);
    if (!copy) return nullptr;
    copy->GetTransform().SetWorldPosition(position);
    copy->GetTransform().SetWorldRotation(rotation);
    copy->SetActive(true);
    return copy;
}

bool CObjectPoolingManager::Holds(const engine::GameObject* obj) const {
    for (const auto& pooled : poolingObjectsList) {
        if (pooled.Get() == obj) return true;
    }
    return false;
}

void CObjectPoolingManager::InactivateAnObjectInPool(engine::GameObject* obj) {
    // The null test has to come first: Holds(nullptr) would match an entry whose object is gone.
    if (!obj || !Holds(obj)) return;
    if (obj->CompareTag(kBrickTag)) {
        if (auto* brick = obj->GetComponent<BrickManager>()) brick->TurnOffGameOverChecker();
    }
    engine::Transform& t = obj->GetTransform();
    if (t.Parent() != &GetTransform()) t.SetParent(&GetTransform(), false);
    // Written after the parent change, so the copy ends at the idle position whatever reparenting
    // did to its transform.
    t.SetWorldPosition(engine::Vec3(kIdlePosition));
    obj->SetActive(false);
}

// Counts copies in use as well as idle ones, which is what lets UseAPooledObject tell an unknown
// name from a busy kind.
int CObjectPoolingManager::ReturnObjectCounterByName(const std::string& objName) {
    int count = 0;
    for (const auto& pooled : poolingObjectsList) {
        const engine::GameObject* obj = pooled.Get();
        if (obj && !obj->IsDestroying() && obj->GetName() == objName) ++count;
    }
    return count;
}

engine::GameObject* CObjectPoolingManager::ReturnMyObjectType(const std::string& objName) {
    for (const auto& pooled : poolingObjectsList) {
        engine::GameObject* obj = pooled.Get();
        // The copy found may be in use; it is neither activated nor reserved for the caller.
        if (obj && !obj->IsDestroying() && obj->GetName() == objName) return obj;
    }
    return nullptr;
}
