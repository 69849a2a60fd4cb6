#include "engine/render/Sprite.h"

#include "engine/render/AtlasPage.h"

namespace engine {

Sprite::Sprite(std::string name, SpriteMeta meta, bool placeholder)
    : m_name(std::move(name)), m_meta(meta), m_placeholder(placeholder) {
    if (!(m_meta.pixelsPerUnit > 0.0f)) m_meta.pixelsPerUnit = 100.0f;
}

Rect Sprite::SourceRect() const {
    return {float(m_rect.x), float(m_rect.y), float(m_rect.w), float(m_rect.h)};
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
