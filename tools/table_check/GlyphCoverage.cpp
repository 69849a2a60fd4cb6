#include "GlyphCoverage.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace tablecheck {

namespace {

constexpr const char* kKoreanFamily = "NanumSquareRound";
constexpr const char* kDefaultFamily = "M PLUS 1";

bool SameFamily(const char* a, const std::string& b) {
    return strcasecmp(a, b.c_str()) == 0;
}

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

GlyphCoverage::~GlyphCoverage() = default;

std::string GlyphCoverage::FamilyForLanguage(const std::string& languageCode) {
    return languageCode == "Korean" ? kKoreanFamily : kDefaultFamily;
}

GlyphCoverage::Font* GlyphCoverage::Lookup(const std::string& family) {
    for (auto& font : m_fonts) {
        if (font->family == family) return font.get();
    }
    auto font = std::make_unique<Font>();
    font->family = family;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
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
            font->charset = FcCharSetCopy(charset);
        }
        FcPatternDestroy(match);
    }
    m_fonts.push_back(std::move(font));
    return m_fonts.back().get();
}

bool GlyphCoverage::HasFamily(const std::string& family, std::string* matched) {
    Font* font = Lookup(family);
    if (matched) *matched = font->matchedFamily;
    return font->exact && font->charset != nullptr;
}

bool GlyphCoverage::HasGlyph(const std::string& family, char32_t codePoint) {
    Font* font = Lookup(family);
    return font->charset && FcCharSetHasChar(font->charset, codePoint);
}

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

bool DecodeUtf8(const std::string& text, std::vector<char32_t>& out, size_t* badOffset) {
    out.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        int length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        }
        bool ok = length > 0 && i + length <= size;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) ok = false;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (value < kMinimum[length] || value > 0x10FFFF ||
                   (value >= 0xD800 && value <= 0xDFFF))) {
            ok = false;
        }
        if (!ok) {
            if (badOffset) *badOffset = i;
            return false;
        }
        out.push_back(value);
        i += length;
    }
    return true;
}

std::string DescribeCodePoint(char32_t codePoint) {
    std::string glyph;
    if (codePoint >= 0x20 && codePoint != 0x7F) AppendUtf8(glyph, codePoint);
    return glyph.empty() ? fmt::format("U+{:04X}", static_cast<uint32_t>(codePoint))
                         : fmt::format("U+{:04X} '{}'", static_cast<uint32_t>(codePoint), glyph);
}

}  // namespace tablecheck
