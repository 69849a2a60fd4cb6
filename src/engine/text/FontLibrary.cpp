#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

#include "engine/util/Log.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool FamilyListed(FcPattern* font, const std::string& family) {
    const std::string wanted = Lower(family);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (Lower(reinterpret_cast<const char*>(name)) == wanted) return true;
    }
    return false;
}

// Fontconfig is initialised once for the run; FcInit is cheap after the first call.
bool EnsureFontconfig() {
    static const bool ok = FcInit() == FcTrue;
    return ok;
}

}  // namespace

FontFace FontLibrary::Locate(const std::string& family, bool bold) {
    FontFace face;
    if (EnsureFontconfig()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                face.path = reinterpret_cast<const char*>(file);
            }
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            face.bold = weight >= FC_WEIGHT_DEMIBOLD;
            face.exactFamily = FamilyListed(match, family);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return face;
}

FontLibrary::~FontLibrary() {
    for (auto& [path, charset] : m_charsets)
        FcCharSetDestroy(static_cast<FcCharSet*>(charset));
}

void* FontLibrary::CharsetOf(const std::string& path) {
    auto found = m_charsets.find(path);
    if (found != m_charsets.end()) return found->second;
    // The character set comes from the file itself, so the answer is about this exact font
    // and not about whatever fontconfig would substitute.
    int count = 0;
    FcPattern* query =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    FcCharSet* charset = nullptr;
    if (query) {
        FcCharSet* inFile = nullptr;
        if (FcPatternGetCharSet(query, FC_CHARSET, 0, &inFile) == FcResultMatch) {
            charset = FcCharSetCopy(inFile);
        }
        FcPatternDestroy(query);
    }
    if (!charset) log::Error("fontconfig cannot read the characters of {}", path);
    m_charsets.emplace(path, charset);
    return charset;
}

bool FontLibrary::CharsetHas(void* charset, char32_t cp) {
    return charset && FcCharSetHasChar(static_cast<FcCharSet*>(charset), cp);
}

}  // namespace engine
