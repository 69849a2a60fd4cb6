/*
 * Resolves a font family through fontconfig and tests code points against the character set of the
 * font found. HasFamily and HasGlyph both go through Lookup, which asks fontconfig once per family
 * name and keeps the answer, a failed one included. MissingGlyphs builds on HasGlyph, and
 * DescribeCodePoint turns its results into readable text.
 */
#include "GlyphCoverage.h"

#include "core/TableCheck.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace tablecheck {

namespace {

constexpr const char* kKoreanFamily = "NanumSquareRound";
constexpr const char* kDefaultFamily = "M PLUS 1";

// Ignores case, so a font that spells its name "nanumsquareround" still counts as the family asked
// for.
bool SameFamily(const char* a, const std::string& b) {
    return strcasecmp(a, b.c_str()) == 0;
}

// The lead byte tells the length and each later byte carries six bits: U+AC00 takes the three-byte
// branch and becomes EA B0 80.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

struct GlyphCoverage::Font {
    std::string family;
    std::string matchedFamily;
    bool exact = false;
    FcCharSet* charset = nullptr;  // owned copy; null when the family is not installed

    ~Font() {
        if (charset) FcCharSetDestroy(charset);
    }
};

GlyphCoverage::GlyphCoverage() {
    FcInit();
}

// Defined here because destroying m_fonts needs the full Font type, which the header only
// declares.
GlyphCoverage::~GlyphCoverage() = default;

std::string GlyphCoverage::FamilyForLanguage(const std::string& languageCode) {
    return languageCode == "Korean" ? kKoreanFamily : kDefaultFamily;
}

GlyphCoverage::Font* GlyphCoverage::Lookup(const std::string& family) {
    // Compares the exact spelling, unlike SameFamily: another casing of a known name gets its own
    // entry.
    for (auto& font : m_fonts) {
        if (font->family == family) return font.get();
    }
    auto font = std::make_unique<Font>();
    font->family = family;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcFontMatch expects a pattern that has been through both substitutions, so they must come
    // before it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    if (match) {
        // fontconfig always answers with some font; only a font that carries the asked family
        // among its names is the one the game will draw with.
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (i == 0) font->matchedFamily = reinterpret_cast<const char*>(name);
            if (SameFamily(reinterpret_cast<const char*>(name), family)) font->exact = true;
        }
        FcCharSet* charset = nullptr;
        if (font->exact && FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch) {
            // The set read from the match belongs to it and goes away with FcPatternDestroy below;
            // the copy keeps it alive until ~Font.
            font->charset = FcCharSetCopy(charset);
        }
        FcPatternDestroy(match);
    }
    m_fonts.push_back(std::move(font));
    // The entry sits behind a unique_ptr, so this pointer stays valid when m_fonts grows.
    return m_fonts.back().get();
}

bool GlyphCoverage::HasFamily(const std::string& family, std::string* matched) {
    Font* font = Lookup(family);
    // Filled in on success too, and left empty when fontconfig returned no font at all.
    if (matched) *matched = font->matchedFamily;
    return font->exact && font->charset != nullptr;
}

bool GlyphCoverage::HasGlyph(const std::string& family, char32_t codePoint) {
    Font* font = Lookup(family);
    return font->charset && FcCharSetHasChar(font->charset, codePoint);
}

// For a family without a character set every code point except the skipped blanks comes back as
// missing, so ask HasFamily first to tell the two cases apart.
std::vector<char32_t> GlyphCoverage::MissingGlyphs(const std::string& family,
                                                   const std::string& text) {
    std::vector<char32_t> codePoints;
    DecodeUtf8(text, codePoints);
    std::vector<char32_t> missing;
    for (char32_t c : codePoints) {
        if (c == U' ' || c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (HasGlyph(family, c)) continue;
        if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    }
    return missing;
}

std::string DescribeCodePoint(char32_t codePoint) {
    std::string glyph;
    // Control characters get the number alone, as printing them could break the line: a line feed
    // gives "U+000A", while U+0041 gives "U+0041 'A'".
    if (codePoint >= 0x20 && codePoint != 0x7F) AppendUtf8(glyph, codePoint);
    return glyph.empty() ? fmt::format("U+{:04X}", static_cast<uint32_t>(codePoint))
                         : fmt::format("U+{:04X} '{}'", static_cast<uint32_t>(codePoint), glyph);
}

}  // namespace tablecheck
