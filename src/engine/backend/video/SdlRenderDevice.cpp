/*
 * Draws textures, quads, triangles and fills through SDL in one of two modes, told apart by
 * whether m_surface is set. Without it an accelerated renderer draws to the window and its
 * textures hold the pixels. With it the pixels stay in main memory, plain draws are blitted
 * straight into the surface, and what cannot be blitted goes through SDL's software renderer on
 * the same surface. Both software routes share one picture, so the renderer's queue is flushed
 * before each direct write to keep the drawing order. Present ends a frame: it drops the clips,
 * shows the picture and ages the cached copies.
 */
#include "engine/backend/video/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render/PngFile.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Clamps before scaling, so values out of range saturate instead of wrapping: 0.5 gives 127.5,
// rounded to 128, and 1.7 gives 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Red goes into the top byte and alpha into the lowest, so opaque white is 0xFFFFFFFF, the value
// BlitDirect takes as no tint.
std::uint32_t ToRgba8(SDL_Color c) {
    return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | Uint32(c.a);
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Takes ownership of the renderer and, when given, of the surface; the destructor frees both. A
// surface selects the direct drawing paths, and the cache of baked copies exists only alongside
// it, so code outside those paths must check m_baked first.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : m_renderer(renderer), m_surface(surface), m_software(software) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (m_surface) m_baked = std::make_unique<BakedBlitCache>();
}

// Tries accelerated renderers first and falls back to the window's surface. The render driver hint
// steers this: "software" in any letter case skips the accelerated tries, another name skips the
// GPU check, and an unset or empty hint leaves the choice to HasGpu.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool softwareAsked = asked && SDL_strcasecmp(asked, "software") == 0;
    const bool driverAsked = asked && *asked && !softwareAsked;
    // Without a GPU, OpenGL would be emulated on the CPU: slower to start, about 70 MB heavier
    // and slower to draw than our own software path. A renderer asked for by name is tried.
    if (!driverAsked && !HasGpu()) {
        log::Info("renderer: no GPU found");
        return ForWindowSurface(window);
    }
    // The second try gives up vsync rather than acceleration.
    const Uint32 attempts[] = {
        SDL_RENDERER_ACCELERATED | (vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u),
        SDL_RENDERER_ACCELERATED,
    };
    for (Uint32 flags : attempts) {
        if (softwareAsked) break;
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            SDL_RendererInfo info;
            const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
            // The renderer must be gone before the fallback, because SDL does not allow a window's
            // surface to be used while a renderer is attached to that window. A renderer whose
            // info cannot be read is kept and logged as "?".
            if (known && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
                // SDL's window software renderer: ours draws the same, faster.
                SDL_DestroyRenderer(renderer);
                break;
            }
            log::Info("renderer: {}", known ? info.name : "?");
            return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr, false));
        }
    }
    return ForWindowSurface(window);
}

bool SdlRenderDevice::HasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Every GPU driver of a Linux desktop (open or not) offers a render node.
    std::error_code ec;
    // With the error code, a missing directory yields an empty range instead of an exception, and
    // the answer is then false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        // Searching backwards from position 0 is a prefix test: "renderD128" matches, "card0" does
        // not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// Builds an offscreen device of the window's present size and ties the window to it. The picture
// keeps that size for the device's life; PresentToWindow scales it when the window's size changes.
// The hint has to be set before the window's surface is first asked for.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindowSurface(SDL_Window* window) {
    // The window's surface is the display's own shared memory, not a texture of an OpenGL
    // context: a software window then loads no GL driver (about 90 MB of it under llvmpipe).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    std::unique_ptr<SdlRenderDevice> device = Offscreen(w, h);
    if (!device) {
        log::Error("no renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    device->m_window = window;
    // The frame replaces what the window showed; it is not blended over it.
    SDL_SetSurfaceBlendMode(device->m_surface, SDL_BLENDMODE_NONE);
    log::Info("renderer: software, {} x {} surface presented into the window", w, h);
    return device;
}

void SdlRenderDevice::PresentToWindow() {
    // Asked for anew each frame, because SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target) {
        log::Warn("window surface: {}", SDL_GetError());
        return;
    }
    if (target->w == m_surface->w && target->h == m_surface->h) {
        SDL_BlitSurface(m_surface, nullptr, target, nullptr);
    } else {
        // A resized window shows the picture scaled to fit, centred, with black bars.
        const float scale = std::min(float(target->w) / float(m_surface->w),
                                     float(target->h) / float(m_surface->h));
        // An 800 x 600 picture in a 1000 x 600 window gets the scale min(1.25, 1.0) = 1, so it
        // stays 800 x 600 and starts at x = (1000 - 800) / 2 = 100.
        SDL_Rect to{0, 0, int(float(m_surface->w) * scale), int(float(m_surface->h) * scale)};
        to.x = (target->w - to.w) / 2;
        to.y = (target->h - to.h) / 2;
        // The whole target is blacked first, since the scaled copy does not touch the bars and
        // they would keep older contents.
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_BlitScaled(m_surface, nullptr, target, &to);
    }
    SDL_UpdateWindowSurface(m_window);
}

// Makes a surface and a software renderer that draws into it; the device owns both once it is
// built. Until then a failure must free the surface here. The ARGB8888 format matches the words
// kept for textures.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::Error("offscreen surface of {} x {} pixels is impossible", width, height);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::Error("offscreen surface: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log::Error("software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface, true));
}

// The order matters: SDL_DestroyRenderer also frees the textures still attached to it, so they go
// first, and the surface goes last because the renderer draws into it.
SdlRenderDevice::~SdlRenderDevice() {
    m_baked.reset();
    for (auto& [id, texture] : m_textures) {
        if (texture.blit) SDL_FreeSurface(texture.blit);
        if (texture.texture) SDL_DestroyTexture(texture.texture);
    }
    SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

// In software mode this is the picture's width, not the window's, so it stays the same when the
// window is resized. Otherwise it is the renderer's output in pixels, or 0 if SDL cannot tell.
int SdlRenderDevice::Width() const {
    if (m_surface) return m_surface->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    if (m_surface) return m_surface->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

// Gives null for an unknown id, which the drawing and updating methods take as nothing to do.
SdlRenderDevice::Texture* SdlRenderDevice::Find(TextureId texture) {
    auto found = m_textures.find(texture);
    return found == m_textures.end() ? nullptr : &found->second;
}

const SdlRenderDevice::Texture* SdlRenderDevice::Find(TextureId texture) const {
    auto found = m_textures.find(texture);
    return found == m_textures.end() ? nullptr : &found->second;
}

// Gives kNoTexture for an empty size or when the renderer cannot make the texture. Ids only count
// upwards, and a failed attempt uses one up too, so a cached copy filed under an old id is not
// mistaken for one of a newer texture.
TextureId SdlRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return kNoTexture;
    const TextureId id = m_nextTexture++;
    Texture& made = m_textures[id];
    made.width = width;
    made.height = height;
    if (m_surface) {
        // The surface draws from the kept pixels; the renderer's copy is made only when a
        // draw needs the renderer (see RendererTexture).
        // The pixels given are converted straight into the kept words; only a texture made
        // without pixels starts transparent.
        if (rgba)
            made.words.resize(std::size_t(width) * height);
        else
            made.words.assign(std::size_t(width) * height, 0);
        made.rendererStale = true;
    } else if (!RendererTexture(made)) {
        // The entry was added before the renderer was asked, so it has to be taken out again.
        m_textures.erase(id);
        return kNoTexture;
    }
    if (rgba)
        UpdateTexture(id, {0, 0, width, height}, rgba, width * 4);
    else if (!m_surface) {
        // A new SDL texture has undefined contents, so zeros are uploaded to make it transparent.
        std::vector<std::uint8_t> clear(std::size_t(width) * height * 4, 0);
        UpdateTexture(id, {0, 0, width, height}, clear.data(), width * 4);
    }
    return id;
}

// Returns the renderer's copy, making it on first use and reloading it when the kept pixels have
// changed. It also stamps the current frame, which is what ReleaseIdleRendererTextures goes by, so
// draws through the renderer should get their texture here. Null means that SDL could not make it.
SDL_Texture* SdlRenderDevice::RendererTexture(Texture& texture) {
    texture.rendererUsedFrame = m_frame;
    if (!texture.texture) {
        texture.texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              texture.width, texture.height);
        if (!texture.texture) {
            log::Error("texture of {} x {}: {}", texture.width, texture.height, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.texture, SDL_ScaleModeLinear);
    }
    if (texture.rendererStale) {
        texture.rendererStale = false;
        // The whole picture is sent, not just the part that changed; its rows are packed without
        // gaps, hence a pitch of width * 4 bytes.
        if (SDL_UpdateTexture(texture.texture, nullptr, texture.Words(), texture.width * 4) != 0)
            log::Error("texture update: {}", SDL_GetError());
    }
    return texture.texture;
}

// The bytes in rgba start at the top-left of area, not of the texture, and pitch is the length of
// one source row in bytes. Parts of area outside the texture are skipped.
void SdlRenderDevice::UpdateTexture(TextureId texture, const PixelRect& area,
                                    const std::uint8_t* rgba, int pitch) {
    Texture* target = Find(texture);
    if (!target || !rgba || area.Empty()) return;
    const PixelRect inside = Intersect(area, {0, 0, target->width, target->height});
    if (inside.Empty()) return;
    if (m_surface) {
        // Straight into the kept pixels (the texture's own from now on, when they were shared);
        // the renderer's copy follows when next used.
        if (target->shared) {
            const std::size_t count = std::size_t(target->width) * target->height;
            // Copy before the first write: whoever else holds the shared words must not see this
            // change. The copy has to be finished before the reference is dropped, as it may be
            // the last one.
            target->words.assign(target->shared.get(), target->shared.get() + count);
            target->shared.reset();
        }
        for (int y = 0; y < inside.h; ++y) {
            // The start moves by what was clipped off: an area at x = -2 on a texture gives
            // inside.x = 0, so each row begins (0 + 2) * 4 = 8 bytes in.
            const std::uint8_t* row = rgba + std::size_t(y + inside.y - area.y) * pitch +
                                      std::size_t(inside.x - area.x) * 4;
            RgbaToArgb(row, &target->words[std::size_t(y + inside.y) * target->width + inside.x],
                       inside.w);
        }
        Invalidate(*target, texture);
        return;
    }
    // The loop below fills each word, so the buffer need not be cleared first.
    std::vector<Uint32, DefaultInitAllocator<Uint32>> words(std::size_t(inside.w) * inside.h);
    for (int y = 0; y < inside.h; ++y) {
        const std::uint8_t* row =
            rgba + std::size_t(y + inside.y - area.y) * pitch + std::size_t(inside.x - area.x) * 4;
        RgbaToArgb(row, &words[std::size_t(y) * inside.w], inside.w);
    }
    SDL_Rect rect{inside.x, inside.y, inside.w, inside.h};
    if (SDL_UpdateTexture(target->texture, &rect, words.data(), inside.w * 4) != 0)
        log::Error("texture update: {}", SDL_GetError());
}

// Frees renderer copies that software mode has not used lately. This relies on the pixels being
// kept in main memory; with an accelerated renderer the SDL texture holds them and must stay,
// which is why Present calls this only with a surface.
void SdlRenderDevice::ReleaseIdleRendererTextures() {
    // Half a second at 60 frames a second: a pinch or a fade that goes on keeps its copies.
    constexpr std::uint64_t kIdleFrames = 30;
    for (auto& [id, texture] : m_textures) {
        // A copy last used in frame 10 survives while m_frame is at most 40 and goes when it
        // reaches 41.
        if (texture.texture && m_frame - texture.rendererUsedFrame > kIdleFrames) {
            SDL_DestroyTexture(texture.texture);
            texture.texture = nullptr;
            // Without this mark RendererTexture would make a new texture and leave it unfilled.
            texture.rendererStale = true;
        }
    }
}

// To be called after any change to the kept pixels, and only in software mode, since it uses
// m_baked without a check. The renderer's copy is merely marked, so its texture is reused.
void SdlRenderDevice::Invalidate(Texture& texture, TextureId id) {
    texture.rendererStale = true;
    // The run-length surface and the baked copies are made again from the new pixels when next
    // used.
    if (texture.blit) SDL_FreeSurface(texture.blit);
    texture.blit = nullptr;
    m_baked->Forget(id);
}

// In software mode the texture refers to the caller's words without copying them, so a later
// change to them must be announced through SharedPixelsChanged. With an accelerated renderer they
// are uploaded at once.
TextureId SdlRenderDevice::CreateSharedTexture(const SharedPixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 || !pixels.words) return kNoTexture;
    const TextureId id = m_nextTexture++;
    Texture& made = m_textures[id];
    made.width = pixels.width;
    made.height = pixels.height;
    if (m_surface) {
        made.shared = pixels.words;
        made.rendererStale = true;
        return id;
    }
    if (!RendererTexture(made)) {
        m_textures.erase(id);
        return kNoTexture;
    }
    SharedPixelsChanged(id, pixels, {0, 0, pixels.width, pixels.height});
    return id;
}

void SdlRenderDevice::SharedPixelsChanged(TextureId texture, const SharedPixels& pixels,
                                          const PixelRect& area) {
    Texture* target = Find(texture);
    if (!target) return;
    // Still sharing the same words: the new pixels are already in place, and only what was derived
    // from them has to go. A texture that UpdateTexture has given its own words fails this test
    // and takes the base class's way.
    if (m_surface && target->shared == pixels.words) {
        Invalidate(*target, texture);
        return;
    }
    if (m_surface) {
        RenderDevice::SharedPixelsChanged(texture, pixels, area);
        return;
    }
    // The words are the renderer's format already: its texture takes the rows as they are.
    const PixelRect inside = Intersect(area, {0, 0, target->width, target->height});
    // The widths must agree because the offset and pitch below count in rows of the given picture:
    // with a width of 10, the point (2, 3) is word 3 * 10 + 2 = 32.
    if (inside.Empty() || !target->texture || pixels.width != target->width) return;
    SDL_Rect rect{inside.x, inside.y, inside.w, inside.h};
    const std::uint32_t* from = &pixels.words[std::size_t(inside.y) * pixels.width + inside.x];
    if (SDL_UpdateTexture(target->texture, &rect, from, pixels.width * 4) != 0)
        log::Error("texture update: {}", SDL_GetError());
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    auto found = m_textures.find(texture);
    if (found == m_textures.end()) return;
    if (found->second.blit) SDL_FreeSurface(found->second.blit);
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    m_textures.erase(found);
    // The cache is absent with an accelerated renderer.
    if (m_baked) m_baked->Forget(texture);
}

PixelRect SdlRenderDevice::TextureSize(TextureId texture) const {
    const Texture* target = Find(texture);
    return target ? PixelRect{0, 0, target->width, target->height} : PixelRect{};
}

// Puts the innermost clip on the surface itself. ApplyClip sets only the renderer's clip, which
// direct blits and fills do not pass through, so this is called before each of them.
void SdlRenderDevice::ClipSurface() {
    if (m_clips.empty()) {
        SDL_SetClipRect(m_surface, nullptr);
        return;
    }
    const PixelRect& clip = m_clips.back();
    SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_SetClipRect(m_surface, &rect);  // an empty rectangle clips everything away
}

void SdlRenderDevice::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    if (m_surface) {
        // Draws still queued would otherwise land on top of the cleared picture later.
        SDL_RenderFlush(m_renderer);
        // Clearing covers the whole picture whatever clip is pushed; the next direct draw sets its
        // clip again through ClipSurface.
        SDL_SetClipRect(m_surface, nullptr);
        SDL_FillRect(m_surface, nullptr, SDL_MapRGBA(m_surface->format, c.r, c.g, c.b, c.a));
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
}

// Draws an unrotated rectangle straight into the surface. True means finished, also when nothing
// is left to draw; false sends DrawTexture on to the renderer.
bool SdlRenderDevice::BlitDirect(Texture& texture, TextureId id, const PixelRect& source,
                                 const Rect& destination, std::uint32_t tint, bool flipX,
                                 bool flipY) {
    // Whole pixels, as the software renderer would cut the rectangle anyway.
    const int x0 = int(std::lround(destination.x)), y0 = int(std::lround(destination.y));
    // Both edges are rounded, not the size, so rectangles that share an edge meet without a gap or
    // overlap. With x = 10.4 and w = 20.3 the edges are 10 and 31, a width of 21.
    const int x1 = int(std::lround(destination.x + destination.w));
    const int y1 = int(std::lround(destination.y + destination.h));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;  // nothing to draw
    // A source reaching outside the texture would read past its pixels here, so it is left to the
    // renderer.
    if (source.Empty() || source.x < 0 || source.y < 0 || source.x + source.w > texture.width ||
        source.y + source.h > texture.height) {
        return false;
    }
    SDL_Surface* from = nullptr;
    SDL_Rect part{source.x, source.y, source.w, source.h};
    // An unscaled, untinted, unmirrored draw needs no resampling: one surface of the whole texture
    // serves every such source part and is kept until the pixels change.
    if (w == source.w && h == source.h && tint == 0xFFFFFFFFu && !flipX && !flipY) {
        if (!texture.blit)
            texture.blit = MakeBlitSurface(texture.Words(), texture.width, texture.height);
        from = texture.blit;
    } else {
        // The request names all that shapes the result but not the position, so the same picture
        // moving across the screen asks for the same baked copy. That copy is exactly w x h, hence
        // the new source rectangle.
        const BakedBlitCache::Request request{id, source, w, h, tint, flipX, flipY};
        from = m_baked->Find(request, texture.Words(), texture.width);
        part = {0, 0, w, h};
    }
    if (!from) return false;
    SDL_RenderFlush(m_renderer);  // keep the order of what the renderer still holds
    ClipSurface();
    SDL_Rect to{x0, y0, w, h};
    SDL_BlitSurface(from, &part, m_surface, &to);
    return true;
}

void SdlRenderDevice::DrawTexture(TextureId texture, const Rect& source, const Rect& destination,
                                  Color tint, float angleDegrees, bool flipX, bool flipY) {
    Texture* target = Find(texture);
    if (!target || tint.a <= 0.0f || destination.w == 0.0f || destination.h == 0.0f) return;
    SDL_Color c = ToSdl(tint);
    SDL_Rect src{int(std::lround(source.x)), int(std::lround(source.y)), int(std::lround(source.w)),
                 int(std::lround(source.h))};
    // A negative size is a mirror: SDL wants positive rectangles and flip flags.
    SDL_FRect dst{destination.x, destination.y, destination.w, destination.h};
    // A rectangle at x = 100 with a width of -40 covers 60 to 100, so it becomes x = 60, w = 40.
    // The flag is toggled, not set: a negative width together with flipX cancels out.
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flipX = !flipX;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flipY = !flipY;
    }
    if (m_surface && angleDegrees == 0.0f &&
        BlitDirect(*target, texture, {src.x, src.y, src.w, src.h}, {dst.x, dst.y, dst.w, dst.h},
                   ToRgba8(c), flipX, flipY)) {
        return;
    }
    SDL_Texture* sdlTexture = RendererTexture(*target);
    if (!sdlTexture) return;
    // SDL keeps these on the texture from one draw to the next, so they are set for each draw,
    // even for a white tint.
    SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdlTexture, c.a);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angleDegrees == 0.0f && flip == 0) {
        SDL_RenderCopyF(m_renderer, sdlTexture, &src, &dst);
    } else {
        // The null centre makes SDL turn the picture about the middle of dst.
        SDL_RenderCopyExF(m_renderer, sdlTexture, &src, &dst, angleDegrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

// Draws a turned or slanted picture from a baked copy the size of its bounding box. False leaves
// the quad to SDL_RenderGeometry in DrawQuad.
bool SdlRenderDevice::BlitQuad(Texture& texture, TextureId id, const Rect& source, const Quad& quad,
                               std::uint32_t tint) {
    const Vec2* c = quad.corners;
    // Only a parallelogram (any turn, scale or mirror of a rectangle) bakes.
    const Vec2 gap = (c[0] + c[2]) - (c[1] + c[3]);
    if (std::fabs(gap.x) > 0.05f || std::fabs(gap.y) > 0.05f) return false;
    float minX = c[0].x, minY = c[0].y, maxX = c[0].x, maxY = c[0].y;
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, c[k].x), minY = std::min(minY, c[k].y);
        maxX = std::max(maxX, c[k].x), maxY = std::max(maxY, c[k].y);
    }
    // The extra pixel leaves room for a shape that does not end on a whole pixel: a span of 20.3
    // gives 21 + 1 = 22.
    const int w = int(std::ceil(maxX - minX)) + 1, h = int(std::ceil(maxY - minY)) + 1;
    // The limit also keeps the corner offsets below within 16 bits: a span of at most 2047 pixels
    // times 8 is 16376. Anything thinner than half a pixel goes to the renderer.
    if (w > 2048 || h > 2048 || maxX - minX < 0.5f || maxY - minY < 0.5f) return false;
    const PixelRect src{int(std::lround(source.x)), int(std::lround(source.y)),
                        int(std::lround(source.w)), int(std::lround(source.h))};
    if (src.Empty() || src.x < 0 || src.y < 0 || src.x + src.w > texture.width ||
        src.y + src.h > texture.height) {
        return false;
    }
    BakedBlitCache::Request request{id, src, w, h, tint, false, false};
    request.quad = true;
    for (int k = 0; k < 4; ++k) {
        // Offsets are taken from the box's corner, so an equal shape elsewhere gives an equal
        // request. Rounding to eighths lets nearly equal shapes share one: 1.30 becomes 10, which
        // stands for 1.25.
        request.shape[2 * k] = std::int16_t(std::lround((c[k].x - minX) * 8.0f));
        request.shape[2 * k + 1] = std::int16_t(std::lround((c[k].y - minY) * 8.0f));
    }
    SDL_Surface* from = m_baked->Find(request, texture.Words(), texture.width);
    if (!from) return false;
    SDL_RenderFlush(m_renderer);
    ClipSurface();
    // The shape is kept to an eighth of a pixel, the place to a whole one.
    SDL_Rect to{int(std::lround(minX)), int(std::lround(minY)), w, h};
    SDL_Rect all{0, 0, w, h};
    SDL_BlitSurface(from, &all, m_surface, &to);
    return true;
}

void SdlRenderDevice::DrawQuad(TextureId texture, const Rect& source, const Quad& destination,
                               Color tint) {
    Texture* target = Find(texture);
    if (!target || tint.a <= 0.0f) return;
    if (m_surface && BlitQuad(*target, texture, source, destination, ToRgba8(ToSdl(tint)))) return;
    const float tw = float(target->width), th = float(target->height);
    const float u0 = source.x / tw, v0 = source.y / th;
    const float u1 = (source.x + source.w) / tw, v1 = (source.y + source.h) / th;
    // The corners are expected in the order top-left, top-right, bottom-right, bottom-left of the
    // source; another order would twist or mirror the picture.
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Color c = ToSdl(tint);
    SDL_Vertex vertices[4];
    for (int k = 0; k < 4; ++k) {
        vertices[k].position = {destination.corners[k].x, destination.corners[k].y};
        vertices[k].color = c;
        vertices[k].tex_coord = uv[k];
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Texture* sdlTexture = RendererTexture(*target);
    if (!sdlTexture) return;
    // The tint travels in the vertex colours here. A tint left on the texture by DrawTexture would
    // be multiplied in as well, so it is reset to white.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    SDL_RenderGeometry(m_renderer, sdlTexture, vertices, 4, kIndices, 6);
}

// Draws a plain coloured list for kNoTexture, but nothing for an id that is not known. Texture
// coordinates are passed on as they are, so they must already be fractions of the texture's size,
// as SDL expects.
void SdlRenderDevice::DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices) {
    if (vertices.empty() || indices.size() < 3) return;
    Texture* target = texture == kNoTexture ? nullptr : Find(texture);
    if (texture != kNoTexture && !target) return;
    // Indices outside the vertex list would read past it: drop such a triangle list whole.
    for (int index : indices) {
        if (index < 0 || std::size_t(index) >= vertices.size()) return;
    }
    std::vector<SDL_Vertex> converted(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        converted[k].position = {vertices[k].position.x, vertices[k].position.y};
        converted[k].color = ToSdl(vertices[k].color);
        converted[k].tex_coord = {vertices[k].uv.x, vertices[k].uv.y};
    }
    SDL_Texture* sdlTexture = target ? RendererTexture(*target) : nullptr;
    if (sdlTexture) {
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    }
    // Whole triangles only: 8 indices are cut to 8 / 3 * 3 = 6.
    SDL_RenderGeometry(m_renderer, sdlTexture, converted.data(), int(converted.size()),
                       indices.data(), int(indices.size() / 3 * 3));
}

void SdlRenderDevice::FillRect(const Rect& area, Color color) {
    if (color.a <= 0.0f) return;
    SDL_Color c = ToSdl(color);
    // The test is on the rounded byte: an alpha of 0.999 becomes 255 and counts as opaque, while
    // 0.99 becomes 252 and is blended by the renderer.
    if (m_surface && c.a == 255) {
        // Opaque: a plain fill, no blending to do.
        SDL_RenderFlush(m_renderer);
        ClipSurface();
        // Edges are rounded as in BlitDirect, so a fill lines up with a picture drawn to the same
        // rectangle.
        const int x0 = int(std::lround(area.x)), y0 = int(std::lround(area.y));
        SDL_Rect rect{x0, y0, int(std::lround(area.x + area.w)) - x0,
                      int(std::lround(area.y + area.h)) - y0};
        SDL_FillRect(m_surface, &rect, SDL_MapRGBA(m_surface->format, c.r, c.g, c.b, 255));
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect rect{area.x, area.y, area.w, area.h};
    SDL_RenderFillRectF(m_renderer, &rect);
}

// Hands the innermost clip to the renderer; it must follow each change to m_clips.
void SdlRenderDevice::ApplyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const PixelRect& clip = m_clips.back();
    // An empty clip must still clip everything; SDL reads a 0 x 0 rectangle as "no clip".
    SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    // A single pixel above and left of the picture, where nothing shows.
    if (clip.Empty()) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

// Each clip is cut to the one around it, the first to the whole picture, so the last entry alone
// holds the full limit and nested clips can only narrow.
void SdlRenderDevice::PushClip(const PixelRect& area) {
    m_clips.push_back(Intersect(CurrentClip(), area));
    ApplyClip();
}

void SdlRenderDevice::PopClip() {
    // A pop without a matching push is ignored.
    if (m_clips.empty()) return;
    m_clips.pop_back();
    ApplyClip();
}

PixelRect SdlRenderDevice::CurrentClip() const {
    if (!m_clips.empty()) return m_clips.back();
    return {0, 0, Width(), Height()};
}

void SdlRenderDevice::Present() {
    // A frame ends with no clip left over, so the next one starts clean.
    if (!m_clips.empty()) {
        m_clips.clear();
        ApplyClip();
    }
    // This must come before PresentToWindow: it carries out the draws still queued, which in
    // software mode end up in the surface that is copied to the window.
    SDL_RenderPresent(m_renderer);
    if (m_window) PresentToWindow();
    if (m_baked) m_baked->EndFrame();
    // Counted up before the idle check, so a copy used in the frame just shown is already one
    // frame old there.
    ++m_frame;
    if (m_surface) ReleaseIdleRendererTextures();
}

Image SdlRenderDevice::ReadPixels() {
    Image image;
    image.width = Width();
    image.height = Height();
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    // RGBA32 means the byte order red, green, blue, alpha on any machine, matching the image's
    // layout. SDL finishes queued draws before reading; if reading fails, the caller gets an empty
    // image.
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        log::Error("reading the frame back: {}", SDL_GetError());
        image = {};
    }
    return image;
}

bool SdlRenderDevice::SavePng(const Image& image, const std::string& path) {
    return WritePng(image, path);
}

bool SdlRenderDevice::WritePng(const Image& image, const std::string& path) {
    return PngFile::Write(path, image);
}

}  // namespace engine
