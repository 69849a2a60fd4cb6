/*
 * Holds one output size for the whole program and derives every scale from it on request, so a new
 * size takes effect at the next call.
 */
#include "engine/render/ScreenScale.h"

#include <algorithm>

namespace engine {

namespace {
// A 540 x 960 window until the first frame says otherwise.
int g_width = 540;
int g_height = 960;
}  // namespace

void ScreenScale::SetOutputSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

int ScreenScale::OutputWidth() {
    return g_width;
}
int ScreenScale::OutputHeight() {
    return g_height;
}

Rect ScreenScale::ViewportFor(int width, int height) {
    const float w = float(std::max(1, width));
    const float h = float(std::max(1, height));
    // The tighter axis sets the scale: a 1000 x 960 window gives min(0.93, 0.5) = 0.5, so a 540 x
    // 960 picture with 230 pixels free on each side.
    const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    const float vw = kReferenceWidth * scale;
    const float vh = kReferenceHeight * scale;
    return {(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
}

Rect ScreenScale::Viewport() {
    return ViewportFor(g_width, g_height);
}

float ScreenScale::CanvasScale() {
    return std::min(float(g_width) / kReferenceWidth, float(g_height) / kReferenceHeight);
}

float ScreenScale::WorldPixelsPerUnit(float orthographicSize) {
    // Written as a negation so that NaN also takes the default.
    if (!(orthographicSize > 0.0f)) orthographicSize = kDefaultOrthographicSize;
    return Viewport().h / (2.0f * orthographicSize);
}

}  // namespace engine
