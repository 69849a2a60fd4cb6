#include "engine/render/AtlasPage.h"

#include <algorithm>
#include <cstring>

namespace engine {

AtlasPage::AtlasPage(int width, int height) {
    m_pixels.width = std::max(1, width);
    m_pixels.height = std::max(1, height);
    m_pixels.rgba.assign(std::size_t(m_pixels.width) * m_pixels.height * 4, 0);
    m_dirtyTop = m_pixels.height;
}

namespace {

// Appends one padded row of a picture: its first pixel repeated into the padding on the left,
// the row, its last pixel repeated into the padding on the right.
void AppendPaddedRow(std::vector<std::uint8_t>& to, const std::uint8_t* row, int width) {
    for (int x = 0; x < AtlasPage::kPadding; ++x)
        to.insert(to.end(), row, row + 4);
    to.insert(to.end(), row, row + std::size_t(width) * 4);
    for (int x = 0; x < AtlasPage::kPadding; ++x)
        to.insert(to.end(), row + std::size_t(width - 1) * 4, row + std::size_t(width) * 4);
}

}  // namespace

AtlasPage::AtlasPage(const PixelView& image) : m_alone(true) {
    const int w = std::max(1, image.width);
    const int h = std::max(1, image.height);
    m_pixels.width = w + 2 * kPadding;
    m_pixels.height = h + 2 * kPadding;
    m_pixels.rgba.reserve(std::size_t(m_pixels.width) * m_pixels.height * 4);
    if (image.width <= 0 || image.height <= 0 || !image.rgba) {
        m_pixels.rgba.resize(m_pixels.rgba.capacity(), 0);
        m_dirtyTop = m_pixels.height;
        return;
    }
    // The padding above and below repeats the first and the last row, as Insert does.
    for (int y = 0; y < m_pixels.height; ++y) {
        const int sy = std::clamp(y - kPadding, 0, h - 1);
        AppendPaddedRow(m_pixels.rgba, image.rgba + std::size_t(sy) * w * 4, w);
    }
    m_shelves.push_back({0, m_pixels.height, m_pixels.width});
    m_nextShelfY = m_pixels.height;
    m_dirtyTop = 0;
    m_dirtyBottom = m_pixels.height;
}

bool AtlasPage::Insert(const PixelView& image, PixelRect& placed) {
    const int w = image.width + 2 * kPadding;
    const int h = image.height + 2 * kPadding;
    if (image.width <= 0 || image.height <= 0 || w > Width() || h > Height()) return false;
    Shelf* chosen = nullptr;
    // The shelf wasting the least height that still has room along its length.
    for (Shelf& shelf : m_shelves) {
        if (shelf.height >= h && shelf.x + w <= Width() &&
            (!chosen || shelf.height < chosen->height)) {
            chosen = &shelf;
        }
    }
    if (!chosen) {
        if (m_nextShelfY + h > Height()) return false;
        m_shelves.push_back({m_nextShelfY, h, 0});
        m_nextShelfY += h;
        chosen = &m_shelves.back();
    }
    const int x0 = chosen->x;
    const int y0 = chosen->y;
    chosen->x += w;

    // Copy with the edge pixels repeated into the padding on every side: each row whole, then
    // its first and last pixel into the padding beside it (a tile of the town map is 600 k
    // pixels, so this runs once per row, not once per pixel).
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - kPadding, 0, image.height - 1);
        const std::uint8_t* from = image.rgba + std::size_t(sy) * image.width * 4;
        std::uint8_t* to = &m_pixels.rgba[(std::size_t(y0 + y) * Width() + x0) * 4];
        std::memcpy(to + kPadding * 4, from, std::size_t(image.width) * 4);
        for (int x = 0; x < kPadding; ++x) {
            std::memcpy(to + x * 4, from, 4);
            std::memcpy(to + (kPadding + image.width + x) * 4, from + (image.width - 1) * 4, 4);
        }
    }
    placed = {x0 + kPadding, y0 + kPadding, image.width, image.height};
    m_dirtyTop = std::min(m_dirtyTop, y0);
    m_dirtyBottom = std::max(m_dirtyBottom, y0 + h);
    return true;
}

TextureId AtlasPage::Texture(RenderDevice& device) {
    if (m_texture == kNoTexture || m_deviceSerial != device.Serial()) {
        // A new device: the old texture died with the old one (or is this page's to keep).
        m_texture = device.CreateTexture(Width(), Height(), m_pixels.rgba.data());
        m_deviceSerial = device.Serial();
        m_dirtyTop = Height();
        m_dirtyBottom = 0;
    } else if (m_dirtyBottom > m_dirtyTop) {
        device.UpdateTexture(m_texture, {0, m_dirtyTop, Width(), m_dirtyBottom - m_dirtyTop},
                             &m_pixels.rgba[std::size_t(m_dirtyTop) * Width() * 4], Width() * 4);
        m_dirtyTop = Height();
        m_dirtyBottom = 0;
    }
    return m_texture;
}

void AtlasPage::Release(RenderDevice& device) {
    if (m_texture != kNoTexture && m_deviceSerial == device.Serial()) {
        device.DestroyTexture(m_texture);
    }
    m_texture = kNoTexture;
    m_deviceSerial = 0;
}

}  // namespace engine
