#pragma once

#include <map>
#include <string>
#include <utility>

namespace engine {

// A font file found for a family and style.
struct FontFace {
    std::string path;
    bool bold = false;         // the file itself is a bold face (else bold must be synthesized)
    bool exactFamily = false;  // the file belongs to the family asked for (not a substitute)
};

// Finds font files by family through fontconfig and answers which characters they cover. The
// game's texts use two families: Korean in kKoreanFamily, every other language in
// kDefaultFamily (Latin and Japanese); there is no fallback between them, so the caller picks
// the family by language.
class FontLibrary {
  public:
    static constexpr const char* kKoreanFamily = "NanumSquareRound";
    static constexpr const char* kDefaultFamily = "M PLUS 1";

    // The family that has the glyphs of a language, given as a name ("Korean") or a code
    // ("ko", "ko-KR"); kDefaultFamily for every language but Korean.
    static std::string DefaultFamilyFor(const std::string& language);

    // The file of a family in the regular or bold style (looked up once, then cached). When
    // fontconfig has no font of that family, it answers a substitute (logged once) with
    // exactFamily false; an empty path when it has no font at all.
    const FontFace& Find(const std::string& family, bool bold);

    // True when the family's font covers every character of a UTF-8 text (spaces and line
    // breaks need no glyph); the first missing characters are appended to `missing` if given.
    bool Covers(const std::string& family, bool bold, const std::string& utf8,
                std::u32string* missing = nullptr);

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

  private:
    // The platform's own search for a face (fontconfig on the desktop, the packed files in the
    // browser), uncached; an empty path when there is no font at all.
    static FontFace Locate(const std::string& family, bool bold);
    // The character set of a font file (read once; the platform's own handle); nullptr when
    // unreadable.
    void* CharsetOf(const std::string& path);
    // True when a character set from CharsetOf has the character.
    static bool CharsetHas(void* charset, char32_t cp);

    std::map<std::pair<std::string, bool>, FontFace> m_faces;
    std::map<std::string, void*> m_charsets;
};

}  // namespace engine
