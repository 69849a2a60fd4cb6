#include "engine/backend/video/BakedBlitCache.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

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

namespace {

// A blended surface over the caller's ARGB8888 words; nullptr on failure.
SDL_Surface* WrapWords(std::uint32_t* words, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(words, width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return surface;
}

bool AllOpaque(const std::vector<std::uint32_t>& words) {
    for (std::uint32_t word : words) {
        if (word < 0xFF000000u) return false;
    }
    return true;
}

}  // namespace

SDL_Surface* MakeBlitSurface(std::uint32_t* words, int width, int height) {
    SDL_Surface* surface = WrapWords(words, width, height);
    if (surface) SDL_SetSurfaceRLE(surface, 1);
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
        Entry& entry = found->second;
        entry.lastUsed = m_frame;
        if (!entry.encoded && entry.made < m_frame) {
            // Used again in a later frame: worth the run-length encoding its next blit does.
            SDL_SetSurfaceRLE(entry.surface, 1);
            entry.encoded = true;
        }
        return entry.surface;
    }
    if (!pixels || request.width <= 0 || request.height <= 0 || request.width > kMaxSide ||
        request.height > kMaxSide) {
        return nullptr;
    }
    Entry entry;
    if (request.quad) {
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = {request.shape[2 * k] / 8.0f, request.shape[2 * k + 1] / 8.0f};
        }
        entry.pixels = ResampleQuadArgb(pixels, pitch, request.source, corners, request.width,
                                        request.height, request.tint);
    } else {
        entry.pixels = ResampleArgb(pixels, pitch, request.source, request.width, request.height,
                                    request.tint, request.flipX, request.flipY);
    }
    entry.lastUsed = entry.made = m_frame;
    Entry& stored = m_entries.emplace(request, std::move(entry)).first->second;
    stored.surface = WrapWords(stored.pixels.data(), request.width, request.height);
    m_bytes += stored.pixels.size() * 4;
    if (!stored.surface) {
        Drop(stored);
        m_entries.erase(request);
        return nullptr;
    }
    if (AllOpaque(stored.pixels)) {
        // Nothing to blend: a plain copy, as fast as an encoded blit and with no encoding.
        SDL_SetSurfaceBlendMode(stored.surface, SDL_BLENDMODE_NONE);
        stored.encoded = true;
    }
    SDL_Surface* surface = stored.surface;
    // Kept in budget here too: a device that never ends a frame (headless pictures) still
    // holds no more than the budget.
    if (m_bytes > kBudgetBytes) {
        stored.lastUsed = m_frame + 1;  // the newest must survive the trim
        Trim(false);
    }
    return surface;
}

void BakedBlitCache::Forget(std::uint32_t texture) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first.texture == texture) {
            Drop(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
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
    // A bake that no frame after its own has used is a one-off (a size or tint an animation
    // passed through): it goes, so animations never fill the cache.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& entry = it->second;
        if (entry.made < m_frame && entry.lastUsed == entry.made) {
            Drop(entry);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    if (m_bytes > kBudgetBytes || m_frame % 30 == 0) Trim(true);
    ++m_frame;
}

}  // namespace engine
