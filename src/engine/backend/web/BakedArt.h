#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// The sprites rasterized when the web build was made. The browser has no SVG renderer, so the
// host drew every SVG of the game at the scales the web build shows (tools/web/bake_art) into
// a folder named like the sprite library's PNG cache:
//   <FNV-1a hash of the SVG bytes, 16 hex digits>_<scale x 1000>.png   the pixels
//   sizes.txt   one line per picture: its stem (the name without ".png"), then the SVG's own
//               width and height in SVG pixels, separated by spaces
// One list instead of a file per picture: every file of the page is made at its start.
// The sprite library reads an exact scale from there as a cache hit; for any other scale (a
// page of another size) the nearest baked picture is resampled here.
class BakedArt {
  public:
    // The list's name in the folder.
    static constexpr const char* kSizesFile = "sizes.txt";

    // The folder of the baked pictures (the sprite library's cache folder on the web).
    static void SetFolder(const std::string& folder);
    // The SVG's own size, from the list of baked pictures; false when none was baked.
    static bool SizeOf(const std::vector<unsigned char>& svg, float& width, float& height);
    // The SVG at a scale: the smallest baked picture at least that large (else the largest),
    // resampled to ceil(size x scale). False when none was baked.
    static bool Draw(const std::vector<unsigned char>& svg, float scale, Image& out);
    // Resamples straight-alpha RGBA with a box filter when shrinking and bilinear when growing,
    // weighting colour by alpha so transparent edges do not darken.
    static Image Resample(const Image& source, int width, int height);
};

}  // namespace engine
