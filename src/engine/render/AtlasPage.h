#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// Pixels owned elsewhere: width x height RGBA8, straight alpha, rows top to bottom.
struct PixelView {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;
};

// One texture of packed sprites. The pixels are kept in memory in the layout textures are drawn
// from (SharedPixels): a device that draws from memory shares them instead of holding a copy,
// the page can be uploaded again to a new device and extended after upload (only the changed
// rows are sent). Packing is by shelves: sprites arrive in load order, so nothing better is known
// in advance.
class AtlasPage {
  public:
    static constexpr int kPadding = 2;  // pixels between neighbours, filled by edge extrusion

    // An empty page, transparent (the memory of rows no sprite reaches is never touched).
    AtlasPage(int width, int height);
    // A page holding one picture alone, exactly its size with the padding: for a picture too
    // large to share a page. Written once, row by row, without clearing the page first.
    explicit AtlasPage(const PixelView& image);
    // A page over a padded picture made elsewhere (as the page above would hold it, say a
    // mapped cache file): drawn from as it is, never copied, never written.
    explicit AtlasPage(SharedPixels padded);
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    // Copies an image onto the page; false when there is no room. `placed` gets its rectangle.
    // The edge pixels are repeated into the padding, so filtering at the border of a stretched
    // or tiled sprite never picks up a neighbour.
    bool Insert(const PixelView& image, PixelRect& placed);
    bool Insert(const Image& image, PixelRect& placed) {
        return Insert(PixelView{image.width, image.height, image.rgba.data()}, placed);
    }
    // Copies a padded picture (laid out as a page holding it alone) onto the page as it is.
    bool InsertPadded(const SharedPixels& padded, PixelRect& placed);
    int Width() const { return m_pixels.width; }
    int Height() const { return m_pixels.height; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the page.
    std::uint32_t At(int x, int y) const { return m_pixels.At(x, y); }
    // A copy of the whole page as an image (for inspection; drawing uses the texture).
    Image Pixels() const;
    // The page's pixels as textures share them.
    const SharedPixels& Shared() const { return m_pixels; }

    // The page's texture on a device: created on first use or when the device changed,
    // refreshed when sprites were added since. The page owns it.
    TextureId Texture(RenderDevice& device);
    // Frees the texture on the device it was made on (when that is this device).
    void Release(RenderDevice& device);

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    // Finds room for w x h pixels (padding included) on a shelf; false when the page is full.
    bool Reserve(int w, int h, int& x0, int& y0);
    // Writes one row of an image with its edge pixels repeated into the padding beside it.
    void PutPaddedRow(int pageX, int pageY, const std::uint8_t* row, int width);

    SharedPixels m_pixels;
    std::vector<Shelf> m_shelves;
    int m_nextShelfY = 0;
    int m_dirtyTop = 0;  // rows [m_dirtyTop, m_dirtyBottom) changed since the upload
    int m_dirtyBottom = 0;
    TextureId m_texture = kNoTexture;
    std::uint64_t m_deviceSerial = 0;
};

}  // namespace engine
