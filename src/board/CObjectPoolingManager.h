#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class GameObject;
}

// The one object pool of the puzzle: bricks and effects are taken from it and returned to it,
// never made or destroyed during play. Objects are keyed by name; every copy is named exactly
// like its template. Templates are registered prefabs (engine::Prefabs); the pool's own object is
// the parent of every idle copy, kept at (-1000, -1000) and inactive.
//
// The scene's pool prefab adds this component and fills the two template lists; the pool fills
// itself when it wakes. Main thread only; the pooled objects are owned by the pool's object (or,
// while in use, by whatever parent their user gave them).
class CObjectPoolingManager : public engine::Behaviour {
  public:
    // Where idle copies wait.
    static constexpr engine::Vec2 kIdlePosition{-1000.0f, -1000.0f};

    // ---- Fields ----
    // One registered prefab name per pooled kind; it is also the name of every copy.
    std::vector<std::string> poolingTargetObejcts;
    // Copies made at start for the template at the same position (missing entries: none).
    std::vector<int> poolMaxSize;
    // Every pooled object in creation order; grows when a kind runs out.
    std::vector<engine::Ref<engine::GameObject>> poolingObjectsList;
    // The single pool.
    static inline engine::Ref<CObjectPoolingManager> _instance;
    // Scratch counter of the search in UseAPooledObject.
    int poolCounter = 0;

    // The pool: the remembered one, else the first in the loaded scenes (remembered); null when
    // there is none.
    static CObjectPoolingManager* instance();

    // Becomes the instance when none is set, then fills the pool.
    void Awake() override;
    // Forgets itself as the instance.
    void OnDestroy() override;
    // Makes poolMaxSize[i] idle copies of each template i.
    void InitObjectPool();
    // The first idle object of that name, placed at position with rotation (degrees) and
    // activated; when all are in use, a new copy is made and joins the pool. Null (logged) for a
    // name the pool does not hold.
    engine::GameObject* UseAPooledObject(const std::string& objName, engine::Vec3 position,
                                         float rotation);
    // Returns a pooled object: a brick's game-over bar goes off; back under the pool, at the idle
    // position, inactive; everything else as it was. Objects not from this pool are left alone.
    void InactivateAnObjectInPool(engine::GameObject* obj);
    // How many pooled objects bear that name.
    int ReturnObjectCounterByName(const std::string& objName);
    // The first pooled object with that name, or null.
    engine::GameObject* ReturnMyObjectType(const std::string& objName);

  private:
    // A new copy of a template under the pool (logged null when the prefab is unknown).
    engine::GameObject* MakeCopy(const std::string& objName);
    bool Holds(const engine::GameObject* obj) const;
};
