/*
 * Finds pictures drawn ahead of time by the hash of their SVG's bytes and fits them to the scale
 * asked for. SetFolder names the folder and drops the index; the next SizeOf or Draw reads the
 * list into g_index, sorted by scale. SizeOf answers from the index alone, while Draw also reads
 * the chosen PNG and passes it through Resample when its pixel size differs. The folder and index
 * are shared by all callers, so SetFolder has to come before the first lookup.
 */
#include "engine/backend/web/BakedArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

struct Baked {
    // The scale in thousandths, so 1.5 is 1500 and scales compare as whole numbers.
    int scaleMilli = 0;
    // The picture's path without ".png".
    std::string stem;
    // The SVG's own size in SVG pixels.
    float width = 0.0f;
    float height = 0.0f;
};

std::string g_folder;
// Hash -> its baked pictures by scale, read from the list once.
std::map<std::uint64_t, std::vector<Baked>> g_index;
bool g_indexed = false;

// An SVG's own side beyond this is no picture of the game's: the line is refused, not drawn.
constexpr float kMaxSide = 8192.0f;

// The comparisons also refuse NaN and infinity, which strtof accepts as text.
bool SaneSide(float side) {
    return side > 0.0f && side <= kMaxSide;
}

// One line of the list: "<16 hex digits>_<scale> <width> <height>"; false for anything else.
bool ParseLine(const std::string& line, std::uint64_t& hash, Baked& baked) {
    // 18 characters are the 16 digits, the underscore and at least one digit of the scale.
    if (line.size() < 18 || line[16] != '_' ||
        !std::all_of(line.begin(), line.begin() + 16,
                     [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return false;
    hash = std::strtoull(line.substr(0, 16).c_str(), nullptr, 16);
    char* end = nullptr;
    const char* p = line.c_str() + 17;
    const long scale = std::strtol(p, &end, 10);
    // The scale must end at a space, and a number too large for long is refused by the upper
    // limit.
    if (end == p || *end != ' ' || scale <= 0 || scale > 1000000) return false;
    const std::string stem = line.substr(0, std::size_t(end - line.c_str()));
    p = end;
    baked.width = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
    baked.height = std::strtof(p, &end);
    if (end == p || !SaneSide(baked.width) || !SaneSide(baked.height)) return false;
    baked.scaleMilli = int(scale);
    // The folder becomes part of the stored path, so the index is only good for the folder it was
    // read with.
    baked.stem = (std::filesystem::path(g_folder) / stem).string();
    return true;
}

const std::vector<Baked>* BakedOf(const std::vector<unsigned char>& svg) {
    if (!g_indexed) {
        // Set before reading, so a missing list is not tried again until SetFolder resets it.
        g_indexed = true;
        std::ifstream list(std::filesystem::path(g_folder) / BakedArt::kSizesFile);
        std::string line;
        for (int number = 1; std::getline(list, line); ++number) {
            std::uint64_t hash = 0;
            Baked baked;
            if (ParseLine(line, hash, baked))
                g_index[hash].push_back(std::move(baked));
            else
                log::Error("baked art: line {} of {} is not a picture's size", number,
                           BakedArt::kSizesFile);
        }
        // Draw relies on this rising order to find the smallest picture that is large enough.
        for (auto& [hash, pictures] : g_index)
            std::sort(pictures.begin(), pictures.end(),
                      [](const Baked& a, const Baked& b) { return a.scaleMilli < b.scaleMilli; });
    }
    // The pointer returned leads into g_index and holds only until SetFolder clears it.
    const auto found = g_index.find(SpriteLibrary::CacheHash(svg));
    return found == g_index.end() ? nullptr : &found->second;
}

}  // namespace

void BakedArt::SetFolder(const std::string& folder) {
    g_folder = folder;
    g_index.clear();
    g_indexed = false;
}

bool BakedArt::SizeOf(const std::vector<unsigned char>& svg, float& width, float& height) {
    const std::vector<Baked>* baked = BakedOf(svg);
    if (!baked || baked->empty()) return false;
    width = baked->front().width;
    height = baked->front().height;
    return true;
}

bool BakedArt::Draw(const std::vector<unsigned char>& svg, float scale, Image& out) {
    const std::vector<Baked>* baked = BakedOf(svg);
    // Written as a negation so that a NaN scale is refused too.
    if (!baked || baked->empty() || !(scale > 0.0f)) return false;
    const int wanted = int(std::lround(scale * 1000.0f));
    // The largest is the fallback. With 1000 and 2000 baked, a wanted 1500 picks 2000, and so does
    // 3000.
    const Baked* pick = &baked->back();
    for (const Baked& b : *baked) {
        if (b.scaleMilli >= wanted) {
            pick = &b;
            break;
        }
    }
    Image source;
    if (!PngFile::Read(pick->stem + ".png", source)) return false;
    // The 0.01 keeps a rounding error from adding a pixel: 30.001 gives 30, while 30.4 still gives
    // 31.
    const int pw = std::max(1, int(std::ceil(pick->width * scale - 0.01f)));
    const int ph = std::max(1, int(std::ceil(pick->height * scale - 0.01f)));
    out = source.width == pw && source.height == ph ? std::move(source) : Resample(source, pw, ph);
    return true;
}

Image BakedArt::Resample(const Image& source, int width, int height) {
    Image out;
    out.width = width;
    out.height = height;
    // Pixels start transparent black, which is also the result for an empty source.
    out.rgba.assign(std::size_t(width) * height * 4, 0);
    if (source.width <= 0 || source.height <= 0) return out;
    const double sx = double(source.width) / width, sy = double(source.height) / height;
    // Each output pixel averages the source area it covers (at least one source pixel wide, so
    // growing reads as a bilinear blend of the nearest four).
    const double fx = std::max(1.0, sx), fy = std::max(1.0, sy);
    for (int y = 0; y < height; ++y) {
        // The window is centred on the output pixel's centre in source units. Shrinking 4 pixels
        // to 2, pixel 0 covers source 0 to 2; growing 2 to 4, pixel 1 covers 0.25 to 1.25, so it
        // takes 0.75 of source pixel 0 and 0.25 of pixel 1.
        const double cy = (y + 0.5) * sy;
        const int y0 = std::max(0, int(std::floor(cy - fy / 2)));
        const int y1 = std::min(source.height - 1, int(std::ceil(cy + fy / 2)) - 1);
        for (int x = 0; x < width; ++x) {
            const double cx = (x + 0.5) * sx;
            const int x0 = std::max(0, int(std::floor(cx - fx / 2)));
            const int x1 = std::min(source.width - 1, int(std::ceil(cx + fx / 2)) - 1);
            double r = 0, g = 0, b = 0, a = 0, weight = 0;
            for (int yy = y0; yy <= std::max(y0, y1); ++yy) {
                const double wy = std::max(
                    0.0, std::min(yy + 1.0, cy + fy / 2) - std::max(double(yy), cy - fy / 2));
                for (int xx = x0; xx <= std::max(x0, x1); ++xx) {
                    const double wx = std::max(
                        0.0, std::min(xx + 1.0, cx + fx / 2) - std::max(double(xx), cx - fx / 2));
                    const double wgt = wx * wy;
                    const std::uint8_t* p = &source.rgba[(std::size_t(yy) * source.width + xx) * 4];
                    // Colour counts by its alpha: opaque red beside an equal share of transparent
                    // black stays red 255, with alpha 128.
                    const double pa = p[3] * wgt;
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                    weight += wgt;
                }
            }
            std::uint8_t* o = &out.rgba[(std::size_t(y) * width + x) * 4];
            // With no alpha there is no colour to divide out, and the zeros stay.
            if (a > 0) {
                o[0] = std::uint8_t(std::lround(std::min(255.0, r / a)));
                o[1] = std::uint8_t(std::lround(std::min(255.0, g / a)));
                o[2] = std::uint8_t(std::lround(std::min(255.0, b / a)));
            }
            // Dividing by the weight gathered makes up for the part of a window that falls outside
            // the source at its edges.
            o[3] = weight > 0 ? std::uint8_t(std::lround(std::min(255.0, a / weight))) : 0;
        }
    }
    return out;
}

}  // namespace engine
