#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// Resamples part of an ARGB8888 straight-alpha picture to a new size, multiplying by a tint
// (RGBA8) and mirroring as asked; box-filtered when shrinking, bilinear when growing, on
// premultiplied colour. A pixel the filter leaves with no coverage is 0.
std::vector<std::uint32_t> ResampleArgb(const std::uint32_t* pixels, int pitch,
                                        const PixelRect& source, int width, int height,
                                        std::uint32_t tint, bool flipX, bool flipY);

// Draws part of an ARGB8888 straight-alpha picture mapped onto a parallelogram (corners as in
// Quad, relative to a width x height picture's top-left), tinted, into a new picture.
std::vector<std::uint32_t> ResampleQuadArgb(const std::uint32_t* pixels, int pitch,
                                            const PixelRect& source, const Vec2 corners[4],
                                            int width, int height, std::uint32_t tint);

}  // namespace engine
