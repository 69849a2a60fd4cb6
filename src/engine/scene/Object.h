#pragma once

#include "engine/util/Lifetime.h"

namespace engine {

// The base of everything that lives in a scene and can be destroyed: GameObject and Component.
// It owns the object's Lifetime, which every Ref, tween, routine and delayed call watches, and the
// "Destroy was called" flag. Destruction itself is deferred to the end of the frame.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Asks for this object to be destroyed at the end of the current frame (a GameObject with its
    // whole tree, a Component alone). Until then it keeps working; references read null after.
    void Destroy();
    // True from the moment Destroy was called (or its scene began unloading) until it is gone.
    bool IsDestroying() const { return m_destroying; }

    // The liveness shared with watchers; ends at the real destruction.
    const Lifetime& GetLifetime() const { return m_lifetime; }
    // A watch on this object's lifetime, for holders that must notice its end.
    Lifetime::Watch Watch() const { return m_lifetime.Observe(); }
    // The key tweens, routines and delayed calls are owned by; stays unique while the object lives.
    const void* OwnerKey() const { return m_lifetime.Key(); }

  private:
    friend class SceneManager;
    Lifetime m_lifetime;
    bool m_destroying = false;
};

}  // namespace engine
