/*
 * Shows one sprite at its pivot, held either directly or as a name still to be loaded. Resolve
 * turns that name into a sprite through SpriteLibrary, and the getter, the size and mode calls and
 * Draw run it first. LocalRect and WorldBounds answer from the rectangle given with the name while
 * it is pending, so culling does not load the picture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteLibrary.h"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& name) {
    m_sprite = SpriteLibrary::Get(name);
    m_pending.clear();
}

void SpriteRenderer::SetSpriteWhenSeen(const std::string& name, Rect localRect) {
    m_sprite = nullptr;
    m_pending = name;
    m_pendingRect = localRect;
}

void SpriteRenderer::Resolve() const {
    if (m_pending.empty()) return;
    // Loaded while pages may be on screen: apart, so no page already drawn changes.
    m_sprite = SpriteLibrary::GetApart(m_pending);
    m_pending.clear();
}

const SpritePtr& SpriteRenderer::GetSprite() const {
    Resolve();
    return m_sprite;
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    Resolve();
    // The size is copied only once, so a later sprite keeps it; without a sprite m_sizeSet stays
    // false and Size() goes on following the sprite.
    if (mode != SpriteDrawMode::Simple && !m_sizeSet && m_sprite) {
        m_size = m_sprite->WorldSize();
        m_sizeSet = true;
    }
    m_mode = mode;
}

Vec2 SpriteRenderer::Size() const {
    Resolve();
    if (m_mode == SpriteDrawMode::Simple || !m_sizeSet) {
        return m_sprite ? m_sprite->WorldSize() : Vec2{};
    }
    return m_size;
}

Rect SpriteRenderer::LocalRect() const {
    // Must come before Size(), which would load the sprite.
    if (!m_pending.empty()) return m_pendingRect;
    if (!m_sprite) return {};
    const Vec2 size = Size();
    const Vec2 pivot = m_sprite->Pivot();
    // A flip mirrors the picture about the pivot, as turning the object round would.
    const float x = m_flipX ? -(1.0f - pivot.x) * size.x : -pivot.x * size.x;
    // With pivot 0.25 and size 4 the span is -1 to 3, or -3 to 1 when flipped.
    const float y = m_flipY ? -(1.0f - pivot.y) * size.y : -pivot.y * size.y;
    return {x, y, size.x, size.y};
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    const Rect local = LocalRect();
    out = TransformedBounds(GetTransform(), local.x, local.y, local.x + local.w, local.y + local.h);
    return true;
}

void SpriteRenderer::Draw(const RenderContext& context) {
    // Tested before Resolve, so a fully faded sprite is not loaded by drawing.
    if (m_color.a <= 0.0f) return;
    Resolve();
    if (!m_sprite) return;
    const Rect local = LocalRect();
    RenderContext::Fill fill = RenderContext::Fill::Simple;
    if (m_mode == SpriteDrawMode::Sliced) fill = RenderContext::Fill::Sliced;
    if (m_mode == SpriteDrawMode::Tiled) fill = RenderContext::Fill::Tiled;
    context.DrawSprite(*m_sprite, fill, GetTransform(), local.x, local.y, local.x + local.w,
                       local.y + local.h, m_color, m_flipX, m_flipY);
}

}  // namespace engine
