#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tablecheck {

// Answers "does the font this language is drawn with have a glyph for this character?" for the
// fonts fontconfig finds by family name. One instance holds the character sets of the fonts it has
// looked up; it is cheap to ask many times.
class GlyphCoverage {
  public:
    GlyphCoverage();
    ~GlyphCoverage();
    GlyphCoverage(const GlyphCoverage&) = delete;
    GlyphCoverage& operator=(const GlyphCoverage&) = delete;

    // The family a language's texts are drawn with: the Korean font for "Korean", the other one
    // for every other language code.
    static std::string FamilyForLanguage(const std::string& languageCode);

    // True when fontconfig has a font of exactly this family (not a fallback); `matched` receives
    // the family fontconfig chose instead when it has none.
    bool HasFamily(const std::string& family, std::string* matched = nullptr);

    // True when the font of that family has a glyph for the code point. A family that is not
    // installed has no glyphs.
    bool HasGlyph(const std::string& family, char32_t codePoint);

    // The code points of `text` (UTF-8) that the family cannot draw, in order of first appearance,
    // each once. Spaces, tabs and line breaks are never reported: they are layout, not glyphs.
    std::vector<char32_t> MissingGlyphs(const std::string& family, const std::string& text);

  private:
    struct Font;
    Font* Lookup(const std::string& family);

    std::vector<std::unique_ptr<Font>> m_fonts;
};

// "U+AC00" style name of a code point, with the character itself for readability.
std::string DescribeCodePoint(char32_t codePoint);

}  // namespace tablecheck
