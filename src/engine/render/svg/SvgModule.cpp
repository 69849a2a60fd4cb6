// The SVG rasterizer module: librsvg renders into a cairo surface, converted to straight RGBA.
// Built as its own shared object so only a start that really draws an SVG loads librsvg's tree.

#include "engine/render/svg/SvgModule.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Passing the text through "%s" keeps percent signs in a library message from being read as format
// directives. A null buffer or zero size drops the message.
void Fail(char* error, size_t errorSize, const char* message) {
    if (error && errorSize > 0) std::snprintf(error, errorSize, "%s", message);
}

// The caller owns the returned handle and must unref it; on failure the GError is freed here once
// its text has been copied.
RsvgHandle* Open(const unsigned char* svg, size_t size, char* error, size_t errorSize) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(svg, size, &gerror);
    if (!handle) {
        Fail(error, errorSize, gerror ? gerror->message : "not an SVG document");
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    // Fixes how physical units become pixels, so a width of 1in measures 96. It has to precede
    // SizeOf, which reads pixel sizes.
    rsvg_handle_set_dpi(handle, 96.0);
    return handle;
}

// The first query fails when the size can't be resolved to pixels by itself, as with percentages;
// the view box is then the fallback.
bool SizeOf(RsvgHandle* handle, double& width, double& height) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 &&
        height > 0) {
        return true;
    }
    // Only a view box: its size is the document's size in SVG pixels.
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                         &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        width = viewBox.width;
        height = viewBox.height;
        return true;
    }
    return false;
}

// Cairo keeps premultiplied ARGB in native words; the engine's images are straight RGBA bytes.
void FromCairo(cairo_surface_t* surface, unsigned char* out) {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Clearing first lets the loop skip fully transparent pixels, which also avoids dividing by
    // zero alpha.
    std::fill(out, out + std::size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        // Source rows are stride bytes apart and may carry padding; output rows are packed at w *
        // 4.
        const std::uint32_t* row =
            reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        std::uint8_t* o = out + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x, o += 4) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            if (a == 0) continue;
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Undoes the premultiply, with a / 2 rounding to nearest: r = 64 at a = 128 gives
            // 16384 / 128 = 128. The cap holds a colour larger than its alpha to 255.
            o[0] = std::uint8_t(std::min(255u, (r * 255 + a / 2) / a));
            o[1] = std::uint8_t(std::min(255u, (g * 255 + a / 2) / a));
            o[2] = std::uint8_t(std::min(255u, (b * 255 + a / 2) / a));
            o[3] = std::uint8_t(a);
        }
    }
}

bool Render(RsvgHandle* handle, double w, double h, double scale, QuillSvgPixels pixels, void* user,
            char* error, size_t errorSize) {
    // The 0.01 slack absorbs floating-point excess: 100.004 stays 100 pixels, while 100.5 becomes
    // 101. Tiny sizes still get one pixel.
    const int pw = std::max(1, int(std::ceil(w * scale - 0.01)));
    const int ph = std::max(1, int(std::ceil(h * scale - 0.01)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    // Keeps the unrounded size, so rounding up the surface doesn't stretch the drawing.
    RsvgRectangle viewport{0.0, 0.0, w * scale, h * scale};
    GError* gerror = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    // The caller's buffer is requested only after drawing succeeds, so a failed render never calls
    // pixels.
    if (!ok) {
        Fail(error, errorSize, gerror ? gerror->message : "rendering failed");
        if (gerror) g_error_free(gerror);
    } else if (unsigned char* out = pixels ? pixels(user, pw, ph) : nullptr) {
        FromCairo(surface, out);
    } else {
        Fail(error, errorSize, "no room for the picture");
        ok = false;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int quill_svg_render_v1(
    const unsigned char* svg, size_t size, double scale, double* width, double* height,
    QuillSvgPixels pixels, void* user, char* error, size_t errorSize) {
    RsvgHandle* handle = Open(svg, size, error, errorSize);
    if (!handle) return 0;
    double w = 0, h = 0;
    bool ok = SizeOf(handle, w, h);
    if (!ok) Fail(error, errorSize, "the document has no width, height or view box");
    // Set before rendering, so the size is reported even if drawing then fails.
    if (width) *width = w;
    if (height) *height = h;
    // A scale of zero or below makes this a size query: it succeeds without calling pixels.
    if (ok && scale > 0.0) ok = Render(handle, w, h, scale, pixels, user, error, errorSize);
    g_object_unref(handle);
    return ok ? 1 : 0;
}

// The loader casts the symbol to this type: a change of the signature fails to compile here.
[[maybe_unused]] static const QuillSvgRenderFunction kEntryPointHasItsType = quill_svg_render_v1;
