/*
 * Turns sprites into textured rectangles or quads on the device. DrawSprite picks the source
 * rectangle and splits the target into one piece, up to nine slices or a grid of tiles, all in the
 * transform's local space. Each piece goes through DrawPiece, which maps its corners to the screen
 * and chooses between a snapped rectangle and a free quad. Nothing is kept between calls.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Upper limit on tiles for one sprite: a 64 x 64 grid (4096) is still tiled, while 100 x 50 (5000)
// is stretched as one piece.
constexpr int kMaxTiles = 4096;

// Compares screen coordinates, so the tolerance is a thousandth of a pixel; it absorbs float error
// from the transform.
bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

}  // namespace

void RenderContext::DrawPiece(TextureId texture, const Rect& source, const Transform& transform,
                              float x0, float y0, float x1, float y1, Color tint, bool flipX,
                              bool flipY) const {
    if (texture == kNoTexture || tint.a <= 0.0f) return;
    // Swapping the ends while the source stays the same makes the picture's left edge land on the
    // right, which mirrors it.
    if (flipX) std::swap(x0, x1);
    if (flipY) std::swap(y0, y1);
    // The source's top-left, top-right, bottom-right and bottom-left corners; y grows up in
    // the world, so the picture's top is the rectangle's y1.
    const Vec2 tl = WorldToScreen(transform.TransformPoint({x0, y1, 0}).XY());
    const Vec2 tr = WorldToScreen(transform.TransformPoint({x1, y1, 0}).XY());
    const Vec2 br = WorldToScreen(transform.TransformPoint({x1, y0, 0}).XY());
    const Vec2 bl = WorldToScreen(transform.TransformPoint({x0, y0, 0}).XY());
    // A half turn also passes this test, with both sizes negative; a quarter turn fails it and
    // goes out as a quad.
    if (Near(tl.y, tr.y) && Near(tl.x, bl.x) && Near(bl.y, br.y) && Near(tr.x, br.x)) {
        // Edges are rounded rather than sizes: two pieces that share an edge at 10.4 both put it
        // at 10, so no gap opens. A mirrored piece has right below left, so its width reaches the
        // device as a negative number.
        const float left = std::round(tl.x), right = std::round(tr.x);
        const float top = std::round(tl.y), bottom = std::round(bl.y);
        // A piece from 10.1 to 10.4 rounds to no width at all and is not drawn.
        if (left == right || top == bottom) return;
        device.DrawTexture(texture, source, {left, top, right - left, bottom - top}, tint);
        return;
    }
    Quad quad;
    quad.corners[0] = tl;
    quad.corners[1] = tr;
    quad.corners[2] = br;
    quad.corners[3] = bl;
    device.DrawQuad(texture, source, quad, tint);
}

void RenderContext::DrawSprite(const Sprite& sprite, Fill fill, const Transform& transform,
                               float x0, float y0, float x1, float y1, Color tint, bool flipX,
                               bool flipY) const {
    const TextureId texture = sprite.Texture(device);
    if (texture == kNoTexture) return;
    const Rect src = sprite.SourceRect();
    if (fill == Fill::Simple || (fill == Fill::Sliced && !sprite.Border().Any())) {
        DrawPiece(texture, src, transform, x0, y0, x1, y1, tint, flipX, flipY);
        return;
    }
    // Pieces are computed unmirrored; a mirror maps each piece to the other side and flips it.
    auto mirrorX = [&](float a, float b, float& outA, float& outB) {
        // With x0 = 0 and x1 = 10, a piece covering 0 to 2 moves to 8 to 10. The ends stay in
        // ascending order here because DrawPiece does the flip of the picture itself.
        if (flipX) {
            outA = x0 + x1 - b;
            outB = x0 + x1 - a;
        } else {
            outA = a;
            outB = b;
        }
    };
    auto mirrorY = [&](float a, float b, float& outA, float& outB) {
        if (flipY) {
            outA = y0 + y1 - b;
            outB = y0 + y1 - a;
        } else {
            outA = a;
            outB = b;
        }
    };
    auto piece = [&](const Rect& part, float a0, float b0, float a1, float b1) {
        float px0, px1, py0, py1;
        mirrorX(a0, a1, px0, px1);
        mirrorY(b0, b1, py0, py1);
        DrawPiece(texture, part, transform, px0, py0, px1, py1, tint, flipX, flipY);
    };

    if (fill == Fill::Sliced) {
        const float ppu = sprite.Meta().pixelsPerUnit;
        const SpriteBorder world = sprite.Border().Scaled(1.0f / ppu);
        // Two sets of borders are needed: world units place the pieces, texture pixels cut the
        // source. Only the world set shrinks below, so a small rectangle squeezes whole corners
        // instead of cropping them.
        const SpriteBorder pixels = sprite.PixelBorder();
        float l = world.left, r = world.right, b = world.bottom, t = world.top;
        const float width = x1 - x0, height = y1 - y0;
        // Too small for its borders: the borders shrink together and the middle vanishes.
        if (l + r > width && l + r > 0) {
            // For width 3 with borders 2 and 4, k is 0.5 and the borders become 1 and 2, which use
            // up the full width.
            const float k = width / (l + r);
            l *= k, r *= k;
        }
        if (b + t > height && b + t > 0) {
            const float k = height / (b + t);
            b *= k, t *= k;
        }
        const float xs[4] = {x0, x0 + l, x1 - r, x1};
        const float ys[4] = {y0, y0 + b, y1 - t, y1};  // bottom to top
        const float us[4] = {src.x, src.x + pixels.left, src.x + src.w - pixels.right,
                             src.x + src.w};
        const float vs[4] = {src.y + src.h, src.y + src.h - pixels.bottom, src.y + pixels.top,
                             src.y};  // texture rows for the same edges, bottom to top
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Skips slices with no area, such as the middle of a shrunken sprite or the side
                // of a zero border.
                if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
                if (us[col + 1] - us[col] <= 0.0f || vs[row] - vs[row + 1] <= 0.0f) continue;
                // Texture rows grow downwards while row counts from the bottom, so the slice's top
                // is vs[row + 1], the smaller value.
                const Rect part{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
                piece(part, xs[col], ys[row], xs[col + 1], ys[row + 1]);
            }
        }
        return;
    }

    // Tiled: whole tiles from the lower-left corner, the last column and row cut short.
    const Vec2 tile = sprite.WorldSize();
    if (tile.x <= 0.0f || tile.y <= 0.0f) return;
    // The small subtraction keeps float error from adding a sliver: a ratio of 3.00001 gives 3
    // columns, while 2.5 still gives 3 with the last one half wide.
    const int cols = int(std::ceil((x1 - x0) / tile.x - 1e-4f));
    const int rows = int(std::ceil((y1 - y0) / tile.y - 1e-4f));
    if (cols <= 0 || rows <= 0) return;
    if (long(cols) * rows > kMaxTiles) {
        // A runaway size would stall the frame; draw it stretched instead.
        DrawPiece(texture, src, transform, x0, y0, x1, y1, tint, flipX, flipY);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const float b0 = y0 + row * tile.y;
        const float b1 = std::min(y1, b0 + tile.y);
        const float fy = (b1 - b0) / tile.y;
        for (int col = 0; col < cols; ++col) {
            const float a0 = x0 + col * tile.x;
            const float a1 = std::min(x1, a0 + tile.x);
            const float fx = (a1 - a0) / tile.x;
            // A cut tile shows its left and bottom part.
            const Rect part{src.x, src.y + src.h * (1.0f - fy), src.w * fx, src.h * fy};
            piece(part, a0, b0, a1, b1);
        }
    }
}

}  // namespace engine
