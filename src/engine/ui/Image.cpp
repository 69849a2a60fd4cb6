/*
 * Draws a sprite, or a plain colour when there is no texture, over a rectangle in one of several
 * ways: stretched, nine-sliced, tiled or partly filled. Draw settles colour, visibility and
 * texture first, then hands the box to the routine for the current type, which works in local
 * units with y up and cuts its source from texture rows that run down. A sprite can be set at once
 * or left as a pending name; Resolve turns that name into a sprite, so code here that reads the
 * sprite calls Resolve first or runs after Draw has done so.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Tiling stops at this many tiles a side, so a tiny sprite in a huge box cannot stall a frame.
constexpr int kMaxTilesPerAxis = 64;
}  // namespace

// Dropping the pending name matters: a later Resolve would otherwise replace this sprite with the
// one named earlier.
void Image::SetSprite(const std::string& name) {
    m_sprite = SpriteLibrary::Get(name);
    m_pending.clear();
}

// The old sprite goes at once, and a second call before loading simply replaces the name. An empty
// name leaves the image without a sprite, since Resolve takes empty to mean nothing is waiting.
void Image::SetSpriteWhenSeen(const std::string& name) {
    m_sprite = nullptr;
    m_pending = name;
}

void Image::Resolve() const {
    if (m_pending.empty()) return;
    // Loaded while pages may be on screen: apart, so no page already drawn changes.
    m_sprite = SpriteLibrary::GetApart(m_pending);
    // Cleared whatever the lookup returned, so a name is looked up once and not again on every
    // frame.
    m_pending.clear();
}

const SpritePtr& Image::GetSprite() const {
    Resolve();
    return m_sprite;
}

// Tests the upright bounds of the four mapped corners, so a rotated box may count as inside when
// only its bounds touch the clip. That errs towards loading a sprite early, not towards hiding a
// visible one.
bool Image::OutsideClip(const UiDrawContext& context, const engine::Rect& box) {
    const Vec2 corners[] = {context.map.Apply({box.x, box.y}),
                            context.map.Apply({box.x + box.w, box.y}),
                            context.map.Apply({box.x, box.y + box.h}),
                            context.map.Apply({box.x + box.w, box.y + box.h})};
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    // A pixel's margin on each side, so nothing a filter could bleed into the clip is skipped.
    const PixelRect clip = context.device.CurrentClip();
    // With a clip from 0 to 100, a box whose right edge is at -0.5 still counts as inside, while
    // one ending at -2 is outside.
    return right < float(clip.x) - 1.0f || left > float(clip.x + clip.w) + 1.0f ||
           bottom < float(clip.y) - 1.0f || top > float(clip.y + clip.h) + 1.0f;
}

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Needs the real size, so it loads a pending sprite even when the image is off screen. Without a
// sprite the box keeps its size.
void Image::SetNativeSize() {
    Resolve();
    if (m_sprite) Rect().SetSize(m_sprite->DesignSize());
}

Vec2 Image::PreferredSize() const {
    Resolve();
    return m_sprite ? m_sprite->DesignSize() : Graphic::PreferredSize();
}

engine::Rect Image::AspectRect(const engine::Rect& box) const {
    Resolve();
    if (!m_preserveAspect || !m_sprite) return box;
    const Vec2 native = m_sprite->DesignSize();
    if (native.x <= 0.0f || native.y <= 0.0f || box.w <= 0.0f || box.h <= 0.0f) return box;
    // The smaller ratio makes both sides fit. A 50 x 50 sprite in a 200 x 100 box gets min(4, 2) =
    // 2, so it is drawn 100 x 100 with 50 units free on the left and right.
    const float scale = std::min(box.w / native.x, box.h / native.y);
    const float w = native.x * scale, h = native.y * scale;
    return {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
}

void Image::Draw(const UiDrawContext& context) {
    const Color color = DrawColor(context.alpha);
    // Leaving before Resolve means a fully transparent image does not load its pending sprite.
    if (color.a <= 0.0f) return;
    const engine::Rect box = Rect().LocalRect();
    // Must come before Resolve, which would load the sprite. The clip test is only made while a
    // name is pending; a loaded sprite goes straight on to drawing.
    if (!m_pending.empty() && OutsideClip(context, box)) return;
    Resolve();
    const TextureId texture = m_sprite ? m_sprite->Texture(context.device) : kNoTexture;
    switch (m_type) {
        case ImageType::Simple:
            if (texture == kNoTexture) {
                context.Fill(box, color);
            } else {
                context.DrawTexture(texture, m_sprite->SourceRect(), AspectRect(box), color);
            }
            break;
        case ImageType::Sliced:
            DrawSliced(context, texture, box, color);
            break;
        case ImageType::Tiled:
            DrawTiled(context, texture, box, color);
            break;
        case ImageType::Filled:
            if (m_fillMethod == FillMethod::Radial360) {
                DrawRadial(context, texture, AspectRect(box), color);
            } else {
                DrawFilled(context, texture, AspectRect(box), color);
            }
            break;
    }
}

void Image::DrawSliced(const UiDrawContext& context, TextureId texture, const engine::Rect& box,
                       Color color) {
    // A texture other than kNoTexture implies a sprite, because Draw took it from one; the order
    // of this test keeps a null sprite from being read.
    if (texture == kNoTexture || !m_sprite->Border().Any()) {
        if (texture == kNoTexture) {
            context.Fill(box, color);
        } else {
            context.DrawTexture(texture, m_sprite->SourceRect(), box, color);
        }
        return;
    }
    const engine::Rect src = m_sprite->SourceRect();
    // Two measures of the same border: pb cuts the texture, b places the patches in the box. Only
    // b shrinks below, so corners are scaled down whole instead of cropped.
    const SpriteBorder pb = m_sprite->PixelBorder();
    SpriteBorder b = m_sprite->Border();
    // A box smaller than its borders shrinks them evenly rather than overlapping the corners.
    const float sx = (b.left + b.right) > box.w ? box.w / (b.left + b.right) : 1.0f;
    // For example, bottom and top borders of 30 each in a box 40 high give 40 / 60, so each
    // becomes 20 and the middle row has no height and is skipped below.
    const float sy = (b.bottom + b.top) > box.h ? box.h / (b.bottom + b.top) : 1.0f;
    b = {b.left * sx, b.bottom * sy, b.right * sx, b.top * sy};

    // Columns and rows of the 9 patches: local x left to right, local y bottom to top; texture
    // x left to right, texture y top to bottom.
    const float lx[4] = {box.x, box.x + b.left, box.x + box.w - b.right, box.x + box.w};
    const float ly[4] = {box.y, box.y + b.bottom, box.y + box.h - b.top, box.y + box.h};
    const float tx[4] = {src.x, src.x + pb.left, src.x + src.w - pb.right, src.x + src.w};
    // Listed from the bottom of the sprite upwards to match ly, so the values fall; that is why a
    // patch's source starts at ty[row + 1] and its height is ty[row] - ty[row + 1].
    const float ty[4] = {src.y + src.h, src.y + src.h - pb.bottom, src.y + pb.top, src.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !m_fillCenter) continue;
            const engine::Rect local{lx[col], ly[row], lx[col + 1] - lx[col],
                                     ly[row + 1] - ly[row]};
            const engine::Rect source{tx[col], ty[row + 1], tx[col + 1] - tx[col],
                                      ty[row] - ty[row + 1]};
            if (local.w <= 0.0f || local.h <= 0.0f || source.w <= 0.0f || source.h <= 0.0f)
                continue;
            context.DrawTexture(texture, source, local, color);
        }
    }
}

void Image::DrawTiled(const UiDrawContext& context, TextureId texture, const engine::Rect& box,
                      Color color) {
    const Vec2 tile = m_sprite ? m_sprite->DesignSize() : Vec2{};
    if (texture == kNoTexture || tile.x <= 0.0f || tile.y <= 0.0f) {
        // Only a missing texture falls back to a colour fill; a texture whose sprite has no design
        // size draws nothing.
        if (texture == kNoTexture) context.Fill(box, color);
        return;
    }
    const engine::Rect src = m_sprite->SourceRect();
    // Rounded up so the last tile can be a partial one: a box 250 wide with tiles of 100 gets 3
    // columns, the last 50 wide. Past the tile limit, the rest of the box stays empty.
    const int cols = std::min(kMaxTilesPerAxis, static_cast<int>(std::ceil(box.w / tile.x)));
    const int rows = std::min(kMaxTilesPerAxis, static_cast<int>(std::ceil(box.h / tile.y)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const float x = box.x + c * tile.x, y = box.y + r * tile.y;
            const float w = std::min(tile.x, box.x + box.w - x);
            const float h = std::min(tile.y, box.y + box.h - y);
            if (w <= 0.0f || h <= 0.0f) continue;
            // A cut tile shows the sprite's left and bottom part (texture rows run downwards).
            const float fw = w / tile.x, fh = h / tile.y;
            // A tile cut to a quarter of its height has fh = 0.25, so its source starts three
            // quarters down the sprite and takes the last quarter of the rows.
            const engine::Rect source{src.x, src.y + src.h * (1.0f - fh), src.w * fw, src.h * fh};
            context.DrawTexture(texture, source, {x, y, w, h}, color);
        }
    }
}

// Cuts box and source by the same fraction, so the picture is revealed without being squeezed.
// Horizontal fills start at the left unless the origin is Right, vertical ones at the bottom
// unless it is Top; other origins fall into those defaults.
void Image::DrawFilled(const UiDrawContext& context, TextureId texture, const engine::Rect& box,
                       Color color) {
    if (m_fillAmount <= 0.0f) return;
    const float f = m_fillAmount;
    engine::Rect local = box;
    engine::Rect source = texture != kNoTexture ? m_sprite->SourceRect() : engine::Rect{};
    if (m_fillMethod == FillMethod::Horizontal) {
        local.w = box.w * f;
        const float sw = source.w * f;
        if (m_fillOrigin == FillOrigin::Right) {
            local.x = box.x + box.w - local.w;
            source.x += source.w - sw;
        }
        source.w = sw;
    } else {
        local.h = box.h * f;
        const float sh = source.h * f;
        if (m_fillOrigin == FillOrigin::Top) {
            local.y = box.y + box.h - local.h;
        } else {
            source.y += source.h - sh;  // the bottom of the sprite is the end of its rows
        }
        source.h = sh;
    }
    if (texture == kNoTexture) {
        context.Fill(local, color);
    } else {
        context.DrawTexture(texture, source, local, color);
    }
}

// Builds a triangle fan from the box centre to an outline along its edge. Angles are measured in a
// square that is then stretched to the box, so a corner is reached at the same fill amount
// whatever the box's proportions.
void Image::DrawRadial(const UiDrawContext& context, TextureId texture, const engine::Rect& box,
                       Color color) {
    if (m_fillAmount <= 0.0f || box.w <= 0.0f || box.h <= 0.0f) return;
    constexpr float kPi = std::numbers::pi_v<float>;
    float start = 0.0f;  // angle of the origin in the box's normalised square, y up
    switch (m_fillOrigin) {
        case FillOrigin::Right:
            start = 0.0f;
            break;
        case FillOrigin::Top:
            start = 0.5f * kPi;
            break;
        case FillOrigin::Left:
            start = kPi;
            break;
        case FillOrigin::Bottom:
            start = 1.5f * kPi;
            break;
    }
    // Clockwise on screen is a decreasing angle with y up.
    const float dir = m_fillClockwise ? -1.0f : 1.0f;
    const float sweep = m_fillAmount * 2.0f * kPi;

    // Points on the square [-1, 1]^2: the ray's hit for an angle, plus the corners swept over.
    auto onSquare = [](float a) {
        const float c = std::cos(a), s = std::sin(a);
        // Scales the unit direction until its longer component is 1, which puts it on the square's
        // edge: 45 degrees gives (0.707, 0.707) times 1.414, the corner (1, 1). The longer
        // component is never below about 0.707, so the division holds.
        const float t = 1.0f / std::max(std::fabs(c), std::fabs(s));
        return Vec2{c * t, s * t};
    };
    // The four corners of the square, in the order the sweep reaches them.
    std::vector<std::pair<float, Vec2>> corners;
    for (int k = 0; k < 4; ++k) {
        const float angle = 0.25f * kPi + k * 0.5f * kPi;
        // How far the sweep turns before reaching this corner. The two added full turns keep the
        // value positive, as fmod keeps the sign of its input. From Top going clockwise, the
        // corner at 45 degrees gives -(45 - 90) = 45.
        const float offset = std::fmod(dir * (angle - start) + 4.0f * kPi, 2.0f * kPi);
        if (offset > 0.0f && offset < sweep) corners.push_back({offset, onSquare(angle)});
    }
    // The loop finds corners anticlockwise from the top right, but the fan needs them in sweep
    // order or its triangles would cross.
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> outline;
    outline.push_back(onSquare(start));
    for (const auto& c : corners)
        outline.push_back(c.second);
    // A half fill from Top has a start, two corners and this end. A full fill ends where it began,
    // with all four corners between.
    outline.push_back(onSquare(start + dir * sweep));

    const engine::Rect src = texture != kNoTexture ? m_sprite->SourceRect() : engine::Rect{};
    const PixelRect texSize =
        texture != kNoTexture ? context.device.TextureSize(texture) : PixelRect{0, 0, 1, 1};
    const float texW = std::max(1, texSize.w), texH = std::max(1, texSize.h);
    auto vertexAt = [&](Vec2 n) {
        const float u01 = (n.x + 1.0f) * 0.5f, v01 = (n.y + 1.0f) * 0.5f;  // v01 up
        const Vec2 local{box.x + u01 * box.w, box.y + v01 * box.h};
        // Texture coordinates are fractions of the whole texture, and v is flipped because its
        // rows run down.
        const Vec2 uv{(src.x + u01 * src.w) / texW, (src.y + (1.0f - v01) * src.h) / texH};
        return Vertex{context.map.Apply(local), uv, color};
    };
    std::vector<Vertex> vertices;
    vertices.reserve(outline.size() + 1);
    vertices.push_back(vertexAt({0.0f, 0.0f}));
    for (const Vec2& p : outline)
        vertices.push_back(vertexAt(p));
    std::vector<int> indices;
    // Each triangle joins the centre, vertex 0, to two neighbouring outline points; a full fill
    // has 7 vertices and so 5 triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    context.device.DrawTriangles(texture, vertices, indices);
}

bool Image::HitsLocalPoint(Vec2 local) const {
    if (!Graphic::HitsLocalPoint(local)) return false;
    // Returns before Resolve, so with the default threshold hit tests do not load a pending
    // sprite.
    if (m_alphaHitThreshold <= 0.0f) return true;
    Resolve();
    // Without a sprite there is no opacity to read, so the whole box hits.
    if (!m_sprite) return true;
    const engine::Rect box = Rect().LocalRect();
    if (box.w <= 0.0f || box.h <= 0.0f) return true;
    // Position as a fraction of the full box with y up, whatever the image type or aspect setting:
    // in a box from -50 to 50, local x 0 gives 0.5.
    const Vec2 uv{(local.x - box.x) / box.w, (local.y - box.y) / box.h};
    return m_sprite->AlphaAt(uv) >= m_alphaHitThreshold;
}

}  // namespace engine::ui
