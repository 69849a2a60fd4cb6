#pragma once

#include <string>

#include "engine/util/Math.h"

namespace engine {

// Horizontal placement of each line in its box.
enum class TextAlign { Left, Center, Right };
// Vertical placement of the block of lines in its box.
enum class TextVAlign { Top, Middle, Bottom };

// How a text is laid out and coloured. Sizes are output pixels: the UI multiplies its canvas
// units by the canvas scale, world text its world units by the pixels per unit.
struct TextStyle {
    std::string family = "M PLUS 1";  // font family; the caller picks it by language
    float size = 32.0f;               // em size in pixels
    Color color;                      // colour of text outside colour tags; alpha fades freely
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVAlign vAlign = TextVAlign::Middle;
    bool wrap = true;          // break lines at the box width (never when the width is 0)
    float lineSpacing = 1.0f;  // multiple of the font's line distance
    bool richText = true;      // read <color>, <size>, <b> tags; off prints them literally
    bool bestFit = false;      // shrink from maxSize to minSize until the text fits the box
    float minSize = 10.0f;
    float maxSize = 64.0f;
    float tagSizeScale = 1.0f;   // <size=N> means N * tagSizeScale pixels (the canvas scale)
    int visibleCharacters = -1;  // typewriter effects: only this many characters (-1: all)

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
