#pragma once

#include <cstdint>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The base of everything drawn in the world: a sorting layer by name and an order in the layer.
// The render pass draws live renderers of every loaded scene sorted by (layer rank, order in
// layer, depth: larger z first, scene load order, creation order), skipping those whose world
// bounds miss the camera's view.
class Renderer : public Behaviour {
  public:
    Renderer();

    const std::string& SortingLayerName() const { return m_layerName; }
    // Moves the renderer to a sorting layer (see SortingLayers; unknown names are added on top).
    void SetSortingLayerName(std::string name);
    // The layer's rank in SortingLayers (cached).
    int SortingLayerRank() const;
    int SortingOrder() const { return m_order; }
    void SetSortingOrder(int order) { m_order = order; }

    // A number that grows with every renderer made: the last tie-break of the draw order.
    std::uint64_t CreationSerial() const { return m_serial; }

    // The world rectangle the renderer may touch this frame; false when it cannot tell (never
    // culled).
    virtual bool WorldBounds(Rect& out) const = 0;
    // Draws for one camera; called only on live renderers, in draw order.
    virtual void Draw(const RenderContext& context) = 0;

  private:
    std::string m_layerName = "Default";
    int m_order = 0;
    mutable int m_layerRank = 0;
    mutable unsigned m_layerGeneration = 0;
    std::uint64_t m_serial;
};

// The world bounds of the local rectangle [x0, x1] x [y0, y1] through a transform.
Rect TransformedBounds(const Transform& transform, float x0, float y0, float x1, float y1);

}  // namespace engine
