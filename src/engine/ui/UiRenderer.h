#pragma once

#include "engine/render/RenderDevice.h"

namespace engine::ui {

class Canvas;

// Draws UI canvases: every live graphic of a canvas's tree in hierarchy order (a parent before
// its children, siblings in order), with the alpha of the canvas groups above it and the clips of
// the masks above it. Inactive objects, disabled graphics and branches whose group alpha is 0 are
// skipped.
class UiRenderer {
  public:
    // Draws one canvas (and the canvases nested in it).
    static void DrawCanvas(RenderDevice& device, Canvas& canvas);
    // Draws every live overlay canvas in order (and camera canvases while no camera is live, laid
    // over the viewport); the render pass calls it after the world.
    static void DrawOverlays(RenderDevice& device);
};

}  // namespace engine::ui
