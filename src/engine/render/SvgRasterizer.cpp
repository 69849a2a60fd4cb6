/*
 * Parses SVG bytes with librsvg, finds the document's size and draws it through cairo into
 * straight-alpha RGBA pixels. Both public methods go through Open and SizeOf, so they agree on the
 * size of a document. Each call parses afresh and releases its handle before returning; no state
 * is kept between calls.
 */
#include "engine/render/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/util/Log.h"

namespace engine {

namespace {

// On success the caller owns the handle and must release it with g_object_unref. On failure the
// message is copied out before the GError that holds it is freed.
RsvgHandle* Open(const std::vector<unsigned char>& svg, std::string* error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(svg.data(), svg.size(), &gerror);
    if (!handle) {
        if (error) *error = gerror ? gerror->message : "not an SVG document";
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    // Must come before any size query or drawing, since physical units are converted with it: at
    // 96 dpi a width of 1in is 96 pixels.
    rsvg_handle_set_dpi(handle, 96.0);
    return handle;
}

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

// Cairo keeps premultiplied ARGB in native words; images here are straight RGBA bytes.
void FromCairo(cairo_surface_t* surface, Image& out) {
    // Finishes pending drawing so that the memory read below holds the final pixels.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    out.width = w;
    out.height = h;
    // Zero filled, so the fully transparent pixels skipped in the loop come out as 0, 0, 0, 0.
    out.rgba.assign(std::size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the stride, which may be wider than w * 4 bytes, while the output is
        // tightly packed.
        const std::uint32_t* row =
            reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        std::uint8_t* o = &out.rgba[std::size_t(y) * w * 4];
        for (int x = 0; x < w; ++x, o += 4) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            // Also keeps the divisions below from dividing by zero.
            if (a == 0) continue;
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Undoes the premultiplication, with a / 2 added to round to nearest: red 64 at alpha
            // 128 gives (16320 + 64) / 128 = 128. The clamp keeps a channel larger than its alpha
            // from wrapping round in a byte.
            o[0] = std::uint8_t(std::min(255u, (r * 255 + a / 2) / a));
            o[1] = std::uint8_t(std::min(255u, (g * 255 + a / 2) / a));
            o[2] = std::uint8_t(std::min(255u, (b * 255 + a / 2) / a));
            o[3] = std::uint8_t(a);
        }
    }
}

}  // namespace

bool SvgRasterizer::IntrinsicSize(const std::vector<unsigned char>& svg, float& width,
                                  float& height, std::string* error) {
    RsvgHandle* handle = Open(svg, error);
    if (!handle) return false;
    double w = 0, h = 0;
    bool ok = SizeOf(handle, w, h);
    if (!ok && error) *error = "the document has no width, height or view box";
    g_object_unref(handle);
    width = float(w);
    height = float(h);
    return ok;
}

bool SvgRasterizer::Rasterize(const std::vector<unsigned char>& svg, float scale, Image& out,
                              std::string* error) {
    // Written as a negated comparison so that NaN is rejected too; the second test catches
    // infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        if (error) *error = "scale must be positive";
        return false;
    }
    RsvgHandle* handle = Open(svg, error);
    if (!handle) return false;
    double w = 0, h = 0;
    if (!SizeOf(handle, w, h)) {
        if (error) *error = "the document has no width, height or view box";
        g_object_unref(handle);
        return false;
    }
    // Rounds up so that a partial pixel is kept, but forgives a hundredth for float error: 100 at
    // scale 1.1f is slightly over 110 and must give 110, not 111, while 10.5 gives 11.
    const int pw = std::max(1, int(std::ceil(w * scale - 0.01)));
    const int ph = std::max(1, int(std::ceil(h * scale - 0.01)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    // The viewport keeps the unrounded size, so the drawing is not stretched to the whole-pixel
    // surface; at 10.5 wide the last column is only half covered.
    RsvgRectangle viewport{0.0, 0.0, w * scale, h * scale};
    GError* gerror = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok) {
        if (error) *error = gerror ? gerror->message : "rendering failed";
        if (gerror) g_error_free(gerror);
    } else {
        // Copies the pixels out while the surface still exists; when rendering fails, out is left
        // as it was.
        FromCairo(surface, out);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

}  // namespace engine
