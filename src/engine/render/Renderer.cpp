/*
 * Supplies what sorting and culling need from a renderer: a creation number, a cached layer rank
 * and a world-space bounding box.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/SortingLayers.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Incremented before use, so the first renderer gets serial 1.
std::uint64_t g_nextSerial = 0;
}  // namespace

Renderer::Renderer() : m_serial(++g_nextSerial) {}

void Renderer::SetSortingLayerName(std::string name) {
    m_layerName = std::move(name);
    // Resetting the stored generation makes the next SortingLayerRank call look the new name up,
    // provided the current generation is not 0.
    m_layerGeneration = 0;
}

int Renderer::SortingLayerRank() const {
    // The lookup by name is repeated only when the generation has changed, which keeps per-frame
    // sorting cheap.
    if (m_layerGeneration != SortingLayers::Generation()) {
        m_layerRank = SortingLayers::IndexOf(m_layerName);
        m_layerGeneration = SortingLayers::Generation();
    }
    return m_layerRank;
}

Rect TransformedBounds(const Transform& transform, float x0, float y0, float x1, float y1) {
    const Vec2 corners[4] = {
        transform.TransformPoint({x0, y0, 0}).XY(), transform.TransformPoint({x1, y0, 0}).XY(),
        transform.TransformPoint({x1, y1, 0}).XY(), transform.TransformPoint({x0, y1, 0}).XY()};
    // Starting from a real corner keeps the origin out of the box. A unit square turned by 45
    // degrees gets a box about 1.41 wide.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
