#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/video/BakedBlitCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/util/DefaultInitAllocator.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The render device over an SDL_Renderer: a window's hardware renderer, or SDL's software
// renderer drawing into an offscreen surface, for headless runs and for a window without
// hardware rendering (the surface is copied onto the window's own surface at each present, so a
// software window draws exactly as fast as a headless frame: SDL's own window software renderer
// draws every copy through its slow general path into the window's pixel format). All paths draw
// the same picture. Textures are kept in ARGB8888, the format SDL's
// software blitters are fastest in; callers still hand RGBA bytes (RenderDevice.h).
//
// Offscreen, the device also keeps each texture's pixels and draws the common cases straight
// onto the surface with SDL's surface blitter, which the software renderer itself uses for
// copies: 1:1 copies from run-length encoded surfaces, scaled / tinted / mirrored copies baked
// once (BakedBlitCache), turned quads baked likewise, opaque fills as plain fills. Free
// triangles, blended fills and one-off copies go through the software renderer. A steady frame is
// then mostly run-length copies.
class SdlRenderDevice : public RenderDevice {
  public:
    // A renderer for a window: accelerated with vsync if possible, then accelerated, then the
    // offscreen surface presented into the window. The surface is used at once when
    // SDL_RENDER_DRIVER asks for "software" or when the machine has no GPU (unless
    // SDL_RENDER_DRIVER names another renderer). Returns nullptr (logged) when none can be made.
    // The window stays the caller's and must outlive the device.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, bool vsync = true);
    // An offscreen surface of width x height pixels with the software renderer; needs no
    // display and no SDL_Init. Returns nullptr (logged) on failure.
    static std::unique_ptr<SdlRenderDevice> Offscreen(int width, int height);

    // Writes RGBA pixels as a PNG file (PngFile: fast deflate, no filters); false (logged) on
    // failure.
    static bool WritePng(const Image& image, const std::string& path);

    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int Width() const override;
    int Height() const override;
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    // Offscreen the texture draws from the shared pixels themselves; a window's renderer gets
    // them as they are (they are already in its format).
    TextureId CreateSharedTexture(const SharedPixels& pixels) override;
    void SharedPixelsChanged(TextureId texture, const SharedPixels& pixels,
                             const PixelRect& area) override;
    void UpdateTexture(TextureId texture, const PixelRect& area, const std::uint8_t* rgba,
                       int pitch) override;
    void DestroyTexture(TextureId texture) override;
    PixelRect TextureSize(TextureId texture) const override;
    void Clear(Color color) override;
    void DrawTexture(TextureId texture, const Rect& source, const Rect& destination, Color tint,
                     float angleDegrees = 0.0f, bool flipX = false, bool flipY = false) override;
    void DrawQuad(TextureId texture, const Rect& source, const Quad& destination,
                  Color tint) override;
    void DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void FillRect(const Rect& area, Color color) override;
    void PushClip(const PixelRect& area) override;
    void PopClip() override;
    PixelRect CurrentClip() const override;
    void Present() override;
    Image ReadPixels() override;
    bool SavePng(const Image& image, const std::string& path) override;

    // True when drawing goes through SDL's software renderer.
    bool IsSoftware() const { return m_software; }
    // The SDL renderer, for the backend only (the window code sets logical sizes through it).
    SDL_Renderer* Renderer() const { return m_renderer; }
    // The offscreen cache of baked copies; null for a window (tests read its size).
    const BakedBlitCache* Baked() const { return m_baked.get(); }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Offscreen only: the pixels (the texture's own, or shared with their owner), and a
        // run-length surface over them made on first use. (Own words are left uninitialised
        // when made: every texture is written whole before it is drawn.)
        std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>> words;
        std::shared_ptr<std::uint32_t[]> shared;
        std::uint32_t* Words() { return shared ? shared.get() : words.data(); }
        SDL_Surface* blit = nullptr;
        // Offscreen only: `texture` is made (and refreshed from `words`) when a draw needs it,
        // and freed again when no draw needed it for a while (see ReleaseIdleRendererTextures).
        bool rendererStale = false;
        std::uint64_t rendererUsedFrame = 0;
    };

    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
    // Whether the machine has a GPU to render with (Linux: a DRM render node).
    static bool HasGpu();
    // The offscreen surface of the window's size, presented into the window.
    static std::unique_ptr<SdlRenderDevice> ForWindowSurface(SDL_Window* window);
    // Copies the offscreen surface onto the window (letterboxed when the window was resized).
    void PresentToWindow();
    Texture* Find(TextureId texture);
    const Texture* Find(TextureId texture) const;
    void ApplyClip();
    // The renderer's texture of a texture, made or refreshed when needed; null (logged) when it
    // cannot be made.
    SDL_Texture* RendererTexture(Texture& texture);
    // Offscreen: frees the renderer's copies of textures no draw went through the renderer for
    // in the last frames (once a copy is baked, the renderer's copy of a page only holds
    // megabytes); a later draw makes it again from the kept pixels.
    void ReleaseIdleRendererTextures();
    // Offscreen: the kept pixels changed; what was made from them is made again when needed.
    void Invalidate(Texture& texture, TextureId id);
    // Offscreen: draws a copy straight onto the surface; false to leave it to the renderer.
    bool BlitDirect(Texture& texture, TextureId id, const PixelRect& source,
                    const Rect& destination, std::uint32_t tint, bool flipX, bool flipY);
    // Offscreen: draws a turned quad from a baked picture; false to leave it to the renderer.
    bool BlitQuad(Texture& texture, TextureId id, const Rect& source, const Quad& quad,
                  std::uint32_t tint);
    // Offscreen: points the surface's clip at the clip in force, as the renderer does.
    void ClipSurface();

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // the offscreen target, owned; nullptr for a GPU window
    SDL_Window* m_window = nullptr;    // the window a software surface is presented into
    bool m_software = false;
    TextureId m_nextTexture = 1;
    std::uint64_t m_frame = 0;  // frames presented
    std::unordered_map<TextureId, Texture> m_textures;
    std::unique_ptr<BakedBlitCache> m_baked;
    std::vector<PixelRect> m_clips;
};

}  // namespace engine
