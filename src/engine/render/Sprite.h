#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/util/Math.h"

namespace engine {

class AtlasPage;

// The 9-slice borders of a sprite: how much of each edge keeps its size when the sprite is
// stretched (left, bottom, right, top).
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr SpriteBorder Scaled(float s) const {
        return {left * s, bottom * s, right * s, top * s};
    }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// What an art file says about its sprite beyond its pixels. Sizes are design units: one SVG
// pixel, which is also one unit of the 1080 x 1920 reference canvas.
struct SpriteMeta {
    Vec2 pivot{0.5f, 0.5f};        // normalised, (0, 0) the bottom-left corner
    SpriteBorder border;           // design units
    float pixelsPerUnit = 100.0f;  // design units per world unit
    bool ui = false;  // shown on the UI canvas (rasterized for the canvas scale, not the world's)
};

// A picture to draw: a rectangle of an atlas page, with pivot, borders and its size in design
// units and world units. Rasterized at some scale (texture pixels per design unit); the
// library may re-rasterize it in place when the window's scale changes a lot, so holders keep
// the shared pointer and read sizes when they draw. Shared by the library and every renderer
// that shows it.
class Sprite {
  public:
    Sprite(std::string name, SpriteMeta meta, bool placeholder);

    const std::string& Name() const { return m_name; }
    const SpriteMeta& Meta() const { return m_meta; }
    // True for the magenta stand-in of a missing or broken art file.
    bool IsPlaceholder() const { return m_placeholder; }

    // Size in design units (the native size of a UI image, in canvas units).
    Vec2 DesignSize() const { return m_designSize; }
    // Size in world units (design size / pixels per unit).
    Vec2 WorldSize() const { return m_designSize / m_meta.pixelsPerUnit; }
    // Normalised pivot, (0, 0) bottom-left.
    Vec2 Pivot() const { return m_meta.pivot; }
    // Borders in design units.
    SpriteBorder Border() const { return m_meta.border; }

    // Texture pixels per design unit of the current rasterization.
    float RasterScale() const { return m_rasterScale; }
    // The source rectangle in the page's texture (pixels).
    Rect SourceRect() const;
    // Borders in texture pixels of the current rasterization.
    SpriteBorder PixelBorder() const { return m_meta.border.Scaled(m_rasterScale); }
    // The opacity (0 to 1) at a point of the picture given in normalised coordinates ((0, 0)
    // bottom-left, (1, 1) top-right); 1 when the sprite has no pixels, so a hit test falls back
    // to the box.
    float AlphaAt(Vec2 uv) const;
    // The page texture on a device, uploaded (or refreshed) on first use; kNoTexture if the
    // sprite has no pixels. The page owns the texture.
    TextureId Texture(RenderDevice& device) const;

    // The library places the sprite's pixels (at a raster scale) on an atlas page.
    void Place(std::shared_ptr<AtlasPage> page, const PixelRect& rect, float rasterScale,
               Vec2 designSize);

  private:
    std::string m_name;
    SpriteMeta m_meta;
    bool m_placeholder = false;
    std::shared_ptr<AtlasPage> m_page;
    PixelRect m_rect;
    float m_rasterScale = 1.0f;
    Vec2 m_designSize;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
