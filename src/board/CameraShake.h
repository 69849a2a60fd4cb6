#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Shakes the camera on its own object: random offsets at full strength for the first three
// quarters of the time, fading linearly to nothing in the last quarter, then the camera is put
// back exactly where it rested. The camera is expected to rest at x = y = 0: the offsets replace
// x and y. Overlapping shakes each run; the last to end restores the position. Reached through
// InGameUIManager.ShakeCamera.
class CameraShake : public engine::Behaviour {
  public:
    float globalMagDampener = 0.8f;
    float globalDurDampener = 1.0f;
    // The camera on this object.
    engine::Ref<engine::Camera> cameraToShake;
    // That camera's resting position (local), taken when the component wakes.
    engine::Vec3 originalCamPos;

    void Awake() override;
    // A shake that is cut short (the camera switched off) still leaves the camera at rest.
    void OnDisable() override;
    // Starts a shake of duration x globalDurDampener seconds (game time) and magnitude x
    // globalMagDampener world units.
    void Begin(float duration, float magnitude);

  private:
    // The shaken transform: the camera's (this object's when the camera is missing).
    engine::Transform& Target();
    engine::Routine Shake(float duration, float magnitude);
    int m_running = 0;
};
