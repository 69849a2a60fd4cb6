#pragma once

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
    // The pixels and design size of a cache file; false when it is missing, truncated or of
    // another layout (the caller rasterizes again).
    static bool Read(const std::string& path, Image& image, float& designW, float& designH);
    // Writes through a temporary file and renames it, so a killed start never leaves a file that
    // a later start would trust. False when it cannot be written.
    static bool Write(const std::string& path, const Image& image, float designW, float designH);
};

}  // namespace engine
