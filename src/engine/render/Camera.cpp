/*
 * Picks out the live cameras of the loaded scenes and converts points between world units and
 * output pixels. The conversions start from the viewport that ScreenScale gives for the output
 * size and derive one scale from it, viewport height over twice the orthographic size, which
 * serves both axes. The overloads without a size pass on ScreenScale's current one. The formulas
 * divide by that orthographic size, so its setter lets in positive, finite values alone.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Cameras of every loaded scene in scene order, each scene's in creation order.
std::vector<Camera*> LiveCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) out.push_back(camera);
    }
    return out;
}

}  // namespace

Camera* Camera::Main() {
    std::vector<Camera*> cameras = LiveCameras();
    // Depth plays no part here: the first tagged camera in scene order wins, even when another one
    // draws later.
    for (Camera* camera : cameras) {
        if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::AllInDrawOrder() {
    std::vector<Camera*> cameras = LiveCameras();
    // A stable sort, so cameras of equal depth stay in scene order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

void Camera::SetOrthographicSize(float size) {
    // Written as a negated comparison so that NaN is refused too; infinity needs its own test. A
    // refused value leaves the old size in place.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        log::Warn("orthographic size {} refused: it must be positive", size);
        return;
    }
    m_orthographicSize = size;
}

Vec2 Camera::Centre() const {
    return GetTransform().WorldPosition().XY();
}

float Camera::PixelsPerUnit(int outputWidth, int outputHeight) const {
    return ScreenScale::ViewportFor(outputWidth, outputHeight).h / (2.0f * m_orthographicSize);
}

Rect Camera::ViewRect(int outputWidth, int outputHeight) const {
    const Rect viewport = ScreenScale::ViewportFor(outputWidth, outputHeight);
    const float ppu = viewport.h / (2.0f * m_orthographicSize);
    // With a 900 x 1600 viewport and size 5, ppu is 160 and halfW 2.8125, so the rectangle is
    // 5.625 wide and 10 high.
    const float halfW = viewport.w * 0.5f / ppu;
    const Vec2 c = Centre();
    return {c.x - halfW, c.y - m_orthographicSize, 2.0f * halfW, 2.0f * m_orthographicSize};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world, int outputWidth, int outputHeight) const {
    const Rect viewport = ScreenScale::ViewportFor(outputWidth, outputHeight);
    const float ppu = viewport.h / (2.0f * m_orthographicSize);
    const Vec2 c = Centre();
    // Screen y runs down and world y up, hence the minus. With that viewport at (0, 0) and the
    // camera at the origin, world (1, 2) lands on (450 + 160, 800 - 320) = (610, 480).
    return {viewport.x + viewport.w * 0.5f + (world.x - c.x) * ppu,
            viewport.y + viewport.h * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, int outputWidth, int outputHeight) const {
    const Rect viewport = ScreenScale::ViewportFor(outputWidth, outputHeight);
    const float ppu = viewport.h / (2.0f * m_orthographicSize);
    const Vec2 c = Centre();
    // The inverse of WorldToScreenPoint: (610, 480) gives 160 / 160 = 1 and 320 / 160 = 2 again.
    return {c.x + (screen.x - (viewport.x + viewport.w * 0.5f)) / ppu,
            c.y - (screen.y - (viewport.y + viewport.h * 0.5f)) / ppu, 0.0f};
}

float Camera::PixelsPerUnit() const {
    return PixelsPerUnit(ScreenScale::OutputWidth(), ScreenScale::OutputHeight());
}
Rect Camera::ViewRect() const {
    return ViewRect(ScreenScale::OutputWidth(), ScreenScale::OutputHeight());
}
Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenPoint(world, ScreenScale::OutputWidth(), ScreenScale::OutputHeight());
}
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ScreenToWorldPoint(screen, ScreenScale::OutputWidth(), ScreenScale::OutputHeight());
}

}  // namespace engine
