/*
 * Draws a frame by walking cameras, then renderers, then overlay passes, on whatever device it is
 * given. Render first updates the output scale and sprite library, then gathers one sorted list of
 * renderers that serves each camera in turn, and finally runs the overlays. Passes, colours and
 * counters live in a single static state shared by the static methods. Attach ties this to the
 * engine by installing a hook that renders and then presents.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextEngine.h"

namespace engine {

namespace {

struct Overlay {
    int id;
    int order;
    std::function<void(RenderDevice&)> pass;
};

struct PipelineState {
    std::vector<Overlay> overlays;
    int nextId = 1;
    Color bars{0.0f, 0.0f, 0.0f, 1.0f};
    Color empty = Color::Hex(0x101018);
    RenderPipeline::Stats stats;
};

// Built on first use, so passes and colours can be set before the first frame.
PipelineState& State() {
    static PipelineState state;
    return state;
}

// Sort keys are copied out once so that the sort does not query the renderer at each comparison.
// The renderer pointer is not owned and must stay valid until the last camera has drawn.
struct DrawItem {
    Renderer* renderer;
    int layer;
    int order;
    float z;
    int scene;
    std::uint64_t serial;
};

// Rounds the edges and derives the size from them: x = 10.4 with w = 20.3 runs from 10 to 31,
// giving a width of 21, where rounding the width alone would give 20 and miss the right edge.
PixelRect ToPixels(const Rect& r) {
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    const int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every live renderer in draw order; scene order and creation order settle ties so the
// picture is the same on every run.
std::vector<DrawItem> CollectRenderers() {
    std::vector<DrawItem> items;
    SceneManager* scenes = SceneManager::Current();
    // Without a scene manager the list is empty, and cameras still paint their backgrounds.
    if (!scenes) return items;
    int sceneIndex = 0;
    for (Scene* scene : scenes->AllScenes()) {
        for (Renderer* renderer : scene->FindObjectsOfType<Renderer>()) {
            if (!renderer->IsActiveAndEnabled() || renderer->IsDestroying()) continue;
            items.push_back({renderer, renderer->SortingLayerRank(), renderer->SortingOrder(),
                             renderer->GetTransform().WorldPosition().z, sceneIndex,
                             renderer->CreationSerial()});
        }
        ++sceneIndex;
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // The comparison is reversed for z, so an item at z = 5 is drawn before, and therefore
        // beneath, one at z = 1.
        if (a.z != b.z) return a.z > b.z;
        if (a.scene != b.scene) return a.scene < b.scene;
        // Serials differ between renderers, so no two items compare equal and the unstable
        // std::sort still gives one fixed order.
        return a.serial < b.serial;
    });
    return items;
}

}  // namespace

void RenderPipeline::Render(RenderDevice& device) {
    PipelineState& state = State();
    // Counters restart here, so LastStats read from an overlay pass already shows the current
    // frame's world drawing.
    state.stats = {};
    const int width = device.Width();
    const int height = device.Height();
    ScreenScale::SetOutputSize(width, height);
    SpriteLibrary::RefreshScale();
    SpriteLibrary::ReleaseRetired(device);

    const Rect viewport = ScreenScale::ViewportFor(width, height);
    const PixelRect viewportPixels = ToPixels(viewport);
    std::vector<Camera*> cameras = Camera::AllInDrawOrder();
    // The bars need a clear only where the viewport leaves them, or when nothing else will
    // paint the viewport first.
    const bool viewportCoversAll = viewportPixels == PixelRect{0, 0, width, height};
    // Only the first camera matters, since later ones draw on top of it. With no camera the
    // viewport counts as painted because the empty colour fills it below.
    const bool viewportPainted =
        cameras.empty() || cameras.front()->ClearMode() == CameraClear::SolidColor;
    if (!viewportCoversAll || !viewportPainted) device.Clear(state.bars);

    if (cameras.empty()) device.FillRect(viewport, state.empty);
    if (!cameras.empty()) {
        const std::vector<DrawItem> items = CollectRenderers();
        device.PushClip(viewportPixels);
        for (Camera* camera : cameras) {
            ++state.stats.cameras;
            // A later camera with a solid background paints over what earlier cameras drew; other
            // modes leave that picture in place.
            if (camera->ClearMode() == CameraClear::SolidColor) {
                device.FillRect(viewport, camera->BackgroundColor());
            }
            const float ppu = camera->PixelsPerUnit(width, height);
            RenderContext context{device,
                                  *camera,
                                  viewport,
                                  camera->ViewRect(width, height),
                                  camera->Centre(),
                                  ppu,
                                  TextEngine::Current()};
            const std::uint32_t mask = camera->CullingMask();
            for (const DrawItem& item : items) {
                Renderer& renderer = *item.renderer;
                const int layer = renderer.GetGameObject().GetLayer();
                // Bit n of the mask stands for layer n, so layer 5 tests the value 32. Layers
                // outside 0 to 31 skip the test, as such a shift would be undefined, and are drawn
                // for every camera. Renderers masked out here count as neither drawn nor culled.
                if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
                Rect bounds;
                // A renderer that reports no bounds is never culled. The Contains test also keeps
                // one whose lower-left corner lies in the view even when Overlaps says no.
                if (renderer.WorldBounds(bounds) && !bounds.Overlaps(context.worldView) &&
                    !context.worldView.Contains({bounds.x, bounds.y})) {
                    ++state.stats.culled;
                    continue;
                }
                renderer.Draw(context);
                ++state.stats.drawn;
            }
        }
        device.PopClip();
    }

    // The UI draws last, inside the viewport, over every camera's picture.
    std::vector<Overlay> overlays = state.overlays;  // a pass may add or remove passes
    if (!overlays.empty()) {
        device.PushClip(viewportPixels);
        // Because this walks the copy, a pass removed by an earlier one still runs this frame, and
        // a pass added now waits for the next.
        for (const Overlay& overlay : overlays)
            overlay.pass(device);
        device.PopClip();
    }
}

int RenderPipeline::AddOverlayPass(std::function<void(RenderDevice&)> pass, int order) {
    PipelineState& state = State();
    const int id = state.nextId++;
    state.overlays.push_back({id, order, std::move(pass)});
    // The stable sort keeps passes of equal order in the sequence they were added.
    std::stable_sort(state.overlays.begin(), state.overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderPipeline::RemoveOverlayPass(int id) {
    auto& overlays = State().overlays;
    // Ids count up and are not reused, so a stale or unknown id removes nothing.
    overlays.erase(std::remove_if(overlays.begin(), overlays.end(),
                                  [id](const Overlay& o) { return o.id == id; }),
                   overlays.end());
}

void RenderPipeline::Attach(Engine& engine, RenderDevice& device) {
    // The hook holds the device by reference, not a copy.
    engine.SetRenderHook([&device] {
        Render(device);
        device.Present();
    });
}

void RenderPipeline::SetBarColor(Color color) {
    State().bars = color;
}
void RenderPipeline::SetEmptyColor(Color color) {
    State().empty = color;
}
RenderPipeline::Stats RenderPipeline::LastStats() {
    return State().stats;
}

}  // namespace engine
