#pragma once

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

namespace engine {

class Camera;
class TextEngine;
class Transform;

// What a world renderer needs while it draws one camera's view: the device, the mapping from
// world units to output pixels, the visible world rectangle and the text engine (may be null).
struct RenderContext {
    RenderDevice& device;
    const Camera& camera;
    Rect viewport;        // the camera's area of the output, pixels
    Rect worldView;       // the visible world rectangle (x, y lower left)
    Vec2 cameraCentre;    // world point at the viewport's centre
    float pixelsPerUnit;  // output pixels per world unit
    TextEngine* text = nullptr;

    // A world point in output pixels (y down).
    Vec2 WorldToScreen(Vec2 world) const {
        return {viewport.x + viewport.w * 0.5f + (world.x - cameraCentre.x) * pixelsPerUnit,
                viewport.y + viewport.h * 0.5f - (world.y - cameraCentre.y) * pixelsPerUnit};
    }

    // Draws the part `source` (texture pixels) of a texture over the local rectangle
    // [x0, x1] x [y0, y1] (world units in the transform's space, y up), through the
    // transform; flipX / flipY mirror the picture inside the rectangle. Axis-aligned results
    // are snapped to whole pixels so neighbouring pieces (9-slice, tiles) meet without seams;
    // turned or skewed ones are drawn as a quad.
    void DrawPiece(TextureId texture, const Rect& source, const Transform& transform, float x0,
                   float y0, float x1, float y1, Color tint, bool flipX = false,
                   bool flipY = false) const;

    // Draws a sprite over a local rectangle in one of the three ways: simple (stretched),
    // sliced (the 9-slice borders keep the world size they have on the sprite), or
    // tiled (the sprite repeats at its world size from the rectangle's lower-left corner,
    // cut at the far edges).
    enum class Fill { Simple, Sliced, Tiled };
    void DrawSprite(const Sprite& sprite, Fill fill, const Transform& transform, float x0, float y0,
                    float x1, float y1, Color tint, bool flipX, bool flipY) const;
};

}  // namespace engine
