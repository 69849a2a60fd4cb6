// The browser's SvgRasterizer and PngFile: SVGs are drawn from the pictures baked on the host
// (BakedArt), PNG files are read with SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/backend/web/BakedArt.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

bool SvgRasterizer::IntrinsicSize(const std::vector<unsigned char>& svg, float& width,
                                  float& height, std::string* error) {
    if (BakedArt::SizeOf(svg, width, height)) return true;
    if (error) *error = "the picture was not baked into the web build";
    return false;
}

bool SvgRasterizer::Rasterize(const std::vector<unsigned char>& svg, float scale, Image& out,
                              std::string* error) {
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(std::size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool PngFile::Write(const std::string&, const Image&) {
    // The sprite cache is the folder baked with the page: a picture resampled for this page's
    // size is made again next time rather than kept in memory that the page cannot keep.
    return false;
}

}  // namespace engine
