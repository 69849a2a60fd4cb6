/*
 * Places a screen canvas so its reference box fills the viewport or a camera's view, converts
 * between its world points and screen pixels, and decides the order in which canvases draw. Fit
 * writes the root transform that the camera conversions and drawing build on, so it has to run
 * after the mode, reference size or camera view changes. Canvases add themselves to one shared
 * list on construction and leave it on destruction, and the draw order is built from that list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ScreenScale.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RaycastRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
// Holds plain pointers without ownership; the constructor and destructor keep it equal to the set
// of existing canvases.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() : m_rect(&RectTransform::Of(GetGameObject())) {
    LiveCanvases().push_back(this);
    RaycastRegistry::Add(GetGameObject(), *this);
    m_rect->SetSizeDelta(m_reference);
}

// Without this removal InDrawOrder would dereference a dead canvas. The GameObject is still used
// here, so it must outlive this component.
Canvas::~Canvas() {
    auto& live = LiveCanvases();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    RaycastRegistry::Remove(GetGameObject(), *this);
}

void Canvas::Awake() {
    UiSystem::EnsureInstalled();
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    m_mode = mode;
    Fit();
}

void Canvas::SetReferenceResolution(Vec2 size) {
    m_reference = size;
    Fit();
}

Camera* Canvas::GetCamera() const {
    if (Camera* c = m_camera.Get()) return c;
    return Camera::Main();
}

// Does not refit: the transform follows the new camera from the next Fit.
void Canvas::SetCamera(Camera* camera) {
    m_camera = camera;
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so the canvas does not find itself. It does not check whether
    // a canvas found above is enabled.
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::Fit() {
    // World canvases keep their own placement, and nested ones follow the root they sit under.
    if (m_mode == CanvasRenderMode::WorldSpace || !IsRootCanvas()) return;
    Transform& t = GetTransform();
    m_rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    m_rect->SetPivot({0.5f, 0.5f});
    m_rect->SetSizeDelta(m_reference);
    Camera* camera = m_mode == CanvasRenderMode::ScreenSpaceCamera ? GetCamera() : nullptr;
    // Without a camera the centre goes to half the reference size at scale 1, so the box runs from
    // (0, 0) to the reference size and world units equal canvas units. The overlay conversions
    // rely on this, also for a camera canvas that has no camera.
    Vec3 position{m_reference.x * 0.5f, m_reference.y * 0.5f, 0.0f};
    float scale = 1.0f;
    if (camera) {
        const engine::Rect view = camera->ViewRect();
        position = {view.x + view.w * 0.5f, view.y + view.h * 0.5f, 0.0f};
        // Only the height sets the scale: a view 10 units high and a reference height of 1920 give
        // about 0.0052.
        scale = view.h / m_reference.y;
    }
    // A screen canvas lives at the root of its scene, so its local values are its world values.
    if (t.LocalPosition() != position) t.SetLocalPosition(position);
    if (t.LocalScale() != Vec3{scale, scale, 1.0f}) t.SetLocalScale({scale, scale, 1.0f});
    if (t.LocalRotation() != 0.0f) t.SetLocalRotation(0.0f);
}

namespace {
// The overlay mapping: canvas units (origin lower left, y up) into the letterboxed viewport.
struct OverlayMap {
    engine::Rect viewport;
    float scale;
};
OverlayMap OverlayFor(Vec2 reference) {
    const engine::Rect vp = ScreenScale::Viewport();
    // A reference height of zero or less falls back to scale 1 instead of dividing by it.
    return {vp, reference.y > 0.0f ? vp.h / reference.y : 1.0f};
}
}  // namespace

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    Camera* camera = m_mode == CanvasRenderMode::ScreenSpaceOverlay ? nullptr : GetCamera();
    if (camera) return camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    const OverlayMap m = OverlayFor(m_reference);
    // The y axis flips here. With a reference height of 1920 and a viewport at y 100 that is 960
    // high, the scale is 0.5: world y 1920 lands at pixel 100 and world y 0 at 1060.
    return {m.viewport.x + world.x * m.scale, m.viewport.y + (m_reference.y - world.y) * m.scale};
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    Camera* camera = m_mode == CanvasRenderMode::ScreenSpaceOverlay ? nullptr : GetCamera();
    if (camera) return camera->ScreenToWorldPoint(screen).XY();
    const OverlayMap m = OverlayFor(m_reference);
    return {(screen.x - m.viewport.x) / m.scale,
            m_reference.y - (screen.y - m.viewport.y) / m.scale};
}

float Canvas::PixelsPerUnit() const {
    Camera* camera = m_mode == CanvasRenderMode::ScreenSpaceOverlay ? nullptr : GetCamera();
    const float lossy = GetTransform().LossyScale().y;
    // For a fitted camera canvas the two factors balance: 192 pixels per world unit times a scale
    // of 10 / 1920 gives 1 pixel per canvas unit. The absolute value keeps a mirrored canvas
    // positive.
    if (camera) return camera->PixelsPerUnit() * std::abs(lossy);
    return OverlayFor(m_reference).scale * std::abs(lossy);
}

bool Canvas::WorldBounds(engine::Rect& out) const {
    // Screen canvases report no bounds and leave `out` untouched.
    if (m_mode != CanvasRenderMode::WorldSpace) return false;
    const engine::Rect r = m_rect->LocalRect();
    out = TransformedBounds(GetTransform(), r.x, r.y, r.x + r.w, r.y + r.h);
    return true;
}

void Canvas::Draw(const RenderContext& context) {
    if (m_mode == CanvasRenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
    if (m_mode == CanvasRenderMode::ScreenSpaceCamera && &context.camera != GetCamera()) return;
    // Fitting again right before drawing picks up a camera that moved since the last fit.
    Fit();
    UiRenderer::DrawCanvas(context.device, *this);
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> out;
    SceneManager* scenes = SceneManager::Current();
    if (!scenes) return out;
    // Every canvas alive, from the list they keep of themselves (asked several times a frame:
    // a search of the scenes by type would cast every kind of component each time), limited to
    // the scenes lookups cover.
    const std::vector<Scene*> covered = scenes->AllScenes();
    for (Canvas* c : LiveCanvases()) {
        Scene* scene = &c->GetGameObject().GetScene();
        if (std::find(covered.begin(), covered.end(), scene) == covered.end()) continue;
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    }
    // Overlays go last whatever their order value: an overlay with order -5 still draws after a
    // camera canvas with order 100. The layer rank is compared only between non-overlay canvases,
    // and the creation serial settles ties.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool ao = a->m_mode == CanvasRenderMode::ScreenSpaceOverlay;
        const bool bo = b->m_mode == CanvasRenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;
        if (!ao && a->SortingLayerRank() != b->SortingLayerRank())
            return a->SortingLayerRank() < b->SortingLayerRank();
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->CreationSerial() < b->CreationSerial();
    });
    return out;
}

}  // namespace engine::ui
