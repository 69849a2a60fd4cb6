#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/video/Resample.h"
#include "engine/render/RenderDevice.h"

struct SDL_Surface;

namespace engine {

// Design notes: on the offscreen surface a 1:1 copy is a fast surface blit (run-length encoded,
// so transparent pixels cost nothing and opaque runs are plain copies), but a copy that scales,
// tints or mirrors would go through SDL's per-pixel generic blitters, several times slower and
// scaled by nearest pixel. Most such copies repeat frame after frame with the same size and tint
// (a brick drawn at its cell size, a stretched panel), so this cache bakes the scaled, tinted,
// mirrored picture once (filtered: box-averaged down, bilinear up, on premultiplied colour) into
// a surface of its own, which then blits 1:1. A turned quad is baked the same way into the
// rectangle around it (2 x 2 samples a pixel, so its edges stay smooth), keyed by its shape and
// not its place, so a turned sprite that moves still hits. A copy is baked when first asked for
// (the filter costs about what the renderer's own scaled copy would, and looks as every later
// frame will); a bake that the next frame does not use again is dropped at its end, so an
// animation that changes size or tint every frame never fills the cache, and the least recently
// used bakes go when the budget is full. A bake is run-length encoded (an encoding pass over it
// on its next blit) only once a later frame than the one that made it uses it, so the first
// frame of a screen does not pay for that; an opaque bake is never encoded but copied plainly.
class BakedBlitCache {
  public:
    struct Request {
        std::uint32_t texture;
        PixelRect source;
        int width, height;   // destination size in pixels
        std::uint32_t tint;  // RGBA8
        bool flipX, flipY;
        // A quad: its corners (see Quad) relative to the top-left of the width x height
        // rectangle around it, in eighths of a pixel; all zero for a rectangle copy.
        bool quad = false;
        std::array<std::int16_t, 8> shape{};

        bool operator==(const Request&) const = default;
    };

    BakedBlitCache() = default;
    ~BakedBlitCache();
    BakedBlitCache(const BakedBlitCache&) = delete;
    BakedBlitCache& operator=(const BakedBlitCache&) = delete;

    // The baked surface for a copy (owned by the cache), or nullptr when it should be drawn
    // another way this time. `pixels` are the source texture's ARGB8888 words, `pitch` words a
    // row.
    SDL_Surface* Find(const Request& request, const std::uint32_t* pixels, int pitch);
    // Forgets every bake made from a texture (it changed or went away).
    void Forget(std::uint32_t texture);
    // Ends a frame: drops bakes unused for a while and keeps the memory in budget.
    void EndFrame();

    std::size_t Bytes() const { return m_bytes; }
    std::size_t Count() const { return m_entries.size(); }

  private:
    struct RequestHash {
        std::size_t operator()(const Request& r) const;
    };
    struct Entry {
        std::vector<std::uint32_t> pixels;  // the surface's own storage
        SDL_Surface* surface = nullptr;
        std::uint64_t made = 0, lastUsed = 0;
        bool encoded = false;  // run-length encoding asked for (or not worth it: opaque)
    };
    void Drop(Entry& entry);
    // Frees the least recently used bakes until within budget (and stale ones when asked).
    void Trim(bool dropStale);

    std::unordered_map<Request, Entry, RequestHash> m_entries;
    std::uint64_t m_frame = 1;
    std::size_t m_bytes = 0;
    static constexpr std::size_t kBudgetBytes = 48u << 20;
    static constexpr int kMaxSide = 2048;
    static constexpr std::uint64_t kKeepFrames = 120;
};

// A surface over ARGB8888 words the caller keeps alive, blended, run-length encoded for 1:1
// blits. nullptr on failure.
SDL_Surface* MakeBlitSurface(std::uint32_t* words, int width, int height);

}  // namespace engine
