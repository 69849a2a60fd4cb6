#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/AtlasPage.h"
#include "engine/render/Sprite.h"

namespace engine {

// Sprites by name. Get("brick/brick_2") reads "art/brick/brick_2.svg" through Resources and an
// optional side file "art/brick/brick_2.json" with the sprite's metadata:
//   {"pivot": [0.5, 0.5], "border": [left, bottom, right, top], "pixelsPerUnit": 100,
//    "space": "ui"}
// (border in SVG pixels; every key optional, defaults as in SpriteMeta; "space" is "ui" or
// "world", and names under "ui/" are UI sprites unless the side file says otherwise). The SVG
// is rasterized with librsvg at the scale it is shown at (see RasterScaleFor), so a sprite
// drawn at its own size is copied pixel for pixel; sprites are packed into 1024 x 1024 atlas
// pages (a picture over half a page wide or high gets a page of its own size), and the pixels are
// kept in a disk cache of uncompressed files named by (hash of the SVG bytes, scale; see
// SpriteCacheFile), so a second start maps pixels instead of rasterizing. The build bakes the
// game's art for its default window into a second, read-only folder of the same files
// (tools/baked_art), so even a first start finds most pictures drawn. A missing or broken file is
// logged once and answered with a magenta placeholder sprite, so the gap is visible on screen.
// Everything runs on the main thread; the library lives for the run (Clear resets it).
class SpriteLibrary {
  public:
    static constexpr int kPageSize = 1024;

    // The sprite of a name, loaded on first use; never null (the placeholder on failure).
    static SpritePtr Get(const std::string& name);
    // A sprite from pixels made in code (the designSize is its size in design units; the image
    // may have more pixels for sharpness). Replaces an earlier sprite of the same name.
    static SpritePtr Add(const std::string& name, const Image& image, Vec2 designSize,
                         const SpriteMeta& meta = {});
    // The sprite of a name as Get gives it, except that one not loaded yet goes on an atlas page
    // of its own: for a picture loaded while the pages may already be on screen (one loaded when
    // first seen), so no page that was drawn is ever written again.
    static SpritePtr GetApart(const std::string& name);
    // True when the sprite is loaded (does not load it).
    static bool IsLoaded(const std::string& name);

    // What a sprite will be, without its pixels: its metadata and design size, exactly what the
    // loaded sprite's Meta() and DesignSize() say. Read from the loaded sprite, else from the
    // header of the picture the cache or the baked folder holds for it; loads the sprite (as
    // Get) only when neither has one.
    struct Shape {
        SpriteMeta meta;
        Vec2 designSize;
        Vec2 WorldSize() const { return designSize / meta.pixelsPerUnit; }
        // The local rectangle the sprite covers around its pivot, unflipped.
        Rect LocalRect() const;
    };
    static Shape ShapeOf(const std::string& name);

    // The folder of the sprite cache. Default: $XDG_CACHE_HOME/quillmere/sprites, else
    // ~/.cache/quillmere/sprites; an empty folder turns the cache off.
    static void SetCacheFolder(const std::string& folder);
    static std::string CacheFolder();
    // The read-only folder of pictures the build baked, looked in when the cache has none.
    // None by default (the program names the build's folder).
    static void SetBakedFolder(const std::string& folder);
    static std::string BakedFolder();
    // The hash that names an SVG's pictures in the cache (with the scale): "<hash>_<scale x
    // 1000>.sprite", the hash as 16 hex digits.
    static std::uint64_t CacheHash(const std::vector<unsigned char>& svg);

    // Texture pixels per design unit for a sprite at the current screen scale: the canvas scale
    // for a UI sprite, the default world camera's pixels per unit / pixelsPerUnit for a world
    // sprite (to 1/1000, the precision of the cache's names).
    static float RasterScaleFor(const SpriteMeta& meta);
    // Re-rasterizes every loaded SVG sprite when the screen scale moved by more than a quarter
    // since they were made (a big resize); the render pass calls it once per frame.
    static void RefreshScale();
    // Frees the textures of pages no sprite uses any more (after a re-rasterization).
    static void ReleaseRetired(RenderDevice& device);

    // Counters for tests and the log: SVGs rasterized, sprites found in the disk cache, sprites
    // found among the baked pictures.
    static int RasterizedCount();
    static int DiskCacheHits();
    static int BakedHits();
    // Forgets every sprite, page and counter (tests; textures die with their device).
    static void Clear();

  private:
    struct Entry {
        SpritePtr sprite;
        std::vector<unsigned char> svg;  // kept for re-rasterization; empty for code-made sprites
        Image image;                     // code-made sprites keep their pixels
        bool apart = false;              // on a page of its own (GetApart)
    };
    static SpriteLibrary& Instance();
    SpritePtr Load(const std::string& name, bool apart);
    // Rasterizes (or reads from the disk cache) and places an SVG entry at a scale.
    bool Rasterize(Entry& entry, float scale);
    void Place(Sprite& sprite, const PixelView& image, float rasterScale, Vec2 designSize,
               bool apart = false);
    void Place(Sprite& sprite, const Image& image, float rasterScale, Vec2 designSize,
               bool apart = false);
    // A padded picture laid out as a page holding it alone (a mapped cache file).
    void Place(Sprite& sprite, const SharedPixels& padded, float rasterScale, Vec2 designSize,
               bool apart = false);
    // Places a width x height picture: on a page of its own made by `alone` when it is large or
    // `apart`, else by `insert` onto the first page with room (a new one when none has).
    void PlaceOn(Sprite& sprite, int width, int height, float rasterScale, Vec2 designSize,
                 bool apart, const std::function<std::shared_ptr<AtlasPage>()>& alone,
                 const std::function<bool(AtlasPage&, PixelRect&)>& insert);
    SpritePtr Placeholder(const std::string& name, bool apart);

    std::unordered_map<std::string, Entry> m_entries;
    std::unordered_map<std::string, Shape> m_shapes;  // shapes read from headers, not loaded
    std::vector<std::shared_ptr<AtlasPage>> m_pages;
    std::vector<std::shared_ptr<AtlasPage>> m_retired;
    std::string m_cacheFolder;
    bool m_cacheFolderSet = false;
    std::string m_bakedFolder;
    float m_scaleBasis = 0.0f;  // canvas scale the loaded sprites were rasterized for
    int m_rasterized = 0;
    int m_cacheHits = 0;
    int m_bakedHits = 0;
};

}  // namespace engine
