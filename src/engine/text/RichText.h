#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace engine {

// A stretch of text with one look, as the rich-text tags set it.
struct TextRun {
    std::u32string text;
    std::optional<Color> color;  // from <color=...>; none: the style's colour
    std::optional<float> size;   // from <size=N>, the tag's number as written
    bool bold = false;           // inside <b> (or the style is bold)
};

// Reads rich-text tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, green, blue,
// white, black, yellow, orange, cyan, magenta, grey/gray, purple, brown, lime), <size=N>, <b>,
// each closed by </color>, </size>, </b> (closing restores the enclosing value). Anything else
// that looks like a tag, and every tag when `rich` is false, is kept as text. Invalid UTF-8
// bytes become U+FFFD. Consecutive characters of one look form one run.
std::vector<TextRun> ParseRichText(const std::string& utf8, bool rich = true);

// The text without its tags (what a player reads), as UTF-8.
std::string StripRichText(const std::string& utf8);

// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(const std::string& utf8);
// Encodes code points as UTF-8.
std::string EncodeUtf8(const std::u32string& text);

// A named colour of the tags or "#RRGGBB[AA]"; nothing when it is neither.
std::optional<Color> ParseTagColor(const std::string& value);

}  // namespace engine
