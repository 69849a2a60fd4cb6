#pragma once

#include <functional>

#include "engine/render/RenderDevice.h"

namespace engine {

class Engine;
class TextEngine;

// Design notes: one frame of the picture. The whole output is cleared to the bar colour; each
// live camera (in depth order) fills its letterboxed viewport with its background and draws the
// live renderers of every loaded scene whose object layer it sees, sorted by (sorting layer
// rank, order in layer, larger z first, scene load order, creation order) and culled against
// its view; then the overlay passes (the UI canvases) draw in the order of their `order`, with
// the viewport as the clip. Presenting is the caller's: a screenshot reads the frame first.
class RenderPipeline {
  public:
    // What the last frame did, for tests and the log.
    struct Stats {
        int cameras = 0;
        int drawn = 0;   // renderers drawn (summed over cameras)
        int culled = 0;  // renderers skipped as outside the view
    };

    // Draws one frame on a device (does not Present). Also tells ScreenScale the output size,
    // lets the sprite library re-rasterize after a big resize and frees retired atlas pages.
    static void Render(RenderDevice& device);

    // Adds a pass drawn after the world (the UI); lower orders draw first. Returns an id.
    static int AddOverlayPass(std::function<void(RenderDevice&)> pass, int order = 0);
    static void RemoveOverlayPass(int id);

    // Makes the engine draw through this pipeline on a device at the end of every frame and
    // present it. The device must outlive the hook (clear it with engine.SetRenderHook({})).
    static void Attach(Engine& engine, RenderDevice& device);

    // The colour of the bars beside the letterboxed viewport (black by default).
    static void SetBarColor(Color color);
    // The colour the viewport gets when no camera is live.
    static void SetEmptyColor(Color color);

    static Stats LastStats();
};

}  // namespace engine
