// The browser's SvgRasterizer and PngFile: SVGs are drawn from the pictures baked on the host
// (BakedArt), PNG files (screenshots, test pictures) are read and written with SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/backend/web/BakedArt.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/util/SideFile.h"

namespace engine {

// Hands SVG requests to BakedArt and parses nothing itself, so a picture BakedArt cannot supply
// fails with the same message from both methods. PNG files pass through SDL surfaces in RGBA32,
// matching the tightly packed rows of Image. Failure is a false return; only the SVG methods can
// also give a reason.
bool SvgRasterizer::IntrinsicSize(const std::vector<unsigned char>& svg, float& width,
                                  float& height, std::string* error) {
    if (BakedArt::SizeOf(svg, width, height)) return true;
    if (error) *error = "the picture was not baked into the web build";
    return false;
}

bool SvgRasterizer::Rasterize(const std::vector<unsigned char>& svg, float scale, Image& out,
                              std::string* error) {
    // Negating the comparison also refuses NaN, for which every ordering test is false; isfinite
    // then refuses infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        if (error) *error = "scale must be positive";
        return false;
    }
    if (BakedArt::Draw(svg, scale, out)) return true;
    if (error) *error = "the picture was not baked into the web build";
    return false;
}

bool PngFile::Read(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // The file may decode to a palette or 24-bit surface; the copy below relies on four bytes per
    // pixel in R, G, B, A order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(std::size_t(rgba->w) * rgba->h * 4);
    // Rows are copied singly because pitch, the surface's row length in bytes, may exceed width *
    // 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool PngFile::Write(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * image.height * 4)
        return false;
    // The surface borrows the image's pixels without copying, so freeing it leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Through a temporary file, so a reader never sees half a picture.
    const std::string temporary = SideFileFor(path);
    bool ok = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, path, ec);
    // Settled before the cleanup, which overwrites ec.
    const bool moved = ok && !ec;
    if (!moved) std::filesystem::remove(temporary, ec);
    return moved;
}

}  // namespace engine
