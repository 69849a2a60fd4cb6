/*
 * Turns scaled, tinted, mirrored or turned copies of a texture into pictures that can be blitted
 * 1:1, and keeps them while they stay in use. Find returns a stored surface on a hit, notes a
 * first request in m_seen, and on a prompt repeat runs one of the two resamplers and wraps the
 * result in an SDL surface. EndFrame advances m_frame, the clock that decides both what counts as
 * a repeat and how old a bake is. Returned surfaces belong to the cache and a later Find, Forget
 * or EndFrame may free them, so they are for blitting straight away.
 */
#include "engine/backend/video/BakedBlitCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Alpha runs from 0 to 1, while the colours stay on the 0 to 255 scale, already multiplied by
// alpha. Averaging in this form keeps the hidden colour of transparent pixels out of the result.
struct Premultiplied {
    float a, r, g, b;
};

// For example 0x80FF0000 gives a = 128/255, about 0.502, and r = 255 * a = 128.
Premultiplied Load(std::uint32_t p) {
    const float a = float(p >> 24) / 255.0f;
    return {a, float((p >> 16) & 0xFF) * a, float((p >> 8) & 0xFF) * a, float(p & 0xFF) * a};
}

// The source rectangle converted to premultiplied colour once, so the taps of a resample (four
// reads for each bilinear tap, several taps for each pixel when shrinking) do not convert the
// same source pixel again and again.
class Region {
  public:
    // The pitch counts words, not bytes. The rectangle must lie inside the picture, as nothing
    // here checks it.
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
    // Pixel centres lie at .5, so the shift makes 0.5 hit pixel 0 exactly. In a row of 4, x = 2.0
    // becomes 1.5 and mixes pixels 1 and 2 half and half.
    x = std::clamp(x - 0.5f, 0.0f, float(s.Width() - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(s.Height() - 1));
    const int x0 = int(x), y0 = int(y);
    // At the last column or row the second neighbour is the same pixel, which keeps the reads
    // inside the region.
    const int x1 = std::min(x0 + 1, s.Width() - 1), y1 = std::min(y0 + 1, s.Height() - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    const Premultiplied &a = s.At(x0, y0), &b = s.At(x1, y0), &c = s.At(x0, y1), &d = s.At(x1, y1);
    auto mix = [&](float va, float vb, float vc, float vd) {
        return (va * (1 - fx) + vb * fx) * (1 - fy) + (vc * (1 - fx) + vd * fx) * fy;
    };
    return {mix(a.a, b.a, c.a, d.a), mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g),
            mix(a.b, b.b, c.b, d.b)};
}

}  // namespace

// Walks the output pixels, averages the source area each one covers, then divides by the averaged
// alpha to get straight-alpha colour back. Pixels with no coverage stay 0, fully transparent.
std::vector<std::uint32_t> ResampleArgb(const std::uint32_t* pixels, int pitch,
                                        const PixelRect& source, int width, int height,
                                        std::uint32_t tint, bool flipX, bool flipY) {
    std::vector<std::uint32_t> out(std::size_t(width) * height, 0);
    if (source.Empty() || width <= 0 || height <= 0) return out;
    const float tr = float(tint >> 24) / 255.0f, tg = float((tint >> 16) & 0xFF) / 255.0f,
                tb = float((tint >> 8) & 0xFF) / 255.0f, ta = float(tint & 0xFF) / 255.0f;
    const float stepX = float(source.w) / float(width);
    const float stepY = float(source.h) / float(height);
    // Shrinking averages several bilinear taps across each output pixel's footprint.
    const int tapsX = std::max(1, int(std::ceil(stepX)));
    // Shrinking 100 pixels to 40 gives a step of 2.5 and so 3 taps along that axis. When growing,
    // the step is below 1 and a single tap at the pixel's centre is left.
    const int tapsY = std::max(1, int(std::ceil(stepY)));
    const float weight = 1.0f / float(tapsX * tapsY);
    const Region region(pixels, pitch, source);
    for (int y = 0; y < height; ++y) {
        // Mirroring changes where the pixel is written, not where it is read, so the sampling
        // below is the same for each flip.
        const int oy = flipY ? height - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            const int ox = flipX ? width - 1 - x : x;
            Premultiplied sum{0, 0, 0, 0};
            for (int j = 0; j < tapsY; ++j) {
                const float sy = (float(y) + (float(j) + 0.5f) / float(tapsY)) * stepY;
                for (int i = 0; i < tapsX; ++i) {
                    const float sx = (float(x) + (float(i) + 0.5f) / float(tapsX)) * stepX;
                    const Premultiplied p = Sample(region, sx, sy);
                    sum.a += p.a, sum.r += p.r, sum.g += p.g, sum.b += p.b;
                }
            }
            const float a = sum.a * weight;
            if (a <= 0.0f) continue;
            // sum * inv is the average premultiplied colour divided by the average alpha. One
            // opaque red tap and one clear tap give a = 0.5 and inv = 0.5 / 0.5 = 1, so red stays
            // 255 and just the alpha is halved.
            const float inv = weight / a;
            const auto channel = [](float v) {
                return std::uint32_t(std::clamp(std::lround(v), 0L, 255L));
            };
            out[std::size_t(oy) * width + ox] =
                (channel(a * ta * 255.0f) << 24) | (channel(sum.r * inv * tr) << 16) |
                (channel(sum.g * inv * tg) << 8) | channel(sum.b * inv * tb);
        }
    }
    return out;
}

// Works backwards from each output pixel to its place in the source, so the turned picture has no
// holes. The position comes from corners 0, 1 and 3; corner 2 is not read, so the caller must pass
// a true parallelogram.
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
    // A determinant near zero means the shape has collapsed to a line or a point. It covers no
    // area and the division below would blow up, so the picture stays transparent.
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
                    // Solves the mapping for u and v by Cramer's rule. With ex = (10, 0), ey = (0,
                    // 20) and det = 200, the point (5, 10) gives u = 5 * 20 / 200 = 0.5 and v = 10
                    // * 10 / 200 = 0.5.
                    const float u = (px * ey.y - py * ey.x) / det;
                    const float v = (ex.x * py - ex.y * px) / det;
                    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
                    const Premultiplied p =
                        Sample(region, u * float(source.w), v * float(source.h));
                    sum.a += p.a, sum.r += p.r, sum.g += p.g, sum.b += p.b;
                }
            }
            // The divisor stays 4 even when some samples fell outside the shape. That is what
            // smooths the edge: two opaque hits of four give alpha 0.5 with the colour undimmed.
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

// Takes in each field that equality compares, so equal requests hash alike. A field added to
// Request belongs here too, or requests that differ just in it will collide.
std::size_t BakedBlitCache::RequestHash::operator()(const Request& r) const {
    std::size_t h = r.texture;
    auto mix = [&h](std::uint64_t v) { h = h * 1099511628211ull ^ v; };
    // The low half goes through uint32_t so that a negative value does not sign-extend over the
    // high half.
    mix(std::uint64_t(r.source.x) << 32 | std::uint32_t(r.source.y));
    mix(std::uint64_t(r.source.w) << 32 | std::uint32_t(r.source.h));
    mix(std::uint64_t(r.width) << 32 | std::uint32_t(r.height));
    mix(std::uint64_t(r.tint) << 3 | (r.flipX ? 1u : 0u) | (r.flipY ? 2u : 0u) |
        (r.quad ? 4u : 0u));
    for (std::int16_t v : r.shape)
        mix(std::uint16_t(v));
    return h;
}

// SDL does not copy the words, so they must outlive the surface. The pitch given to SDL is in
// bytes, hence width * 4.
SDL_Surface* MakeBlitSurface(std::uint32_t* words, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(words, width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(surface, 1);
    return surface;
}

BakedBlitCache::~BakedBlitCache() {
    for (auto& [request, entry] : m_entries)
        Drop(entry);
}

// Leaves the map entry in place for the caller to erase. The surface goes before the pixels it
// points into, and the byte count is taken before they are cleared, so a second call subtracts
// nothing.
void BakedBlitCache::Drop(Entry& entry) {
    if (entry.surface) SDL_FreeSurface(entry.surface);
    entry.surface = nullptr;
    m_bytes -= entry.pixels.size() * 4;
    entry.pixels.clear();
}

SDL_Surface* BakedBlitCache::Find(const Request& request, const std::uint32_t* pixels, int pitch) {
    auto found = m_entries.find(request);
    if (found != m_entries.end()) {
        found->second.lastUsed = m_frame;
        return found->second.surface;
    }
    // Checked after the lookup, since a hit needs no pixels. Refused sizes never enter m_seen.
    if (!pixels || request.width <= 0 || request.height <= 0 || request.width > kMaxSide ||
        request.height > kMaxSide) {
        return nullptr;
    }
    auto seen = m_seen.find(request);
    if (seen == m_seen.end()) {
        m_seen.emplace(request, m_frame);
        return nullptr;
    }
    // A repeat in the same frame or the next one goes on to bake. Seen in frame 10, a request
    // bakes in 10 or 11, but in frame 12 it starts over.
    if (seen->second + 1 < m_frame) {
        seen->second = m_frame;  // seen long ago: still a one-off
        return nullptr;
    }
    m_seen.erase(seen);
    Entry entry;
    if (request.quad) {
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            // Undoes the eighths of the key: 83 becomes 10.375 pixels.
            corners[k] = {request.shape[2 * k] / 8.0f, request.shape[2 * k + 1] / 8.0f};
        }
        entry.pixels = ResampleQuadArgb(pixels, pitch, request.source, corners, request.width,
                                        request.height, request.tint);
    } else {
        entry.pixels = ResampleArgb(pixels, pitch, request.source, request.width, request.height,
                                    request.tint, request.flipX, request.flipY);
    }
    entry.lastUsed = m_frame;
    // Stored first, so the surface is made over the pixels where they will live; a rehash of the
    // map does not move its elements.
    Entry& stored = m_entries.emplace(request, std::move(entry)).first->second;
    stored.surface = MakeBlitSurface(stored.pixels.data(), request.width, request.height);
    // Counted before the failure check, because Drop subtracts the same amount.
    m_bytes += stored.pixels.size() * 4;
    if (!stored.surface) {
        Drop(stored);
        m_entries.erase(request);
        return nullptr;
    }
    SDL_Surface* surface = stored.surface;
    // Kept in budget here too: a device that never ends a frame (headless pictures) still
    // holds no more than the budget.
    if (m_bytes > kBudgetBytes) {
        // Other bakes used in this frame carry m_frame, so one more sorts this one last. At most
        // 2048 x 2048 x 4 bytes, or 16 MiB, it fits the 48 MiB budget alone, and the trim stops
        // before reaching it.
        stored.lastUsed = m_frame + 1;  // the newest must survive the trim
        Trim(false);
    }
    return surface;
}

// Bakes hold copies of the old pixels, so they have to go when the texture changes. The pending
// notes go as well, and a new request starts its count again.
void BakedBlitCache::Forget(std::uint32_t texture) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first.texture == texture) {
            Drop(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_seen.begin(); it != m_seen.end();) {
        it = it->first.texture == texture ? m_seen.erase(it) : std::next(it);
    }
}

void BakedBlitCache::Trim(bool dropStale) {
    // Oldest first until in budget; with dropStale, anything unused for a while goes anyway.
    std::vector<std::pair<std::uint64_t, Request>> byAge;
    byAge.reserve(m_entries.size());
    for (const auto& [request, entry] : m_entries)
        byAge.push_back({entry.lastUsed, request});
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, request] : byAge) {
        const bool stale = dropStale && used + kKeepFrames < m_frame;
        // With the oldest first, the first entry that is neither stale nor needed for the budget
        // ends the work: those after it are no older.
        if (m_bytes <= kBudgetBytes && !stale) break;
        auto it = m_entries.find(request);
        Drop(it->second);
        m_entries.erase(it);
    }
}

void BakedBlitCache::EndFrame() {
    for (auto it = m_seen.begin(); it != m_seen.end();) {
        it = it->second + 1 < m_frame ? m_seen.erase(it) : std::next(it);
    }
    // Within budget, stale bakes are looked for just once in 30 frames, so one goes 121 to 150
    // frames after its last use.
    if (m_bytes > kBudgetBytes || m_frame % 30 == 0) Trim(true);
    ++m_frame;
}

}  // namespace engine
