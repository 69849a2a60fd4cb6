#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace engine {

// Design notes: the device is the one door to the picture. Everything above it (world renderers,
// the UI, text) speaks in output pixels with the origin at the top left and y growing downwards;
// the device never knows about cameras, canvases or letterboxing.
//
// Texture pixels are RGBA8, straight (not premultiplied) alpha, rows top to bottom, bytes in the
// order R, G, B, A. Drawing blends with the usual "source over" on straight alpha; a tint
// multiplies each channel (alpha included) of the texture.

// A texture made by a device; 0 is "no texture". The device that made it owns it until
// DestroyTexture; an id means nothing on another device.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// An integer rectangle in pixels (top-left origin).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
};

// A picture in memory: width x height RGBA8 pixels, straight alpha, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
               (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    }
};

// Pixels shared between the owner of a picture and the textures made from it: width x height
// words 0xAARRGGBB (straight alpha), rows top to bottom. A device that draws from memory keeps a
// reference to them instead of a copy of its own; the owner may change them and says which rows
// (RenderDevice::SharedPixelsChanged).
struct SharedPixels {
    int width = 0;
    int height = 0;
    std::shared_ptr<std::uint32_t[]> words;

    // The pixel at (x, y) as 0xRRGGBBAA (as Image::At); 0 outside the picture.
    std::uint32_t At(int x, int y) const {
        if (!words || x < 0 || y < 0 || x >= width || y >= height) return 0;
        const std::uint32_t argb = words[static_cast<std::size_t>(y) * width + x];
        return (argb << 8) | (argb >> 24);
    }
};

// RGBA bytes to 0xAARRGGBB words.
void RgbaToArgb(const std::uint8_t* rgba, std::uint32_t* argb, int count);
// 0xAARRGGBB words to RGBA bytes.
void ArgbToRgba(const std::uint32_t* argb, std::uint8_t* rgba, int count);

// Four corners in output pixels, in the order the source rectangle's top-left, top-right,
// bottom-right and bottom-left corners are mapped to (any convex quad: rotation, skew, mirror).
struct Quad {
    Vec2 corners[4];
};

// One vertex of free-form geometry: position in output pixels, texture coordinate normalised to
// [0, 1] over the whole texture, and a colour that multiplies the texture (or is the colour when
// there is no texture).
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// The abstract drawing surface a backend provides (a window's renderer or an offscreen software
// surface). One frame: Clear, draws, then Present (a window shows it; offscreen keeps it for
// ReadPixels). All calls come from the main thread.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // A number unique to this device object for the whole run, so caches of textures can tell
    // that the device they uploaded to was replaced (a new device may reuse the old address).
    std::uint64_t Serial() const { return m_serial; }

    // Size of the output in pixels; changes when the window is resized.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Makes a texture from width x height RGBA8 pixels (straight alpha; nullptr makes it fully
    // transparent). Returns kNoTexture on failure (logged). The caller owns the id and frees it
    // with DestroyTexture.
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    // Makes a texture over shared pixels (see SharedPixels): this default copies them through
    // CreateTexture; a device drawing from memory keeps the reference instead.
    virtual TextureId CreateSharedTexture(const SharedPixels& pixels);
    // The owner of a texture's shared pixels changed an area of them: the texture shows it from
    // the next draw on. This default copies the area through UpdateTexture.
    virtual void SharedPixelsChanged(TextureId texture, const SharedPixels& pixels,
                                     const PixelRect& area);
    // Overwrites part of a texture with RGBA8 pixels; pitch is the byte length of one row.
    virtual void UpdateTexture(TextureId texture, const PixelRect& area, const std::uint8_t* rgba,
                               int pitch) = 0;
    // Frees a texture; unknown ids and kNoTexture are ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    // Width and height in pixels of a texture, {0, 0} for an unknown id.
    virtual PixelRect TextureSize(TextureId texture) const = 0;

    // Fills the whole output (ignoring the clip) with a colour; starts a frame.
    virtual void Clear(Color color) = 0;
    // Draws part of a texture (source in texture pixels) into an axis-aligned destination rect
    // (output pixels), turned by angleDegrees clockwise on screen around the destination's
    // centre, optionally mirrored, tinted.
    virtual void DrawTexture(TextureId texture, const Rect& source, const Rect& destination,
                             Color tint, float angleDegrees = 0.0f, bool flipX = false,
                             bool flipY = false) = 0;
    // Draws part of a texture mapped onto a general quad (see Quad), tinted.
    virtual void DrawQuad(TextureId texture, const Rect& source, const Quad& destination,
                          Color tint) = 0;
    // Draws indexed triangles (three indices a triangle) with an optional texture (kNoTexture
    // for plain colour); used by trails and particles.
    virtual void DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // Fills an axis-aligned rectangle (output pixels) with a blended colour.
    virtual void FillRect(const Rect& area, Color color) = 0;

    // Restricts drawing to a rectangle intersected with the current clip; pushes onto a stack.
    virtual void PushClip(const PixelRect& area) = 0;
    // Returns to the clip before the last PushClip; extra pops are ignored.
    virtual void PopClip() = 0;
    // The clip rectangle in force (the whole output when the stack is empty).
    virtual PixelRect CurrentClip() const = 0;

    // Ends the frame: a window shows it, an offscreen surface keeps it.
    virtual void Present() = 0;
    // Reads back the frame drawn so far (call before Present on a window, any time offscreen).
    virtual Image ReadPixels() = 0;
    // Writes an image as a PNG file; false (logged) when it cannot be written.
    virtual bool SavePng(const Image& image, const std::string& path) = 0;

  protected:
    RenderDevice() : m_serial(NextSerial()) {}

  private:
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
    std::uint64_t m_serial;
};

}  // namespace engine
