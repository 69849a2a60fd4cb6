/*
 * Ties a picture to its place on an atlas page. Place replaces page, rectangle, scale and design
 * size together, and the queries read them at each call, so placing again changes what holders of
 * the same sprite see.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/AtlasPage.h"

namespace engine {

Sprite::Sprite(std::string name, SpriteMeta meta, bool placeholder)
    : m_name(std::move(name)), m_meta(meta), m_placeholder(placeholder) {
    // The negated test also replaces NaN; WorldSize divides by this value.
    if (!(m_meta.pixelsPerUnit > 0.0f)) m_meta.pixelsPerUnit = 100.0f;
}

Rect Sprite::SourceRect() const {
    return {float(m_rect.x), float(m_rect.y), float(m_rect.w), float(m_rect.h)};
}

float Sprite::AlphaAt(Vec2 uv) const {
    if (!m_page || m_rect.w <= 0 || m_rect.h <= 0) return 1.0f;
    const float u = std::clamp(uv.x, 0.0f, 1.0f);
    const float v = std::clamp(uv.y, 0.0f, 1.0f);
    // Page rows run downwards from the top of the picture.
    const int x = m_rect.x + std::min(m_rect.w - 1, static_cast<int>(u * m_rect.w));
    // With h = 10, v = 1 gives row 0; v = 0 gives 10, which the min brings back to 9.
    const int y = m_rect.y + std::min(m_rect.h - 1, static_cast<int>((1.0f - v) * m_rect.h));
    return static_cast<float>(m_page->At(x, y) & 0xFFu) / 255.0f;
}

TextureId Sprite::Texture(RenderDevice& device) const {
    return m_page ? m_page->Texture(device) : kNoTexture;
}

void Sprite::Place(std::shared_ptr<AtlasPage> page, const PixelRect& rect, float rasterScale,
                   Vec2 designSize) {
    m_page = std::move(page);
    m_rect = rect;
    m_rasterScale = rasterScale;
    m_designSize = designSize;
}

}  // namespace engine
