#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// Turns SVG documents into pixels with librsvg and cairo.
class SvgRasterizer {
  public:
    // The document's own size in SVG pixels (from width / height, else the view box); false
    // (error filled) when the document does not parse or has no size.
    static bool IntrinsicSize(const std::vector<unsigned char>& svg, float& width, float& height,
                              std::string* error = nullptr);
    // Renders the whole document at `scale` output pixels per SVG pixel into a straight-alpha
    // RGBA image (at least 1 x 1). False (error filled) when it does not parse or render.
    static bool Rasterize(const std::vector<unsigned char>& svg, float scale, Image& out,
                          std::string* error = nullptr);
};

// Reads and writes PNG files with cairo (straight-alpha RGBA images); used by the sprite cache.
class PngFile {
  public:
    // False when the file is missing or not a readable PNG.
    static bool Read(const std::string& path, Image& out);
    // Writes through a temporary file and renames it, so a crash never leaves half a PNG that
    // a later start would trust.
    static bool Write(const std::string& path, const Image& image);
};

}  // namespace engine
