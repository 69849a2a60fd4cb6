#include "engine/backend/video/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {

struct Premultiplied {
    float a, r, g, b;
};

Premultiplied Load(std::uint32_t p) {
    const float a = float(p >> 24) / 255.0f;
    return {a, float((p >> 16) & 0xFF) * a, float((p >> 8) & 0xFF) * a, float(p & 0xFF) * a};
}

// The source rectangle converted to premultiplied colour once, so the taps of a turned copy
// (four reads for each bilinear tap, four taps a pixel) do not convert the same source pixel
// again and again.
class Region {
  public:
    Region(const std::uint32_t* pixels, int pitch, const PixelRect& s) : m_w(s.w), m_h(s.h) {
        m_colours.reserve(std::size_t(s.w) * s.h);
        for (int y = 0; y < s.h; ++y) {
            const std::uint32_t* row = pixels + std::size_t(s.y + y) * pitch + s.x;
            for (int x = 0; x < s.w; ++x)
                m_colours.push_back(Load(row[x]));
        }
    }
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    const Premultiplied& At(int x, int y) const { return m_colours[std::size_t(y) * m_w + x]; }

  private:
    int m_w, m_h;
    std::vector<Premultiplied> m_colours;
};

// Bilinear sample at a continuous position of the source rectangle (clamped inside it, so
// neighbours on an atlas page never bleed in).
Premultiplied Sample(const Region& s, float x, float y) {
    x = std::clamp(x - 0.5f, 0.0f, float(s.Width() - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(s.Height() - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, s.Width() - 1), y1 = std::min(y0 + 1, s.Height() - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    const Premultiplied &a = s.At(x0, y0), &b = s.At(x1, y0), &c = s.At(x0, y1), &d = s.At(x1, y1);
    auto mix = [&](float va, float vb, float vc, float vd) {
        return (va * (1 - fx) + vb * fx) * (1 - fy) + (vc * (1 - fx) + vd * fx) * fy;
    };
    return {mix(a.a, b.a, c.a, d.a), mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g),
            mix(a.b, b.b, c.b, d.b)};
}

// Design notes: a rectangle copy's filter is separable. Each output pixel averages taps x taps
// bilinear samples; a tap's x depends only on the output column and its y only on the row, and
// a bilinear weight is an x weight times a y weight. So the whole filter is a kernel per column
// times a kernel per row, each worked out once (in float, at the same tap positions as a direct
// sampler), then applied in two integer passes: across each source row into the output's
// width, then down each output column. Colour stays premultiplied throughout, every channel in
// 0..255*255 so the alpha keeps the colours' precision; weights are fixed point with kOne for
// 1, and the first pass keeps kCarryBits of fraction for the second (a faint pixel's colour
// is a ratio of small numbers), as many as 32-bit sums allow. The result is within one step
// per channel of sampling each tap in float.
constexpr int kWeightBits = 14;
constexpr std::uint32_t kOne = 1u << kWeightBits;
constexpr int kCarryBits = 2;
constexpr int kAcrossShift = kWeightBits - kCarryBits;
static_assert((255ull * 255ull << kCarryBits) * kOne <= 0xFFFFFFFFull, "the sums fit 32 bits");

// The source pixels one output column (or row) reads: `count` of them from `first`, with their
// weights at `offset` in the axis's weight list (summing to kOne).
struct Span {
    int first, count, offset;
};

struct AxisKernel {
    std::vector<Span> spans;
    std::vector<std::uint32_t> weights;
};

// The kernels of one axis: `outSize` outputs over `sourceSize` source pixels.
AxisKernel BuildKernel(int sourceSize, int outSize) {
    AxisKernel kernel;
    kernel.spans.reserve(std::size_t(outSize));
    const float step = float(sourceSize) / float(outSize);
    // Shrinking averages several bilinear taps across each output pixel's footprint.
    const int taps = std::max(1, int(std::ceil(step)));
    std::vector<float> dense;
    for (int o = 0; o < outSize; ++o) {
        int first = sourceSize, last = -1;
        struct Tap {
            int at;
            float fraction;
        };
        std::vector<Tap> placed;
        placed.reserve(std::size_t(taps));
        for (int i = 0; i < taps; ++i) {
            const float s = (float(o) + (float(i) + 0.5f) / float(taps)) * step;
            // Clamped inside the source, so neighbours on an atlas page never bleed in.
            const float at = std::clamp(s - 0.5f, 0.0f, float(sourceSize - 1));
            const int x0 = int(at);
            placed.push_back({x0, at - float(x0)});
            first = std::min(first, x0);
            last = std::max(last, std::min(x0 + 1, sourceSize - 1));
        }
        dense.assign(std::size_t(last - first + 1), 0.0f);
        for (const Tap& tap : placed) {
            dense[std::size_t(tap.at - first)] += (1.0f - tap.fraction) / float(taps);
            const int x1 = std::min(tap.at + 1, sourceSize - 1);
            dense[std::size_t(x1 - first)] += tap.fraction / float(taps);
        }
        // Fixed point, the rounding remainder on the heaviest weight so the sum is exactly kOne.
        Span span{first, int(dense.size()), int(kernel.weights.size())};
        std::int64_t sum = 0;
        std::size_t heaviest = 0;
        for (std::size_t k = 0; k < dense.size(); ++k) {
            const auto weight = std::uint32_t(std::lround(dense[k] * float(kOne)));
            kernel.weights.push_back(weight);
            sum += weight;
            if (dense[k] > dense[heaviest]) heaviest = k;
        }
        kernel.weights[std::size_t(span.offset) + heaviest] += std::uint32_t(kOne - sum);
        kernel.spans.push_back(span);
    }
    return kernel;
}

// One source row as premultiplied channels (A * 255, R * A, G * A, B * A), four words a pixel.
void PremultiplyRow(const std::uint32_t* row, int count, std::uint32_t* out) {
    for (int x = 0; x < count; ++x, out += 4) {
        const std::uint32_t p = row[x], a = p >> 24;
        out[0] = a * 255u;
        out[1] = ((p >> 16) & 0xFF) * a;
        out[2] = ((p >> 8) & 0xFF) * a;
        out[3] = (p & 0xFF) * a;
    }
}

// Straight-alpha ARGB from premultiplied channels as the second pass sums them, tinted (RGBA8).
std::uint32_t Unpremultiply(const std::uint32_t* sum, std::uint32_t tint) {
    const std::uint32_t a = sum[0];
    if (a == 0) return 0;
    constexpr std::uint32_t kFullAlpha = (255u * 255u << kCarryBits) * kOne;
    if (a == kFullAlpha && (tint | 0xFFu) == 0xFFFFFFFFu) {
        // Opaque under a white tint, the commonest pixel: each channel is its sum over
        // kFullAlpha / 255, a division by a constant.
        constexpr std::uint32_t kUnit = kFullAlpha / 255u, kRound = kUnit / 2;
        return ((tint & 0xFF) << 24) | ((sum[1] + kRound) / kUnit << 16) |
               ((sum[2] + kRound) / kUnit << 8) | (sum[3] + kRound) / kUnit;
    }
    const std::uint64_t alpha = (std::uint64_t(a) * (tint & 0xFF) + kFullAlpha / 2) / kFullAlpha;
    // sum / a is the straight colour over 255; times the tint channel (0..255) it is the byte.
    const float scale = 1.0f / float(a);
    const auto channel = [&](std::uint32_t value, int shift) {
        const float v = float(value) * scale * float((tint >> shift) & 0xFF) + 0.5f;
        return std::min(std::uint32_t(v), 255u);
    };
    return (std::uint32_t(alpha) << 24) | (channel(sum[1], 24) << 16) | (channel(sum[2], 16) << 8) |
           channel(sum[3], 8);
}

// Output rows [firstRow, lastRow) of a rectangle copy, written into `out` (width x height).
void ResampleRows(const std::uint32_t* pixels, int pitch, const PixelRect& source, int width,
                  int height, const AxisKernel& across, const AxisKernel& down, std::uint32_t tint,
                  bool flipX, bool flipY, int firstRow, int lastRow, std::uint32_t* out) {
    const std::size_t rowWords = std::size_t(width) * 4;
    // Across: a source row filtered to the output's width. The rows' kernels move down the
    // source without going back, so a ring of as many filtered rows as the widest kernel reads
    // holds every row an output row needs: each source row is filtered once, and the ring stays
    // a few rows however large the picture.
    std::vector<std::uint32_t> sourceRow(std::size_t(source.w) * 4);
    auto filterRow = [&](int y, std::uint32_t* to) {
        PremultiplyRow(pixels + std::size_t(source.y + y) * pitch + source.x, source.w,
                       sourceRow.data());
        for (const Span& span : across.spans) {
            const std::uint32_t* w = across.weights.data() + span.offset;
            const std::uint32_t* from = sourceRow.data() + std::size_t(span.first) * 4;
            constexpr std::uint32_t kHalf = 1u << (kAcrossShift - 1);
            // Starting from zero (not kHalf) keeps the sums in one register: a constant start
            // was built on the stack and read back every pixel.
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < span.count; ++k, from += 4) {
                for (int c = 0; c < 4; ++c)
                    sum[c] += w[k] * from[c];
            }
            for (int c = 0; c < 4; ++c)
                to[c] = (sum[c] + kHalf) >> kAcrossShift;
            to += 4;
        }
    };
    int ringRows = 1;
    for (const Span& span : down.spans)
        ringRows = std::max(ringRows, span.count);
    std::vector<std::uint32_t> ring(std::size_t(ringRows) * rowWords);
    auto ringRow = [&](int y) { return ring.data() + std::size_t(y % ringRows) * rowWords; };
    int filteredUpTo = -1;  // the last source row in the ring

    // Down: each output row from the filtered rows its kernel reads.
    std::vector<std::uint32_t> sums(rowWords);
    for (int y = firstRow; y < lastRow; ++y) {
        const Span& span = down.spans[std::size_t(y)];
        for (int r = std::max(filteredUpTo + 1, span.first); r < span.first + span.count; ++r)
            filterRow(r, ringRow(r));
        filteredUpTo = std::max(filteredUpTo, span.first + span.count - 1);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int k = 0; k < span.count; ++k) {
            const std::uint32_t w = down.weights[std::size_t(span.offset + k)];
            const std::uint32_t* from = ringRow(span.first + k);
            for (std::size_t i = 0; i < rowWords; ++i)
                sums[i] += w * from[i];
        }
        std::uint32_t* row = out + std::size_t(flipY ? height - 1 - y : y) * width;
        for (int x = 0; x < width; ++x)
            row[flipX ? width - 1 - x : x] = Unpremultiply(sums.data() + std::size_t(x) * 4, tint);
    }
}

// Into how many bands of output rows a copy is shared out: one for a small copy, where starting
// threads would cost more than they save, and in the browser, which has no threads.
int BandCount(const PixelRect& source, int width, int height) {
#ifdef __EMSCRIPTEN__
    (void)source, (void)width, (void)height;
    return 1;
#else
    // Source and output pixels a copy touches: a 768 x 768 town tile shrunk to 480 x 480 is
    // 820 000, about two milliseconds on one core.
    constexpr std::size_t kWorkPerBand = 200000;
    constexpr int kMostBands = 4;
    constexpr int kFewestRowsPerBand = 32;
    const std::size_t work =
        std::size_t(source.w) * std::size_t(source.h) + std::size_t(width) * std::size_t(height);
    const int bands = std::min(int(work / kWorkPerBand), height / kFewestRowsPerBand);
    if (bands <= 1) return 1;
    // Asked once: the answer is read from the system each time.
    static const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::min({bands, cores, kMostBands});
#endif
}

}  // namespace

std::vector<std::uint32_t> ResampleArgb(const std::uint32_t* pixels, int pitch,
                                        const PixelRect& source, int width, int height,
                                        std::uint32_t tint, bool flipX, bool flipY) {
    std::vector<std::uint32_t> out(std::size_t(width) * height, 0);
    if (source.Empty() || width <= 0 || height <= 0) return out;
    const AxisKernel across = BuildKernel(source.w, width);
    const AxisKernel down = BuildKernel(source.h, height);
    auto rows = [&](int first, int last) {
        ResampleRows(pixels, pitch, source, width, height, across, down, tint, flipX, flipY, first,
                     last, out.data());
    };
    // A large copy (the town tiles of a lobby's first frame) is shared out in bands of output
    // rows among the cores. Each band filters the source rows it reads itself (a few rows at a
    // band's edge are filtered twice), so every split gives the same pixels.
    const int bands = BandCount(source, width, height);
    const auto bandStart = [&](int band) { return int(std::int64_t(height) * band / bands); };
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band) {
        try {
            helpers.emplace_back(rows, bandStart(band), bandStart(band + 1));
        } catch (const std::system_error&) {
            // No thread to be had: this band is done here.
            rows(bandStart(band), bandStart(band + 1));
        }
    }
    rows(0, bandStart(1));
    for (std::thread& helper : helpers)
        helper.join();
    return out;
}

std::vector<std::uint32_t> ResampleQuadArgb(const std::uint32_t* pixels, int pitch,
                                            const PixelRect& source, const Vec2 corners[4],
                                            int width, int height, std::uint32_t tint) {
    std::vector<std::uint32_t> out(std::size_t(width) * height, 0);
    if (source.Empty() || width <= 0 || height <= 0) return out;
    // The parallelogram is origin + u * ex + v * ey for u, v in [0, 1]; invert that mapping.
    const Vec2 origin = corners[0];
    const Vec2 ex = corners[1] - corners[0];
    const Vec2 ey = corners[3] - corners[0];
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-6f) return out;
    const float tr = float(tint >> 24) / 255.0f, tg = float((tint >> 16) & 0xFF) / 255.0f,
                tb = float((tint >> 8) & 0xFF) / 255.0f, ta = float(tint & 0xFF) / 255.0f;
    static constexpr float kOffsets[2] = {0.25f, 0.75f};
    const Region region(pixels, pitch, source);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{0, 0, 0, 0};
            for (float oy : kOffsets) {
                for (float ox : kOffsets) {
                    const float px = float(x) + ox - origin.x, py = float(y) + oy - origin.y;
                    const float u = (px * ey.y - py * ey.x) / det;
                    const float v = (ex.x * py - ex.y * px) / det;
                    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
                    const Premultiplied p =
                        Sample(region, u * float(source.w), v * float(source.h));
                    sum.a += p.a, sum.r += p.r, sum.g += p.g, sum.b += p.b;
                }
            }
            const float a = sum.a * 0.25f;
            if (a <= 0.0f) continue;
            const float inv = 0.25f / a;
            const auto channel = [](float value) {
                return std::uint32_t(std::clamp(std::lround(value), 0L, 255L));
            };
            out[std::size_t(y) * width + x] =
                (channel(a * ta * 255.0f) << 24) | (channel(sum.r * inv * tr) << 16) |
                (channel(sum.g * inv * tg) << 8) | channel(sum.b * inv * tb);
        }
    }
    return out;
}

}  // namespace engine
