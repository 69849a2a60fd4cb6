#pragma once

#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Turns SVG documents into pixels. The drawing itself lives in a module of its own
// (engine/render/svg, built as libquill_svg.so on top of librsvg and cairo), loaded on the first
// call: a start that finds every picture in the sprite caches never loads librsvg's libraries.
// When the module cannot be loaded every call fails with the reason (logged once), and callers
// fall back as they do for any picture that cannot be drawn.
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

    // Where the module is looked for, in order: the file $QUILL_SVG_MODULE names (then only
    // there), the folder of the running program, and the folder the build wrote it to.
    static std::vector<std::string> ModuleCandidates();
    // Whether the module is loaded, loading it on the first call (later calls answer from that
    // one attempt); false with the reason in `error` when no candidate loads.
    static bool ModuleLoaded(std::string* error = nullptr);
};

}  // namespace engine
