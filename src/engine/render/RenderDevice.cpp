/*
 * Converts pixels between RGBA bytes and 0xAARRGGBB words, and provides the default shared-texture
 * path for devices that keep their own copy. Creation makes an empty texture and then reports its
 * whole area as changed, so first upload and later refreshes run through the same clipping and
 * conversion.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

void RgbaToArgb(const std::uint8_t* rgba, std::uint32_t* argb, int count) {
    if constexpr (std::endian::native == std::endian::little) {
        // Read as a word, RGBA is 0xAABBGGRR: swapping the red and blue bytes gives 0xAARRGGBB.
        // Whole words, so the compiler turns the loop into vector code.
        for (int i = 0; i < count; ++i) {
            std::uint32_t word;
            // memcpy reads the word without requiring the byte pointer to be aligned. Bytes 11 22
            // 33 44 load as 0x44332211 and become 0x44112233: alpha and green stay, red and blue
            // trade places.
            std::memcpy(&word, rgba + std::size_t(i) * 4, 4);
            argb[i] = (word & 0xFF00FF00u) | ((word & 0xFFu) << 16) | ((word >> 16) & 0xFFu);
        }
        return;
    }
    for (int i = 0; i < count; ++i, rgba += 4) {
        argb[i] = (std::uint32_t(rgba[3]) << 24) | (std::uint32_t(rgba[0]) << 16) |
                  (std::uint32_t(rgba[1]) << 8) | std::uint32_t(rgba[2]);
    }
}

void ArgbToRgba(const std::uint32_t* argb, std::uint8_t* rgba, int count) {
    for (int i = 0; i < count; ++i, rgba += 4) {
        rgba[0] = std::uint8_t(argb[i] >> 16);
        rgba[1] = std::uint8_t(argb[i] >> 8);
        rgba[2] = std::uint8_t(argb[i]);
        rgba[3] = std::uint8_t(argb[i] >> 24);
    }
}

TextureId RenderDevice::CreateSharedTexture(const SharedPixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 || !pixels.words) return kNoTexture;
    const TextureId texture = CreateTexture(pixels.width, pixels.height, nullptr);
    // A virtual call, so a device's own override does the filling. The default ignores kNoTexture,
    // so a failed creation just returns that id.
    SharedPixelsChanged(texture, pixels, {0, 0, pixels.width, pixels.height});
    return texture;
}

void RenderDevice::SharedPixelsChanged(TextureId texture, const SharedPixels& pixels,
                                       const PixelRect& area) {
    // Clips the area to the picture: x = -2 with w = 5 leaves columns 0 to 2. An area wholly
    // outside uploads nothing.
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min(pixels.width, area.x + area.w);
    const int y1 = std::min(pixels.height, area.y + area.h);
    if (texture == kNoTexture || !pixels.words || x1 <= x0 || y1 <= y0) return;
    std::vector<std::uint8_t> rgba(std::size_t(x1 - x0) * (y1 - y0) * 4);
    for (int y = y0; y < y1; ++y) {
        ArgbToRgba(&pixels.words[std::size_t(y) * pixels.width + x0],
                   &rgba[std::size_t(y - y0) * (x1 - x0) * 4], x1 - x0);
    }
    // The temporary buffer holds only the clipped columns, so its pitch follows the clipped width,
    // not the picture's.
    UpdateTexture(texture, {x0, y0, x1 - x0, y1 - y0}, rgba.data(), (x1 - x0) * 4);
}

}  // namespace engine
