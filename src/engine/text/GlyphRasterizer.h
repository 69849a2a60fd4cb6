#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A font opened by a rasterizer at one pixel size; -1 is "no font".
using FontId = int;
inline constexpr FontId kNoFont = -1;

// Vertical measures of an opened font in pixels.
struct FontMetrics {
    int ascent = 0;    // baseline to the top of the tallest glyph
    int descent = 0;   // baseline to the bottom of the lowest glyph (positive)
    int lineSkip = 0;  // recommended distance between two baselines
};

// One rasterized glyph: an 8-bit coverage mask placed relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width x height, rows top to bottom
    int left = 0;                        // x of the mask's left column relative to the pen
    int top = 0;                         // y of the mask's top row relative to the baseline (down)
    int advance = 0;                     // how far the pen moves after this glyph
};

// Turns font files into glyph masks; the text engine does all layout on top of it. The backend
// implements it (SDL2_ttf); tests may too. Everything runs on the main thread.
class GlyphRasterizer {
  public:
    virtual ~GlyphRasterizer() = default;

    // Opens a font file at a pixel size; syntheticBold asks the rasterizer to embolden a face
    // that has no bold file. Returns kNoFont (logged) when the file cannot be opened. The
    // rasterizer owns the font until it is destroyed.
    virtual FontId OpenFont(const std::string& path, int pixelSize, bool syntheticBold) = 0;
    // Vertical measures of an opened font.
    virtual FontMetrics Metrics(FontId font) const = 0;
    // True when the font really has a glyph for the code point (no fallback box).
    virtual bool HasGlyph(FontId font, char32_t codePoint) const = 0;
    // Rasterizes one glyph; false when the font cannot draw it.
    virtual bool RenderGlyph(FontId font, char32_t codePoint, GlyphBitmap& out) = 0;
    // Extra advance in pixels between two neighbouring glyphs (usually 0 or negative).
    virtual int Kerning(FontId font, char32_t previous, char32_t next) const = 0;
};

}  // namespace engine
