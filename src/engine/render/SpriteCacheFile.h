#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

// One rasterized sprite in the disk cache, with the SVG's own size in design units, in one
// uncompressed file laid out as an atlas page holding the picture alone: 0xAARRGGBB words with
// the edge pixels repeated into a padding of AtlasPage::kPadding on every side. A start maps the
// file and draws from the mapping itself (a large picture) or copies its rows onto a shared page:
// no decoding, no conversion (inflating a PNG cost more than rasterizing saves). Layout: the
// magic "QSPRITE2", width and height of the picture (32-bit), design width and height (32-bit
// floats), the padding (32-bit), all little-endian, then (width + 2 padding) × (height + 2
// padding) words, little-endian.
class SpriteCacheFile {
  public:
    // A cache file mapped into memory, read-only, shared with the page cache.
    class Mapped {
      public:
        // Maps a file; false (and nothing mapped) when it is missing, truncated, longer than its
        // pixels or of another layout or padding.
        bool Open(const std::string& path);
        // The picture's size, without the padding.
        int Width() const { return m_width; }
        int Height() const { return m_height; }
        float DesignWidth() const { return m_designW; }
        float DesignHeight() const { return m_designH; }
        // The padded picture; its words keep the mapping alive for as long as anything holds
        // them. Empty when nothing is mapped.
        const SharedPixels& Padded() const { return m_padded; }

      private:
        SharedPixels m_padded;
        int m_width = 0;
        int m_height = 0;
        float m_designW = 0.0f;
        float m_designH = 0.0f;
    };

    // The RGBA pixels (without the padding) and design size of a cache file; false when it is
    // missing, truncated or of another layout (the caller rasterizes again).
    static bool Read(const std::string& path, Image& image, float& designW, float& designH);
    // Writes through a temporary file and renames it, so a killed start never leaves a file that
    // a later start would trust. False when it cannot be written.
    static bool Write(const std::string& path, const Image& image, float designW, float designH);
};

}  // namespace engine
