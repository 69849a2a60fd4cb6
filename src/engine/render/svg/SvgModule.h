#pragma once

// The one entry point of the SVG rasterizer module (libquill_svg.so), loaded with dlopen the first
// time a picture has to be drawn from its SVG: librsvg and cairo bring some forty libraries with
// them, and a start that finds every picture in the sprite caches never needs one of them. Plain C
// types only, so the module and the engine share no C++ runtime objects across the boundary.

#include <stddef.h>

extern "C" {

// Asked by the module for the straight-alpha RGBA buffer of a width x height picture; the buffer
// belongs to the caller. Null stops the render (reported as a failure).
typedef unsigned char* (*QuillSvgPixels)(void* user, int width, int height);

// Reads the SVG document `svg` (`size` bytes) and writes its own size in SVG pixels to `width` and
// `height`. With `scale` > 0 it also renders the whole document at `scale` output pixels per SVG
// pixel into the buffer `pixels` hands out (at least 1 x 1). Returns 1 on success; 0 with a
// message (cut to `errorSize` bytes, always terminated) when the document does not parse, has no
// size or does not render.
typedef int (*QuillSvgRenderFunction)(const unsigned char* svg, size_t size, double scale,
                                      double* width, double* height, QuillSvgPixels pixels,
                                      void* user, char* error, size_t errorSize);

}  // extern "C"

// The exported name of the entry point; a new meaning of its arguments gets a new name.
#define QUILL_SVG_RENDER_SYMBOL "quill_svg_render_v1"
