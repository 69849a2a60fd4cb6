/*
 * Moves a transform to a new random x and y each frame, then returns it to the position read in
 * Awake. Begin scales the request and starts Shake as a routine, while m_running counts the
 * unfinished shakes so that OnDisable knows whether there is a displacement to undo.
 */
#include "board/CameraShake.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

void CameraShake::Awake() {
    cameraToShake = GetComponent<engine::Camera>();
    originalCamPos = Target().LocalPosition();
}

engine::Transform& CameraShake::Target() {
    return cameraToShake ? cameraToShake->GetTransform() : GetTransform();
}

void CameraShake::OnDisable() {
    // Routines stop with the component: a shake cut short must not leave the camera displaced.
    if (m_running > 0) {
        m_running = 0;
        Target().SetLocalPosition(originalCamPos);
    }
}

void CameraShake::Begin(float duration, float magnitude) {
    StartCoroutine(Shake(duration * globalDurDampener, magnitude * globalMagDampener));
}

engine::Routine CameraShake::Shake(float duration, float magnitude) {
    ++m_running;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        // For a duration of 1, elapsed 0.5 gives -1, clamped to 0 (full strength), and 0.875 gives
        // 0.5 (half strength). A zero duration never enters the loop, so it is not divided by.
        const float damper = std::clamp(elapsed / duration * 4.0f - 3.0f, 0.0f, 1.0f);
        const float k = (1.0f - damper) * magnitude;
        const float a = engine::Random::Value();
        const float b = engine::Random::Value();
        Target().SetLocalPosition(
            engine::Vec3(k * (2.0f * a - 1.0f), k * (2.0f * b - 1.0f), originalCamPos.z));
        co_await engine::NextFrame{};
    }
    // Each shake restores the position as it ends; one still running displaces it again on its
    // next step.
    Target().SetLocalPosition(originalCamPos);
    if (m_running > 0) --m_running;
}
