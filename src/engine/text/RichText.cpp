/*
 * Turns UTF-8 text with markup into runs of code points, each with one look, and back into plain
 * UTF-8. The bytes are decoded first, so the tag scan counts whole characters. The scan hands each
 * '<' to the tag reader; a recognised tag changes the current look, and all other characters join
 * the last run or start a new one when the look differs. Stripping is the same parse with the
 * looks thrown away. The functions share nothing but constant tables, so they may be called in any
 * order.
 */
#include "engine/text/RichText.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// Put out once for each byte that the decoder refuses.
constexpr char32_t kReplacement = 0xFFFD;

struct NamedColor {
    const char* name;
    unsigned rgb;
};

// The names must be lower case, because ParseTagColor lowers its input before it compares.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},     {"green", 0x008000},  {"blue", 0x0000FF},   {"white", 0xFFFFFF},
    {"black", 0x000000},   {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"cyan", 0x00FFFF},
    {"magenta", 0xFF00FF}, {"grey", 0x808080},   {"gray", 0x808080},   {"purple", 0xA020F0},
    {"brown", 0xA52A2A},   {"lime", 0x00FF00},
};

// Gives -1 for a character that is no hex digit, which callers must test before they combine
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed: std::tolower is undefined for the negative values a
    // plain char can hold.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The look in force at one point of the text; tags push and pop these.
struct Look {
    // An empty colour or size means that no tag is in force and the style's own value applies.
    std::optional<Color> color;
    std::optional<float> size;
    // A count and not a flag, so that in <b><b>x</b>y</b> the y is still bold.
    int boldDepth = 0;
};

enum class TagKind { None, ColorOpen, ColorClose, SizeOpen, SizeClose, BoldOpen, BoldClose };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    float size = 0.0f;
    // Filled in before the tag is recognised, so it has a meaning only when kind is not None.
    std::size_t length = 0;  // code points the tag spans, brackets included
};

// Recognises a tag starting at text[i] ('<'); TagKind::None leaves it as plain text.
Tag ReadTag(const std::u32string& text, std::size_t i) {
    Tag tag;
    std::size_t end = text.find(U'>', i);
    // A '>' more than 40 characters away does not close a tag, so a stray '<' in a long text stays
    // text.
    if (end == std::u32string::npos || end - i > 40) return tag;
    std::string body;
    for (std::size_t k = i + 1; k < end; ++k) {
        // The recognised tags are plain ASCII, and a larger code point would be cut short by the
        // cast to char below.
        if (text[k] > 0x7F) return tag;
        body.push_back(static_cast<char>(text[k]));
    }
    tag.length = end - i + 1;
    // Keywords match in any case. Values are taken from body at the same offsets, since lowering
    // keeps the length.
    std::string lower = Lower(body);
    if (lower == "b") {
        tag.kind = TagKind::BoldOpen;
    } else if (lower == "/b") {
        tag.kind = TagKind::BoldClose;
    } else if (lower == "/color") {
        tag.kind = TagKind::ColorClose;
    } else if (lower == "/size") {
        tag.kind = TagKind::SizeClose;
    } else if (lower.rfind("color=", 0) == 0) {
        std::string value = body.substr(6);
        // The quotes must be a matching pair; the size test keeps a lone quote from counting as
        // both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        // An unknown colour leaves the kind at None, so the whole tag stays visible as text.
        if (auto c = ParseTagColor(value)) {
            tag.kind = TagKind::ColorOpen;
            tag.color = *c;
        }
    } else if (lower.rfind("size=", 0) == 0) {
        std::string value = body.substr(5);
        char* stop = nullptr;
        float size = std::strtof(value.c_str(), &stop);
        // The number must fill the whole value, so "12px" is refused. The range test also turns
        // away zero, negative numbers, infinity and NaN.
        if (!value.empty() && stop && *stop == '\0' && size > 0.0f && size < 10000.0f) {
            tag.kind = TagKind::SizeOpen;
            tag.size = size;
        }
    }
    return tag;
}

// Compares the optionals themselves, so an unset colour differs from a tag that names the same
// colour as the style.
bool SameLook(const TextRun& run, const Look& look) {
    return run.color == look.color && run.size == look.size && run.bold == (look.boldDepth > 0);
}

}  // namespace

std::optional<Color> ParseTagColor(const std::string& value) {
    if (!value.empty() && value[0] == '#') {
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned bytes[4] = {0, 0, 0, 255};
        // Each step reads one pair of digits after the '#': k = 2 reads characters 3 and 4 into
        // bytes[1]. "#FF8000" gives 255, 128, 0 and the default alpha.
        for (std::size_t k = 0; k + 1 < value.size(); k += 2) {
            int hi = HexDigit(value[k + 1]);
            int lo = HexDigit(value[k + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[k / 2] = static_cast<unsigned>(hi * 16 + lo);
        }
        return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    }
    std::string lower = Lower(value);
    for (const NamedColor& named : kNamedColors) {
        if (lower == named.name) return Color::Hex(named.rgb);
    }
    return std::nullopt;
}

std::u32string DecodeUtf8(const std::string& utf8) {
    std::u32string out;
    // A sequence yields no more code points than it has bytes, so this is enough room.
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte tells how many continuation bytes follow, and each of those adds six bits.
        // E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from F8 up, cannot start a character.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n) {
                valid = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are refused like broken bytes.
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        // C0 80 would decode to 0, below the minimum 0x80 for two bytes, so it gives two U+FFFD
        // instead.
        if (!valid || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Moves on by one byte and not by the whole sequence, so a good character after a
            // broken lead survives: E2 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Picks the shortest form by range and does not check the values; it expects valid code points, as
// DecodeUtf8 yields them. 0xAC00 becomes EA B0 80.
std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::vector<TextRun> ParseRichText(const std::string& utf8, bool rich) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<TextRun> runs;
    // Each open tag saves the value it replaced, so closing restores the enclosing one.
    std::vector<std::optional<float>> sizes;
    std::vector<std::optional<Color>> colors;
    Look look;

    // Runs are made only when a character arrives, so tags with nothing between them leave no
    // empty run, and "a<b></b>b" is one run.
    auto append = [&](char32_t cp) {
        if (runs.empty() || !SameLook(runs.back(), look)) {
            TextRun run;
            run.color = look.color;
            run.size = look.size;
            run.bold = look.boldDepth > 0;
            runs.push_back(std::move(run));
        }
        runs.back().text.push_back(cp);
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == U'<') {
            Tag tag = ReadTag(text, i);
            bool consumed = true;
            switch (tag.kind) {
                case TagKind::ColorOpen:
                    // Colours and sizes have separate stacks, so their tags may cross without
                    // disturbing each other.
                    colors.push_back(look.color);
                    look.color = tag.color;
                    break;
                case TagKind::ColorClose:
                    // A closing tag with no open one is still removed from the text and leaves the
                    // style's colour in force.
                    if (colors.empty()) {
                        look.color.reset();
                    } else {
                        look.color = colors.back();
                        colors.pop_back();
                    }
                    break;
                case TagKind::SizeOpen:
                    sizes.push_back(look.size);
                    look.size = tag.size;
                    break;
                case TagKind::SizeClose:
                    if (sizes.empty()) {
                        look.size.reset();
                    } else {
                        look.size = sizes.back();
                        sizes.pop_back();
                    }
                    break;
                case TagKind::BoldOpen:
                    ++look.boldDepth;
                    break;
                case TagKind::BoldClose:
                    // Without the floor at zero a stray </b> would cancel the next <b>.
                    if (look.boldDepth > 0) --look.boldDepth;
                    break;
                case TagKind::None:
                    // Just the '<' becomes text and the scan goes on behind it, so in "<<b>x" the
                    // real tag is still found.
                    consumed = false;
                    break;
            }
            if (consumed) {
                // One less than the tag's length, because the loop adds the last step itself.
                i += tag.length - 1;
                continue;
            }
        }
        append(text[i]);
    }
    return runs;
}

// Parses with tags on whatever the style says; bytes that were invalid come out as an encoded
// U+FFFD.
std::string StripRichText(const std::string& utf8) {
    std::u32string plain;
    for (const TextRun& run : ParseRichText(utf8, true))
        plain += run.text;
    return EncodeUtf8(plain);
}

}  // namespace engine
