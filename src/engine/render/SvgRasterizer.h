#pragma once

#include <string>
#include <vector>

#include "engine/render/PngFile.h"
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

}  // namespace engine
