#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

// One rasterized sprite in the disk cache: its straight-alpha RGBA pixels exactly as the
// rasterizer made them, with the SVG's own size in design units, in one uncompressed file. A
// start with a warm cache reads each file in one go instead of inflating a PNG (which cost more
// than rasterizing saves). Layout: the magic "QSPRITE1", width and height (32-bit), design
// width and height (32-bit floats), all little-endian, then width × height × 4 bytes.
class SpriteCacheFile {
  public:
    // A cache file mapped into memory, read-only, for as long as the object lives: the pixels are
    // copied once, straight from the file's pages to where they are kept (no buffer in between).
    class Mapped {
      public:
        Mapped() = default;
        Mapped(const Mapped&) = delete;
        Mapped& operator=(const Mapped&) = delete;
        ~Mapped();

        // Maps a file; false (and nothing mapped) when it is missing, truncated, longer than its
        // pixels or of another layout.
        bool Open(const std::string& path);
        int Width() const { return m_width; }
        int Height() const { return m_height; }
        float DesignWidth() const { return m_designW; }
        float DesignHeight() const { return m_designH; }
        // Width x height RGBA pixels, rows top to bottom; null when nothing is mapped.
        const std::uint8_t* Pixels() const { return m_pixels; }

      private:
        void* m_base = nullptr;
        std::size_t m_length = 0;
        const std::uint8_t* m_pixels = nullptr;
        int m_width = 0;
        int m_height = 0;
        float m_designW = 0.0f;
        float m_designH = 0.0f;
    };

    // The pixels and design size of a cache file; false when it is missing, truncated or of
    // another layout (the caller rasterizes again).
    static bool Read(const std::string& path, Image& image, float& designW, float& designH);
    // Writes through a temporary file and renames it, so a killed start never leaves a file that
    // a later start would trust. False when it cannot be written.
    static bool Write(const std::string& path, const Image& image, float designW, float designH);
};

}  // namespace engine
