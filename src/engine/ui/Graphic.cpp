/*
 * Turns rectangles in a graphic's local space into device draw calls, and holds the base behaviour
 * that graphics share. Both draw helpers map corners through the ScreenMap, then take one of two
 * routes: a pixel-snapped plain rectangle when the axes stay aligned, or four free corners
 * otherwise. A Graphic stays in the ray cast registry from construction to destruction, and its
 * box answers hit tests and size queries unless a subclass overrides them.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RaycastRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr float kAxisEpsilon = 1e-4f;

// Axis-aligned pieces land on whole pixels, so the patches of a sliced image and neighbouring
// tiles meet without seams or overlaps.
engine::Rect Snapped(Vec2 topLeft, Vec2 bottomRight) {
    // The corners are rounded, not the size, so a shared edge rounds the same way for both
    // neighbours: pieces from 0 to 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21.
    const float x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
    const float x1 = std::round(bottomRight.x), y1 = std::round(bottomRight.y);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

float ScreenMap::Scale() const {
    return std::max(ax.Length(), ay.Length());
}

// The signs matter too: ay.y must be negative because local y runs up and screen y down, so a
// flipped graphic takes the free-corner route.
bool ScreenMap::AxisAligned() const {
    return std::fabs(ax.y) < kAxisEpsilon && std::fabs(ay.x) < kAxisEpsilon && ax.x > 0.0f &&
           ay.y < 0.0f;
}

void UiDrawContext::DrawTexture(TextureId texture, const engine::Rect& source,
                                const engine::Rect& local, Color color) const {
    if (texture == kNoTexture || local.w == 0.0f || local.h == 0.0f || color.a <= 0.0f) return;
    const Vec2 topLeft = map.Apply({local.x, local.y + local.h});
    if (map.AxisAligned()) {
        const engine::Rect dest = Snapped(topLeft, map.Apply({local.x + local.w, local.y}));
        // A piece that rounds to no width or height is dropped, for instance one from 10.0 to
        // 10.4.
        if (dest.w > 0.0f && dest.h > 0.0f) device.DrawTexture(texture, source, dest, color);
        return;
    }
    Quad quad;
    quad.corners[0] = topLeft;
    quad.corners[1] = map.Apply({local.x + local.w, local.y + local.h});
    quad.corners[2] = map.Apply({local.x + local.w, local.y});
    quad.corners[3] = map.Apply({local.x, local.y});
    device.DrawQuad(texture, source, quad, color);
}

void UiDrawContext::Fill(const engine::Rect& local, Color color) const {
    if (local.w == 0.0f || local.h == 0.0f || color.a <= 0.0f) return;
    const Vec2 topLeft = map.Apply({local.x, local.y + local.h});
    if (map.AxisAligned()) {
        const engine::Rect dest = Snapped(topLeft, map.Apply({local.x + local.w, local.y}));
        if (dest.w > 0.0f && dest.h > 0.0f) device.FillRect(dest, color);
        return;
    }
    std::vector<Vertex> vertices(4);
    vertices[0] = {topLeft, {0, 0}, color};
    vertices[1] = {map.Apply({local.x + local.w, local.y + local.h}), {1, 0}, color};
    vertices[2] = {map.Apply({local.x + local.w, local.y}), {1, 1}, color};
    vertices[3] = {map.Apply({local.x, local.y}), {0, 1}, color};
    device.DrawTriangles(kNoTexture, vertices, {0, 1, 2, 0, 2, 3});
}

// The game object must already be reachable here, since both the box and the registration are
// taken from it.
Graphic::Graphic() : m_rect(&RectTransform::Of(GetGameObject())) {
    RaycastRegistry::Add(GetGameObject(), *this);
}

Graphic::~Graphic() {
    RaycastRegistry::Remove(GetGameObject(), *this);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {m_color.r * m_stateTint.r, m_color.g * m_stateTint.g, m_color.b * m_stateTint.b,
            m_color.a * m_stateTint.a * groupAlpha};
}

bool Graphic::HitsLocalPoint(Vec2 local) const {
    return m_rect->LocalRect().Contains(local);
}

Vec2 Graphic::PreferredSize() const {
    return m_rect->Size();
}

}  // namespace engine::ui
