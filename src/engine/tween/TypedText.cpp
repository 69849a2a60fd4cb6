/*
 * Walks the source once, copying each character and recognised tag into one well-formed string
 * while a stack holds the names of the tags still open. After each visible character it records
 * where a prefix may end and which closings that prefix needs. A prefix for any count is then one
 * cut of that string plus one stored suffix, with no parsing at typing time. The two record lists
 * grow together, so the same index fits both.
 */
#include "engine/tween/TypedText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// Tags longer than this are text: the renderer reads them the same way.
constexpr std::size_t kMaxTagLength = 40;

enum class TagKind { None, Open, Close };

struct TagInfo {
    TagKind kind = TagKind::None;
    std::string name;
    std::size_t length = 0;  // bytes, brackets included
};

// The whole string must be consumed, so "24" passes and "24px" does not. Whatever else strtod
// accepts, such as "1e2", passes too.
bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// Recognises one of the renderer's tags at text[i] ('<').
TagInfo ReadTag(const std::string& text, std::size_t i) {
    TagInfo tag;
    const std::size_t end = text.find('>', i);
    // The limit counts both brackets, so a 40-byte tag is still a tag and a 41-byte one is text.
    if (end == std::string::npos || end - i + 1 > kMaxTagLength) return tag;
    std::string body;
    for (std::size_t k = i + 1; k < end; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c > 0x7F) return tag;
        body.push_back(static_cast<char>(std::tolower(c)));
    }
    // The length is set even when the kind stays None, so callers must check the kind before
    // skipping these bytes.
    tag.length = end - i + 1;
    auto value = [&](std::size_t prefix) {
        std::string v = body.substr(prefix);
        // One matching pair of quotes is removed, so size="24" is tested as 24, while color="" has
        // an empty value and stays text.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
            v = v.substr(1, v.size() - 2);
        }
        return v;
    };
    if (body == "b" || body == "/b" || body == "/color" || body == "/size") {
        tag.kind = body[0] == '/' ? TagKind::Close : TagKind::Open;
        tag.name = body[0] == '/' ? body.substr(1) : body;
    } else if (body.rfind("color=", 0) == 0 && !value(6).empty()) {
        tag.kind = TagKind::Open;
        tag.name = "color";
    } else if (body.rfind("size=", 0) == 0 && IsNumber(value(5))) {
        tag.kind = TagKind::Open;
        tag.name = "size";
    }
    return tag;
}

// Bytes of the UTF-8 character that starts at text[i] (1 for a stray byte).
std::size_t CharLength(const std::string& text, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xE  ? 3
                    : (c >> 3) == 0x1E ? 4
                                       : 1;
    // A sequence cut off by the end of the text, or lacking its continuation bytes, counts as one
    // byte, so the walk still advances and never reads past the end.
    if (i + n > text.size()) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

std::string Closers(const std::vector<std::string>& open) {
    std::string s;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        s += "</" + *it + ">";
    return s;
}

}  // namespace

TypedText::TypedText(const std::string& utf8, bool rich) {
    // One walk builds the well-formed text and, after each visible character, where a prefix
    // may end and which tags it must close. Closing tags right after a character belong to it.
    std::vector<std::string> open;
    // Entry 0 is the empty prefix: "<b>Hi" shows nothing at 0, not even the opening tag, and
    // "<b>H</b>" at 1.
    m_prefixEnd.push_back(0);
    m_closers.emplace_back();
    bool lastWasChar = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (rich && utf8[i] == '<') {
            TagInfo tag = ReadTag(utf8, i);
            if (tag.kind == TagKind::Open) {
                m_text.append(utf8, i, tag.length);
                open.push_back(tag.name);
                lastWasChar = false;
                i += tag.length;
                continue;
            }
            if (tag.kind == TagKind::Close) {
                // The search runs from the innermost tag outwards. When nothing matches, the
                // closing is skipped without being copied.
                auto found = std::find(open.rbegin(), open.rend(), tag.name);
                if (found != open.rend()) {
                    // Tags opened inside the one being closed are closed first.
                    const std::size_t keep = static_cast<std::size_t>(open.rend() - found) - 1;
                    // With b and size open, "</b>" gives keep = 0 and writes "</size></b>"; a
                    // later "</size>" then finds no match and is dropped.
                    while (open.size() > keep) {
                        m_text += "</" + open.back() + ">";
                        open.pop_back();
                    }
                    // For "<b>a</b>" the entry for "a" moves from end 4 with suffix "</b>" to end
                    // 8 with none. After an opening tag the entry must stay put, or the prefix
                    // would take in that tag.
                    if (lastWasChar) {
                        m_prefixEnd.back() = m_text.size();
                        m_closers.back() = Closers(open);
                    }
                }
                i += tag.length;
                continue;
            }
        }
        const std::size_t n = CharLength(utf8, i);
        m_text.append(utf8, i, n);
        i += n;
        ++m_visible;
        m_prefixEnd.push_back(m_text.size());
        m_closers.push_back(Closers(open));
        lastWasChar = true;
    }
}

std::string TypedText::Prefix(std::size_t visible) const {
    std::string out;
    PrefixInto(visible, out);
    return out;
}

void TypedText::PrefixInto(std::size_t visible, std::string& out) const {
    // A default-constructed object has no entries at all, not even entry 0.
    if (m_prefixEnd.empty()) {
        out.clear();
        return;
    }
    visible = std::min(visible, m_visible);
    out.assign(m_text, 0, m_prefixEnd[visible]);
    out += m_closers[visible];
}

}  // namespace engine
