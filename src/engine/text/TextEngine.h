#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderDevice.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphRasterizer.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

// A text rendered into a texture, ready to draw. `placement` is where the texture goes relative
// to the top-left corner of the box it was laid out in (pixels; it may stick out of the box when
// the text overflows). Owned by the text engine's cache: valid until the next Prepare or Draw.
struct TextTexture {
    TextureId texture = kNoTexture;
    int width = 0;
    int height = 0;
    Rect placement;
    Rect block;             // the laid-out block (advance widths and line heights) in the box
    float fontSize = 0.0f;  // the size used after best fit
};

// Design notes: layout works glyph by glyph on top of a GlyphRasterizer, so word wrap, rich-text
// runs of mixed sizes and best fit share one measuring path. Glyph masks are cached per (font,
// size, bold, code point); a finished text is composited on the CPU into one RGBA texture and
// cached per (text, style, box) with least-recently-used eviction, so a screen of static labels
// costs one textured quad each per frame. The base colour's alpha is never baked: it becomes the
// draw tint, so fades reuse the texture.
class TextEngine {
  public:
    // Takes the rasterizer (the backend's SDL2_ttf one, or a test's) and the font library.
    explicit TextEngine(std::unique_ptr<GlyphRasterizer> rasterizer);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The text engine every text component uses; set by the backend at start-up (nullptr until
    // then: texts then draw nothing). The engine object stays owned by the installer.
    static TextEngine* Current();
    static void SetCurrent(TextEngine* engine);

    // Lays out a text in a box of the given size (pixels; width 0 = no wrapping, height 0 = no
    // limit for best fit). The result is the caller's.
    TextLayout Layout(const std::string& text, const TextStyle& style, Vec2 box);
    // Size of the laid-out text (the preferred size of a label).
    Vec2 Measure(const std::string& text, const TextStyle& style, Vec2 box);

    // Lays out and renders a text for a device, from the cache when it was rendered before.
    // Returns nullptr for an empty text. See TextTexture for the lifetime of the result.
    const TextTexture* Prepare(RenderDevice& device, const std::string& text,
                               const TextStyle& style, Vec2 box);
    // Draws a text laid out in a box (output pixels); tint multiplies the colours (and the
    // style's alpha); the whole block turns by angleDegrees around the box centre.
    void Draw(RenderDevice& device, const std::string& text, const TextStyle& style,
              const Rect& box, Color tint = {}, float angleDegrees = 0.0f);

    // The largest number of rendered texts kept (default 512, and at most 64 MB of pixels);
    // older ones are freed first.
    void SetCacheCapacity(std::size_t entries);
    // Rendered texts in the cache now.
    std::size_t CachedTexts() const { return m_cache.size(); }
    // Frees every cached texture on the device that made them; when another device (or none)
    // is given the textures are only forgotten (a device frees its textures when it goes).
    // Switching devices in Prepare does this by itself.
    void ClearCache(RenderDevice* device);

    // True when the family's font has a glyph for every visible character of the text
    // (tags skipped); the rasterizer's own answer, which tests compare with fontconfig's.
    bool FontHasGlyphs(const std::string& family, bool bold, const std::string& text);

    // Families tried, in order, for a character the text's own font has no glyph for (a symbol
    // such as a star in a font made for words). Empty by default: such a character is then
    // reported missing and left out. Set it before texts are drawn: cached texts keep their look.
    void SetFallbackFamilies(std::vector<std::string> families);

    // The font files and coverage answers this engine draws with (owned by it).
    FontLibrary& Fonts() { return m_fonts; }
    // The rasterizer it was given (owned by it).
    GlyphRasterizer& Rasterizer() { return *m_rasterizer; }

  private:
    struct GlyphKey {
        FontId font;
        char32_t codePoint;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const {
            return std::hash<std::uint64_t>()((std::uint64_t(k.font) << 32) ^ k.codePoint);
        }
    };

    // Lays out parsed runs at one base size (the step best fit repeats), in passes: Shape, then
    // line breaking, stacking, glyph and block placement.
    TextLayout LayoutAt(const std::vector<TextRun>& runs, const TextStyle& style, float size,
                        Vec2 box);
    // The first pass: every character with its font (a fallback font for a symbol the text's
    // font lacks), colour, visibility and advance (kerning included).
    struct ShapedText;
    ShapedText Shape(const std::vector<TextRun>& runs, const TextStyle& style, float size);
    // Logs a glyph the font lacks, once per font and code point.
    void ReportMissingGlyph(FontId font, char32_t codePoint, const std::string& family);
    // The rasterizer's font for a family, style and pixel size (opened once).
    FontId FontFor(const std::string& family, bool bold, int pixelSize);
    // The first fallback family's font at that size that has the code point, or kNoFont.
    FontId FallbackFor(char32_t codePoint, bool bold, int pixelSize);
    // The glyph mask of a code point, cached; nullptr when the font cannot draw it.
    const GlyphBitmap* Glyph(FontId font, char32_t codePoint);
    // What makes two rendered texts the same picture (the base alpha left out: it is a tint).
    struct TextKey {
        std::string text;
        TextStyle style;
        Vec2 box;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& key) const;
    };
    static TextKey CacheKey(const std::string& text, const TextStyle& style, Vec2 box);
    // Frees the least recently used texts until `keep` remain and `incomingBytes` more fit the
    // byte budget.
    void Evict(RenderDevice& device, std::size_t keep, std::size_t incomingBytes = 0);

    std::unique_ptr<GlyphRasterizer> m_rasterizer;
    FontLibrary m_fonts;
    std::vector<std::string> m_fallbackFamilies;
    std::unordered_map<std::string, FontId> m_openFonts;
    std::unordered_map<GlyphKey, GlyphBitmap, GlyphKeyHash> m_glyphs;
    std::unordered_map<GlyphKey, bool, GlyphKeyHash> m_failedGlyphs;
    std::unordered_map<GlyphKey, bool, GlyphKeyHash> m_reportedMissing;

    struct CacheEntry {
        TextKey key;
        TextTexture texture;
    };
    std::list<CacheEntry> m_lru;  // most recently used first
    std::unordered_map<TextKey, std::list<CacheEntry>::iterator, TextKeyHash> m_cache;
    std::size_t m_capacity = 512;
    std::size_t m_cachedBytes = 0;  // pixels of the cached textures, 4 bytes each
    static constexpr std::size_t kCacheBudgetBytes = 64u << 20;
    std::uint64_t m_deviceSerial = 0;
};

}  // namespace engine
