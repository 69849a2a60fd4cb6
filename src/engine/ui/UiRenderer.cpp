/*
 * Paints a canvas's object tree depth first, parents before children, so later graphics land on
 * top. DrawOverlays picks the canvases laid over the frame, fits each and passes it to DrawCanvas,
 * which starts DrawTree at full alpha. Alpha travels down by value, so a group affects its own
 * branch and not its siblings, while clips sit on the device and must be pushed and popped in
 * pairs.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Subtracting the mapped origin leaves pure axes: if (0,0), (1,0) and (0,1) land at (100,50),
// (102,50) and (100,53), ax is (2,0) and ay is (0,3).
ScreenMap MapOf(const Canvas& canvas, const Transform& t) {
    ScreenMap m;
    m.origin = canvas.WorldToScreen(t.TransformPoint({0.0f, 0.0f, 0.0f}).XY());
    m.ax = canvas.WorldToScreen(t.TransformPoint({1.0f, 0.0f, 0.0f}).XY()) - m.origin;
    m.ay = canvas.WorldToScreen(t.TransformPoint({0.0f, 1.0f, 0.0f}).XY()) - m.origin;
    return m;
}

PixelRect ClipOf(const RectTransform& rect) {
    const engine::Rect r = rect.ScreenRect();
    const int x0 = static_cast<int>(std::floor(r.x + 0.5f));
    const int y0 = static_cast<int>(std::floor(r.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(r.x + r.w + 0.5f));
    const int y1 = static_cast<int>(std::floor(r.y + r.h + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawTree(RenderDevice& device, const Canvas& canvas, GameObject& object, float alpha) {
    if (!object.ActiveInHierarchy()) return;
    bool clipped = false;
    for (const auto& c : object.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->IsEnabled()) {
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        } else if (auto* mask = dynamic_cast<RectMask2D*>(c.get());
                   mask && mask->IsActiveAndEnabled() && !clipped) {
            device.PushClip(ClipOf(mask->Rect()));
            clipped = true;
        }
    }
    // At alpha 0 the children are skipped too, even one whose own group ignores its parents.
    if (alpha > 0.0f) {
        for (const auto& c : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            UiDrawContext context{device, canvas, alpha, MapOf(canvas, object.GetTransform())};
            graphic->Draw(context);
        }
        Transform& t = object.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            DrawTree(device, canvas, t.GetChild(i).GetGameObject(), alpha);
        }
    }
    // Popped after the children so the mask covers them, and outside the alpha test so a skipped
    // branch still balances its push.
    if (clipped) device.PopClip();
}

}  // namespace

void UiRenderer::DrawCanvas(RenderDevice& device, Canvas& canvas) {
    DrawTree(device, canvas, canvas.GetGameObject(), 1.0f);
}

void UiRenderer::DrawOverlays(RenderDevice& device) {
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        // A camera canvas without any camera still shows, laid over the viewport.
        const bool overlay = canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay ||
                             (canvas->RenderMode() == CanvasRenderMode::ScreenSpaceCamera &&
                              canvas->GetCamera() == nullptr);
        if (!overlay) continue;
        canvas->Fit();
        DrawCanvas(device, *canvas);
    }
}

}  // namespace engine::ui
