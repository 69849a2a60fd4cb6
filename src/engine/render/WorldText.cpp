#include "engine/render/WorldText.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/text/TextEngine.h"

namespace engine {

void WorldText::SetAlignment(TextAlign align, TextVAlign vAlign) {
    m_style.align = align;
    m_style.vAlign = vAlign;
}

bool WorldText::WorldBounds(Rect& out) const {
    // Before the first draw the size is unknown; a generous square around the anchor stands in.
    const Vec3 p = GetTransform().WorldPosition();
    const Vec3 s = GetTransform().LossyScale();
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    const float w = (m_lastSize.x > 0 ? m_lastSize.x : m_fontSize * 20.0f) * scale;
    const float h = (m_lastSize.y > 0 ? m_lastSize.y : m_fontSize * 4.0f) * scale;
    out = {p.x - w, p.y - h, 2.0f * w, 2.0f * h};
    return true;
}

void WorldText::Draw(const RenderContext& context) {
    if (m_text.empty() || !context.text || m_style.color.a <= 0.0f) return;
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.LossyScale();
    const float sy = std::fabs(scale.y);
    const float pixelsPerWorld = context.pixelsPerUnit * sy;
    if (pixelsPerWorld <= 0.0f || m_fontSize <= 0.0f) return;
    TextStyle style = m_style;
    style.size = m_fontSize * pixelsPerWorld;
    const float boxPixels = m_boxWidth > 0.0f ? m_boxWidth * pixelsPerWorld : 0.0f;
    const TextTexture* prepared =
        context.text->Prepare(context.device, m_text, style, {boxPixels, 0.0f});
    if (!prepared) return;
    // The box is the block itself (or the wrap width); the anchor point is found in it.
    const Rect& block = prepared->block;
    const float boxW = boxPixels > 0.0f ? boxPixels : block.w;
    m_lastSize = {std::max(boxW, block.w) / pixelsPerWorld, block.h / pixelsPerWorld};
    if (prepared->texture == kNoTexture) return;
    float ax = 0.0f, ay = 0.0f;  // the anchor, pixels from the box's top-left
    if (style.align == TextAlign::Center) ax = boxW * 0.5f;
    if (style.align == TextAlign::Right) ax = boxW;
    if (style.vAlign == TextVAlign::Middle) ay = block.h * 0.5f;
    if (style.vAlign == TextVAlign::Bottom) ay = block.h;
    // The texture's rectangle in local units around the anchor (y up); the transform's own
    // vertical scale is already in the font size, so pixels divide by pixelsPerWorld.
    const Rect& p = prepared->placement;
    float x0 = (p.x - ax) / pixelsPerWorld;
    float x1 = (p.x + p.w - ax) / pixelsPerWorld;
    const float y0 = -(p.y + p.h - ay) / pixelsPerWorld;
    const float y1 = -(p.y - ay) / pixelsPerWorld;
    // A negative x scale mirrors a character's body, never its text: the rectangle is
    // mirrored and the picture flipped back, so the words read the right way round.
    const bool mirrored = scale.x < 0.0f;
    if (mirrored) {
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
    }
    const Color tint{1.0f, 1.0f, 1.0f, m_style.color.a};
    const Rect source{0.0f, 0.0f, float(prepared->width), float(prepared->height)};
    context.DrawPiece(prepared->texture, source, transform, x0, y0, x1, y1, tint, mirrored, false);
}

}  // namespace engine
