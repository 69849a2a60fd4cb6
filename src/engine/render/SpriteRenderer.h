#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a sprite fills its renderer.
enum class SpriteDrawMode {
    Simple,  // the sprite at its own world size, scaled by the transform
    Sliced,  // stretched to Size() with the 9-slice borders kept at their world size
    Tiled,   // repeated at its own world size over Size()
};

// Draws a sprite in the world: tinted, mirrored, at its pivot on the transform.
class SpriteRenderer : public Renderer {
  public:
    // The sprite shown (loads one set with SetSpriteWhenSeen).
    const SpritePtr& GetSprite() const;
    // Shows a sprite (null: draws nothing).
    void SetSprite(SpritePtr sprite) {
        m_sprite = std::move(sprite);
        m_pending.clear();
    }
    // Shows the library's sprite of that name (SpriteLibrary::Get).
    void SetSprite(const std::string& name);
    // Shows the library's sprite of that name, loaded when the renderer is first drawn (that is,
    // first inside a camera's view) or its sprite is asked for: a large picture out of sight
    // costs nothing until then. `localRect` is the rectangle the sprite will cover (what
    // LocalRect will say), which culls the renderer until the sprite is there; the picture is
    // the same as with SetSprite.
    void SetSpriteWhenSeen(const std::string& name, Rect localRect);

    Color GetColor() const { return m_color; }
    // The tint; its alpha fades the sprite.
    void SetColor(Color color) { m_color = color; }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    SpriteDrawMode DrawMode() const { return m_mode; }
    // Changing to sliced or tiled starts from the sprite's own size when no size was set.
    void SetDrawMode(SpriteDrawMode mode);
    // The world size drawn in sliced and tiled modes (local units, before the transform).
    Vec2 Size() const;
    void SetSize(Vec2 size) {
        m_size = size;
        m_sizeSet = true;
    }

    // The local rectangle the sprite covers around the pivot (mirrored about it by a flip).
    Rect LocalRect() const;
    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& context) override;

  private:
    // Loads the sprite SetSpriteWhenSeen named, if it is still to come.
    void Resolve() const;

    mutable SpritePtr m_sprite;
    mutable std::string m_pending;  // the name of the sprite still to load
    Rect m_pendingRect;
    Color m_color;
    bool m_flipX = false;
    bool m_flipY = false;
    SpriteDrawMode m_mode = SpriteDrawMode::Simple;
    Vec2 m_size;
    bool m_sizeSet = false;
};

}  // namespace engine
