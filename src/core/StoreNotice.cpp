/*
 * Draws a strip with a notice along the bottom of the picture while the preference store reports a
 * reason for not saving. ShowIfNotSaving registers DrawNotice as an overlay pass, and Hide removes
 * it; g_pass, shared by both, holds the pass's handle.
 */
#include "core/StoreNotice.h"

#include "engine/render/RenderPipeline.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/TextEngine.h"
#include "engine/text/TextStyle.h"

namespace {

// Over the UI canvases, which draw at order 100.
constexpr int kNoticeOrder = 1000;
// The strip's height as a share of the picture, and its text size as a share of the strip.
constexpr float kStripShare = 0.035f;
constexpr float kTextShare = 0.5f;

// Zero means that no pass is registered.
int g_pass = 0;

void DrawNotice(engine::RenderDevice& device) {
    const engine::PixelRect view = device.CurrentClip();
    const float height = static_cast<float>(view.h) * kStripShare;
    // For a view at y 0 with height 1000, the strip is 35 high, starts at 965 and gets text of
    // size 17.5.
    const engine::Rect strip{static_cast<float>(view.x),
                             static_cast<float>(view.y + view.h) - height,
                             static_cast<float>(view.w), height};
    device.FillRect(strip, engine::Color::Hex(0x7a1f1f, 0.9f));
    engine::TextEngine* text = engine::TextEngine::Current();
    if (!text) return;
    engine::TextStyle style;
    style.size = height * kTextShare;
    style.color = engine::Color::Hex(0xffffff);
    style.richText = false;
    style.bestFit = true;
    style.maxSize = style.size;
    style.minSize = 6.0f;
    text->Draw(device, StoreNotice::kText, style, strip);
}

}  // namespace

void StoreNotice::ShowIfNotSaving(const engine::PreferenceStore& store) {
    if (store.NotSavedReason().empty()) return Hide();
    // The test keeps repeated calls from stacking a second pass.
    if (g_pass == 0) g_pass = engine::RenderPipeline::AddOverlayPass(DrawNotice, kNoticeOrder);
}

bool StoreNotice::IsShown() {
    return g_pass != 0;
}

void StoreNotice::Hide() {
    if (g_pass != 0) engine::RenderPipeline::RemoveOverlayPass(g_pass);
    g_pass = 0;
}
