#pragma once

#include <vector>

#include "engine/text/GlyphRasterizer.h"
#include "engine/util/Math.h"

namespace engine {

// One glyph placed by the layout: pen position on its baseline, relative to the top-left of
// the laid-out block (pixels, y down).
struct PlacedGlyph {
    FontId font = kNoFont;
    char32_t codePoint = 0;
    float x = 0.0f;
    float baseline = 0.0f;
    Color color;
};

// One line of a layout.
struct LayoutLine {
    float width = 0.0f;   // advance width of the line's glyphs
    float top = 0.0f;     // y of the line's top in the block
    float height = 0.0f;  // distance to the next line's top
};

// The result of laying out a text: what to draw and how much room it takes.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<LayoutLine> lines;
    Vec2 size;                   // block size: widest line x total height
    Rect placement;              // where the block sits in its box (alignment applied)
    float fontSize = 0.0f;       // the base size used (after best fit)
    bool fits = true;            // the block fits its box (always true for an unbounded box)
    bool missingGlyphs = false;  // a visible character had no glyph in its font
};

}  // namespace engine
