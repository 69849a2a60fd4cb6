// The half of FontLibrary that every platform shares: which family a language needs, the cache
// of faces found, and whether a face covers a text. Finding the files and reading their characters
// is the platform's (fontconfig on the desktop, the packed files in the browser).

#include <cctype>

#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

bool NeedsNoGlyph(char32_t cp) {
    return cp == U' ' || cp == U'\n' || cp == U'\r' || cp == U'\t' || cp == 0x00A0 ||
           cp == 0x200B || cp == 0x3000;
}

}  // namespace

std::string FontLibrary::DefaultFamilyFor(const std::string& language) {
    std::string lower = language;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "korean" || lower == "ko" || lower.rfind("ko-", 0) == 0 ||
        lower.rfind("ko_", 0) == 0) {
        return kKoreanFamily;
    }
    return kDefaultFamily;
}

const FontFace& FontLibrary::Find(const std::string& family, bool bold) {
    auto key = std::make_pair(family, bold);
    auto found = m_faces.find(key);
    if (found != m_faces.end()) return found->second;
    FontFace face = Locate(family, bold);
    if (face.path.empty()) {
        log::Error("no font file at all for family \"{}\"", family);
    } else if (!face.exactFamily) {
        log::Warn("font family \"{}\" is not available; using {}", family, face.path);
    }
    return m_faces.emplace(key, face).first->second;
}

bool FontLibrary::Covers(const std::string& family, bool bold, const std::string& utf8,
                         std::u32string* missing) {
    const std::u32string text = DecodeUtf8(StripRichText(utf8));
    const FontFace& face = Find(family, bold);
    void* charset = face.path.empty() ? nullptr : CharsetOf(face.path);
    bool covered = true;
    for (char32_t cp : text) {
        if (NeedsNoGlyph(cp)) continue;
        if (!CharsetHas(charset, cp)) {
            covered = false;
            if (!missing) break;
            if (missing->size() < 16) missing->push_back(cp);
        }
    }
    return covered;
}

}  // namespace engine
