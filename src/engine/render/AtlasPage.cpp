#include "engine/render/AtlasPage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {

namespace {

// Page memory of `count` words; `cleared` asks for zeros (fresh pages from the system are zero
// already, so the rows never written are not even touched).
std::shared_ptr<std::uint32_t[]> PageWords(std::size_t count, bool cleared) {
    void* memory = cleared ? std::calloc(count, sizeof(std::uint32_t))
                           : std::malloc(count * sizeof(std::uint32_t));
    if (!memory) throw std::bad_alloc();
    return std::shared_ptr<std::uint32_t[]>(static_cast<std::uint32_t*>(memory), std::free);
}

}  // namespace

AtlasPage::AtlasPage(int width, int height) {
    m_pixels.width = std::max(1, width);
    m_pixels.height = std::max(1, height);
    m_pixels.words = PageWords(std::size_t(m_pixels.width) * m_pixels.height, true);
    m_dirtyTop = m_pixels.height;
}

AtlasPage::AtlasPage(const PixelView& image) {
    const bool empty = image.width <= 0 || image.height <= 0 || !image.rgba;
    const int w = empty ? 1 : image.width;
    const int h = empty ? 1 : image.height;
    m_pixels.width = w + 2 * kPadding;
    m_pixels.height = h + 2 * kPadding;
    m_pixels.words = PageWords(std::size_t(m_pixels.width) * m_pixels.height, empty);
    m_shelves.push_back({0, m_pixels.height, m_pixels.width});
    m_nextShelfY = m_pixels.height;
    m_dirtyTop = 0;
    m_dirtyBottom = m_pixels.height;
    if (empty) return;
    // The padding above and below repeats the first and the last row, as Insert does.
    for (int y = 0; y < m_pixels.height; ++y) {
        const int sy = std::clamp(y - kPadding, 0, h - 1);
        PutPaddedRow(0, y, image.rgba + std::size_t(sy) * w * 4, w);
    }
}

void AtlasPage::PutPaddedRow(int pageX, int pageY, const std::uint8_t* row, int width) {
    std::uint32_t* to = &m_pixels.words[std::size_t(pageY) * m_pixels.width + pageX];
    RgbaToArgb(row, to + kPadding, width);
    for (int x = 0; x < kPadding; ++x) {
        to[x] = to[kPadding];
        to[kPadding + width + x] = to[kPadding + width - 1];
    }
}

AtlasPage::AtlasPage(SharedPixels padded) : m_pixels(std::move(padded)) {
    m_shelves.push_back({0, m_pixels.height, m_pixels.width});
    m_nextShelfY = m_pixels.height;
    m_dirtyTop = 0;
    m_dirtyBottom = m_pixels.height;
}

bool AtlasPage::Reserve(int w, int h, int& x0, int& y0) {
    if (w > Width() || h > Height()) return false;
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
    x0 = chosen->x;
    y0 = chosen->y;
    chosen->x += w;
    m_dirtyTop = std::min(m_dirtyTop, y0);
    m_dirtyBottom = std::max(m_dirtyBottom, y0 + h);
    return true;
}

bool AtlasPage::Insert(const PixelView& image, PixelRect& placed) {
    int x0 = 0, y0 = 0;
    if (image.width <= 0 || image.height <= 0 ||
        !Reserve(image.width + 2 * kPadding, image.height + 2 * kPadding, x0, y0))
        return false;
    const int h = image.height + 2 * kPadding;

    // Each row whole, then its first and last pixel into the padding beside it (a tile of the
    // town map is half a million pixels, so this runs once per row, not once per pixel); the
    // padding rows above and below repeat the first and the last row.
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - kPadding, 0, image.height - 1);
        PutPaddedRow(x0, y0 + y, image.rgba + std::size_t(sy) * image.width * 4, image.width);
    }
    placed = {x0 + kPadding, y0 + kPadding, image.width, image.height};
    return true;
}

bool AtlasPage::InsertPadded(const SharedPixels& padded, PixelRect& placed) {
    int x0 = 0, y0 = 0;
    if (!padded.words || padded.width <= 2 * kPadding || padded.height <= 2 * kPadding ||
        !Reserve(padded.width, padded.height, x0, y0))
        return false;
    for (int y = 0; y < padded.height; ++y) {
        std::memcpy(&m_pixels.words[std::size_t(y0 + y) * Width() + x0],
                    &padded.words[std::size_t(y) * padded.width],
                    std::size_t(padded.width) * sizeof(std::uint32_t));
    }
    placed = {x0 + kPadding, y0 + kPadding, padded.width - 2 * kPadding,
              padded.height - 2 * kPadding};
    return true;
}

Image AtlasPage::Pixels() const {
    Image image;
    image.width = Width();
    image.height = Height();
    image.rgba.resize(std::size_t(Width()) * Height() * 4);
    ArgbToRgba(m_pixels.words.get(), image.rgba.data(), Width() * Height());
    return image;
}

TextureId AtlasPage::Texture(RenderDevice& device) {
    if (m_texture == kNoTexture || m_deviceSerial != device.Serial()) {
        // A new device: the old texture died with the old one (or is this page's to keep).
        m_texture = device.CreateSharedTexture(m_pixels);
        m_deviceSerial = device.Serial();
        m_dirtyTop = Height();
        m_dirtyBottom = 0;
    } else if (m_dirtyBottom > m_dirtyTop) {
        device.SharedPixelsChanged(m_texture, m_pixels,
                                   {0, m_dirtyTop, Width(), m_dirtyBottom - m_dirtyTop});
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
