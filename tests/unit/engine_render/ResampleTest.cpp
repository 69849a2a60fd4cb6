// The rectangle resampler filters in fixed point; each case compares it with the filter worked
// out tap by tap in double precision: within one step per channel wherever a pixel shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/video/Resample.h"

namespace {

using engine::PixelRect;
using engine::ResampleArgb;

// A page of pixels with the picture at `area` and a loud colour around it, so a filter that
// reads outside the source shows.
struct Page {
    // Size of the whole page, not of the picture in it; width is also the row stride. The words
    // run row by row, each with alpha in the top byte, then red, green and blue.
    int width, height;
    std::vector<std::uint32_t> words;
};

// How MakePage chooses alpha; the colour bytes are random in every fill. Noise has any alpha,
// Opaque 255, FaintNoise 0 to 5, and AlphaEdges depends on the distance to the nearest edge.
enum class Fill { Noise, Opaque, AlphaEdges, FaintNoise };

// The area must lie inside the page, as the writes are not checked. The same arguments give the
// same page on every run of one build, so a failing case can be repeated.
Page MakePage(int w, int h, const PixelRect& area, Fill fill, unsigned seed) {
    Page page{w, h, std::vector<std::uint32_t>(std::size_t(w) * h, 0xFFFF00FFu)};
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> byte(0, 255);
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            std::uint32_t colour = (byte(random) << 16) | (byte(random) << 8) | byte(random);
            // Drawn even when the fill replaces it, so the random sequence, and with it the
            // colours, is the same for every fill with one seed.
            std::uint32_t alpha = byte(random);
            if (fill == Fill::Opaque) alpha = 255;
            if (fill == Fill::FaintNoise) alpha = alpha % 6;
            if (fill == Fill::AlphaEdges) {
                // A transparent frame, a soft ramp, then an opaque middle.
                const int edge = std::min(
                    {x - area.x, y - area.y, area.x + area.w - 1 - x, area.y + area.h - 1 - y});
                // By distance from the nearest edge: 0 and 1 give alpha 0; 2, 3, 4 and 5 give 80,
                // 120, 160 and 200; from 6 inward it is 255.
                alpha = edge < 2 ? 0 : edge < 6 ? std::uint32_t(edge * 40) : 255;
            }
            page.words[std::size_t(y) * w + x] = (alpha << 24) | colour;
        }
    }
    return page;
}

// The filter as a direct sampler computes it: for each output pixel, taps x taps bilinear
// samples of premultiplied colour (clamped inside the source) averaged, then unpremultiplied
// and tinted.
std::vector<std::uint32_t> Reference(const Page& page, const PixelRect& s, int width, int height,
                                     std::uint32_t tint, bool flipX, bool flipY) {
    std::vector<std::uint32_t> out(std::size_t(width) * height, 0);
    // Source pixels per output pixel, on each axis by itself. Shrinking 101 to 7 gives a step of
    // 14.43 and so 15 taps; growing 52 to 540 gives a step below 1 and a single tap.
    const double stepX = double(s.w) / width, stepY = double(s.h) / height;
    const int tapsX = std::max(1, int(std::ceil(stepX))),
              tapsY = std::max(1, int(std::ceil(stepY)));
    // Channel 0 is alpha in 0..1; channels 1 to 3 are red, green and blue in 0..255 times that
    // alpha. Coordinates count from the corner of the source rectangle, not of the page.
    auto premultiplied = [&](int x, int y, int c) {
        const std::uint32_t p = page.words[std::size_t(s.y + y) * page.width + s.x + x];
        const double a = double(p >> 24) / 255.0;
        return c == 0 ? a : double((p >> (24 - 8 * c)) & 0xFF) * a;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < tapsY; ++j) {
                // Taps sit at the middles of equal parts of the output pixel; the final 0.5 moves
                // from pixel edges to pixel centres. Shrinking 4 to 2, the first output pixel taps
                // positions 0 and 1, so it averages the first two source pixels. The clamp keeps
                // taps off the loud surround.
                const double sy = std::clamp((y + (j + 0.5) / tapsY) * stepY - 0.5, 0.0, s.h - 1.0);
                for (int i = 0; i < tapsX; ++i) {
                    const double sx =
                        std::clamp((x + (i + 0.5) / tapsX) * stepX - 0.5, 0.0, s.w - 1.0);
                    const int x0 = int(sx), y0 = int(sy);
                    // On the last column or row the neighbour would lie outside the source, so the
                    // pixel is paired with itself.
                    const int x1 = std::min(x0 + 1, s.w - 1), y1 = std::min(y0 + 1, s.h - 1);
                    const double fx = sx - x0, fy = sy - y0;
                    for (int c = 0; c < 4; ++c) {
                        sum[c] +=
                            (premultiplied(x0, y0, c) * (1 - fx) + premultiplied(x1, y0, c) * fx) *
                                (1 - fy) +
                            (premultiplied(x0, y1, c) * (1 - fx) + premultiplied(x1, y1, c) * fx) *
                                fy;
                    }
                }
            }
            // With no alpha at all there is no colour to recover, and the divisions below would be
            // by zero; the pixel keeps its initial 0.
            if (sum[0] <= 0) continue;
            auto byte = [](double v) {
                return std::uint32_t(std::clamp(std::lround(v), 0L, 255L));
            };
            // The tint holds red in its top byte and alpha in its lowest, unlike the pixels, where
            // alpha is on top.
            const double tr = (tint >> 24) / 255.0, tg = ((tint >> 16) & 0xFF) / 255.0,
                         tb = ((tint >> 8) & 0xFF) / 255.0, ta = (tint & 0xFF) / 255.0;
            // Only alpha needs the tap count; for colour it cancels in sum[c] / sum[0]. One opaque
            // red tap and one clear tap give alpha 128 and red still 255, not a darkened 127.
            const double alpha = sum[0] / (tapsX * tapsY);
            // Mirroring only moves the finished pixel: at width 45, column 0 lands in column 44.
            // The filter itself never sees the flip.
            const int ox = flipX ? width - 1 - x : x, oy = flipY ? height - 1 - y : y;
            out[std::size_t(oy) * width + ox] =
                (byte(alpha * ta * 255) << 24) | (byte(sum[1] / sum[0] * tr) << 16) |
                (byte(sum[2] / sum[0] * tg) << 8) | byte(sum[3] / sum[0] * tb);
        }
    }
    return out;
}

struct Case {
    std::string name;
    PixelRect source;  // inside a page 8 pixels larger each way
    int width, height;
    std::uint32_t tint;
    bool flipX, flipY;
    Fill fill;
};

TEST(ResampleTest, MatchesTheFilterSampledTapByTapWithinOneStep) {
    const Case cases[] = {
        {"sky stretched to the screen",
         {4, 4, 52, 93},
         540,
         960,
         0xFFFFFFFFu,
         false,
         false,
         Fill::Opaque},
        {"grow by a fraction", {3, 5, 84, 84}, 95, 95, 0xFFFFFFFFu, false, false, Fill::Noise},
        {"shrink by a fraction",
         {2, 2, 154, 89},
         150,
         87,
         0xFFFFFFFFu,
         false,
         false,
         Fill::AlphaEdges},
        {"shrink hard, uneven", {1, 1, 101, 67}, 7, 5, 0xFFFFFFFFu, false, false, Fill::Noise},
        {"grow one axis, shrink the other",
         {4, 3, 24, 28},
         352,
         25,
         0xFFFFFF36u,
         false,
         false,
         Fill::AlphaEdges},
        {"tinted colour and alpha", {2, 2, 60, 60}, 49, 49, 0x80C0FF90u, false, false, Fill::Noise},
        {"mirrored across", {5, 1, 30, 20}, 45, 33, 0xFFFFFFFFu, true, false, Fill::AlphaEdges},
        {"mirrored down", {5, 1, 30, 20}, 17, 41, 0xFFFFFFFFu, false, true, Fill::Noise},
        // Large enough to be shared out in bands of rows among the cores.
        {"a town tile shrunk, mirrored down",
         {4, 4, 768, 768},
         480,
         480,
         0xFFFFFFFFu,
         false,
         true,
         Fill::AlphaEdges},
        {"mirrored both, tinted", {0, 0, 40, 40}, 40, 40, 0xFF8040FFu, true, true, Fill::Noise},
        {"faint pixels keep their colour",
         {2, 2, 20, 20},
         37,
         29,
         0xFFFFFFFFu,
         false,
         false,
         Fill::FaintNoise},
        {"one source pixel", {4, 4, 1, 1}, 9, 5, 0xFFFFFFFFu, false, false, Fill::Noise},
        {"to one pixel", {4, 4, 25, 5}, 1, 1, 0xFFFFFFFFu, false, false, Fill::Noise},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The margin is 8 pixels to the right and below, but only source.x and source.y to the
        // left and above. The first case gives a page of 64 x 105.
        const Page page = MakePage(c.source.x + c.source.w + 8, c.source.y + c.source.h + 8,
                                   c.source, c.fill, seed++);
        const auto got = ResampleArgb(page.words.data(), page.width, c.source, c.width, c.height,
                                      c.tint, c.flipX, c.flipY);
        const auto want = Reference(page, c.source, c.width, c.height, c.tint, c.flipX, c.flipY);
        ASSERT_EQ(got.size(), want.size());
        int worst = 0, shown = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const int alphaGot = int(got[i] >> 24), alphaWant = int(want[i] >> 24);
            // Alpha is measured before the skip below, so a pixel that shows in just one of the
            // pictures still counts.
            worst = std::max(worst, std::abs(alphaGot - alphaWant));
            // A pixel with no alpha shows nothing, whatever its colour bytes say.
            if (alphaWant == 0 && alphaGot == 0) continue;
            // Reached when either picture has some alpha. Reference keeps the colour of a pixel
            // whose alpha rounds to 0, so a result with alpha 1 there can still be compared.
            ++shown;
            for (int shift = 0; shift < 24; shift += 8) {
                const int a = int((got[i] >> shift) & 0xFF), b = int((want[i] >> shift) & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
        }
        EXPECT_LE(worst, 1);
        // A wholly transparent pair would pass the check above without comparing any colour.
        EXPECT_GT(shown, 0) << "the case shows nothing to compare";
    }
}

TEST(ResampleTest, EmptySourceOrSizeGivesATransparentPicture) {
    const Page page = MakePage(8, 8, {0, 0, 8, 8}, Fill::Opaque, 7);
    // A source without width still gives the full 5 x 3 output, 15 clear pixels; an output without
    // width gives no pixels at all.
    const auto fromNothing =
        ResampleArgb(page.words.data(), 8, {2, 2, 0, 4}, 5, 3, 0xFFFFFFFFu, false, false);
    EXPECT_EQ(fromNothing, std::vector<std::uint32_t>(15, 0u));
    EXPECT_TRUE(
        ResampleArgb(page.words.data(), 8, {0, 0, 8, 8}, 0, 3, 0xFFFFFFFFu, false, false).empty());
}

TEST(ResampleTest, AnOpaqueFlatColourStaysExactlyThatColour) {
    // No rounding drift on the commonest picture: a solid panel stretched any way.
    Page page{16, 16, std::vector<std::uint32_t>(256, 0xFF3A7FC4u)};
    // In turn: unchanged, wider but lower, narrower but taller, and smaller both ways.
    for (const auto& [w, h] : {std::pair{16, 16}, {33, 7}, {5, 61}, {3, 2}}) {
        const auto out =
            ResampleArgb(page.words.data(), 16, {0, 0, 16, 16}, w, h, 0xFFFFFFFFu, false, false);
        // Every pixel must match exactly here; the one step allowed against Reference would hide a
        // drift.
        EXPECT_EQ(std::count(out.begin(), out.end(), 0xFF3A7FC4u), w * h) << w << " x " << h;
    }
}

}  // namespace
