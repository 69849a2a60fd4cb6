/*
 * Serves pictures of SVGs from a folder of ready-made PNG files, found by a hash of the SVG bytes.
 * SizeOf and Draw both go through BakedOf, which lists the folder into g_index on the first
 * lookup; Draw then chooses a picture, reads it and has Resample fit it when the size differs. The
 * folder and index are shared by all calls: SetFolder comes before the lookups, and calling it
 * again discards the index so that the next lookup rescans.
 */
#include "engine/backend/web/BakedArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

namespace {

// One picture: its scale in thousandths (1500 is 1.5) and its path without extension, from which
// both the .png and .size names are formed.
struct Baked {
    int scaleMilli = 0;
    std::string stem;
};

std::string g_folder;
// Hash -> its baked pictures by scale, read from the folder once.
std::map<std::uint64_t, std::vector<Baked>> g_index;
bool g_indexed = false;

// The returned list lives in g_index, so the pointer is good only until SetFolder clears it. Null
// when the hash has no picture.
const std::vector<Baked>* BakedOf(const std::vector<unsigned char>& svg) {
    if (!g_indexed) {
        // Set before the scan, so a folder that cannot be listed is not tried again until
        // SetFolder.
        g_indexed = true;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(g_folder, ec)) {
            const std::string name = entry.path().filename().string();
            // The length test comes before name[16], so short names are skipped without being
            // indexed past their end.
            if (entry.path().extension() != ".png" || name.size() < 20 || name[16] != '_') continue;
            Baked baked;
            // atoi stops at the dot, so "_1500.png" gives 1500; text that is no number gives 0 and
            // is dropped below.
            baked.scaleMilli = std::atoi(name.c_str() + 17);
            baked.stem = (entry.path().parent_path() / entry.path().stem()).string();
            const std::uint64_t hash = std::strtoull(name.substr(0, 16).c_str(), nullptr, 16);
            if (baked.scaleMilli > 0) g_index[hash].push_back(baked);
        }
        // Draw relies on this ascending order, both for its first match and for back() being the
        // largest.
        for (auto& [hash, list] : g_index)
            std::sort(list.begin(), list.end(),
                      [](const Baked& a, const Baked& b) { return a.scaleMilli < b.scaleMilli; });
    }
    const auto found = g_index.find(SpriteLibrary::CacheHash(svg));
    return found == g_index.end() ? nullptr : &found->second;
}

// False for a missing or unreadable file or a size that is not positive; the outputs may have been
// changed even then.
bool ReadSize(const std::string& stem, float& width, float& height) {
    std::ifstream size(stem + ".size");
    return size >> width >> height && width > 0 && height > 0;
}

}  // namespace

void BakedArt::SetFolder(const std::string& folder) {
    g_folder = folder;
    g_index.clear();
    g_indexed = false;
}

bool BakedArt::SizeOf(const std::vector<unsigned char>& svg, float& width, float& height) {
    const std::vector<Baked>* baked = BakedOf(svg);
    return baked && !baked->empty() && ReadSize(baked->front().stem, width, height);
}

bool BakedArt::Draw(const std::vector<unsigned char>& svg, float scale, Image& out) {
    const std::vector<Baked>* baked = BakedOf(svg);
    // Written as a negated comparison so that a NaN scale is refused too.
    if (!baked || baked->empty() || !(scale > 0.0f)) return false;
    const int wanted = int(std::lround(scale * 1000.0f));
    // With 1000 and 2000 baked, a wanted 1500 takes 2000, and 2500 finds no match and keeps this
    // largest one.
    const Baked* pick = &baked->back();
    for (const Baked& b : *baked) {
        if (b.scaleMilli >= wanted) {
            pick = &b;
            break;
        }
    }
    float w = 0, h = 0;
    Image source;
    if (!ReadSize(pick->stem, w, h) || !PngFile::Read(pick->stem + ".png", source)) return false;
    // The 0.01 absorbs float noise before rounding up: 100.004 stays 100 pixels, while 100.3
    // becomes 101.
    const int pw = std::max(1, int(std::ceil(w * scale - 0.01f)));
    const int ph = std::max(1, int(std::ceil(h * scale - 0.01f)));
    out = source.width == pw && source.height == ph ? std::move(source) : Resample(source, pw, ph);
    return true;
}

Image BakedArt::Resample(const Image& source, int width, int height) {
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.assign(std::size_t(width) * height * 4, 0);
    if (source.width <= 0 || source.height <= 0) return out;
    const double sx = double(source.width) / width, sy = double(source.height) / height;
    // Each output pixel averages the source area it covers (at least one source pixel wide, so
    // growing reads as a bilinear blend of the nearest four).
    const double fx = std::max(1.0, sx), fy = std::max(1.0, sy);
    for (int y = 0; y < height; ++y) {
        // The output pixel's centre in source coordinates. Growing 2 pixels to 4, output 1 is
        // centred at 0.75 and its window runs from 0.25 to 1.25, weighting the two source pixels
        // 0.75 and 0.25.
        const double cy = (y + 0.5) * sy;
        const int y0 = std::max(0, int(std::floor(cy - fy / 2)));
        const int y1 = std::min(source.height - 1, int(std::ceil(cy + fy / 2)) - 1);
        for (int x = 0; x < width; ++x) {
            const double cx = (x + 0.5) * sx;
            const int x0 = std::max(0, int(std::floor(cx - fx / 2)));
            const int x1 = std::min(source.width - 1, int(std::ceil(cx + fx / 2)) - 1);
            double r = 0, g = 0, b = 0, a = 0, weight = 0;
            for (int yy = y0; yy <= std::max(y0, y1); ++yy) {
                // The length of this source row that lies inside the window, so partly covered
                // rows count in proportion.
                const double wy = std::max(
                    0.0, std::min(yy + 1.0, cy + fy / 2) - std::max(double(yy), cy - fy / 2));
                for (int xx = x0; xx <= std::max(x0, x1); ++xx) {
                    const double wx = std::max(
                        0.0, std::min(xx + 1.0, cx + fx / 2) - std::max(double(xx), cx - fx / 2));
                    const double wgt = wx * wy;
                    const std::uint8_t* p = &source.rgba[(std::size_t(yy) * source.width + xx) * 4];
                    const double pa = p[3] * wgt;
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                    weight += wgt;
                }
            }
            std::uint8_t* o = &out.rgba[(std::size_t(y) * width + x) * 4];
            // Colour is divided by the summed alpha, but alpha by the summed area. An opaque red
            // and a transparent pixel of equal weight give full red at alpha 128. With no alpha at
            // all the colour stays zero.
            if (a > 0) {
                o[0] = std::uint8_t(std::lround(std::min(255.0, r / a)));
                o[1] = std::uint8_t(std::lround(std::min(255.0, g / a)));
                o[2] = std::uint8_t(std::lround(std::min(255.0, b / a)));
            }
            // Windows cut off at the picture's edge cover less area, and dividing by the actual
            // weight keeps the border from fading.
            o[3] = weight > 0 ? std::uint8_t(std::lround(std::min(255.0, a / weight))) : 0;
        }
    }
    return out;
}

}  // namespace engine
