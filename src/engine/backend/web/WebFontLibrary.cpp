// The browser's FontLibrary: there is no fontconfig, so the fonts travel with the game as files
// named by "fonts/fonts.txt" in the assets folder, one face a line:
//   <family>|<regular or bold>|<file name in fonts/>
// The characters a face covers are read from the file with FreeType.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/storage/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct PackedFace {
    std::string family;
    bool bold = false;
    std::string path;
};

// The faces packed with the game, read once.
const std::vector<PackedFace>& PackedFaces() {
    static const std::vector<PackedFace> faces = [] {
        std::vector<PackedFace> list;
        const std::string folder = Resources::Root() + "/fonts/";
        std::ifstream manifest(folder + "fonts.txt");
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream fields(line);
            PackedFace face;
            std::string style, file;
            if (!std::getline(fields, face.family, '|') || !std::getline(fields, style, '|') ||
                !std::getline(fields, file) || file.empty() || file.find('/') != std::string::npos)
                continue;
            face.bold = style == "bold";
            face.path = folder + file;
            list.push_back(face);
        }
        if (list.empty()) log::Error("no fonts are packed with the game ({}fonts.txt)", folder);
        return list;
    }();
    return faces;
}

FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

}  // namespace

FontFace FontLibrary::Locate(const std::string& family, bool bold) {
    // The exact family and style first, then the family in the other style, then any face.
    FontFace face;
    const std::string wanted = Lower(family);
    int best = 0;
    for (const PackedFace& packed : PackedFaces()) {
        const bool sameFamily = Lower(packed.family) == wanted;
        const int rank = (sameFamily ? 2 : 0) + (packed.bold == bold ? 1 : 0) + 1;
        if (rank <= best) continue;
        best = rank;
        face.path = packed.path;
        face.bold = packed.bold;
        face.exactFamily = sameFamily;
    }
    return face;
}

FontLibrary::~FontLibrary() {
    for (auto& [path, face] : m_charsets)
        if (face) FT_Done_Face(static_cast<FT_Face>(face));
}

void* FontLibrary::CharsetOf(const std::string& path) {
    auto found = m_charsets.find(path);
    if (found != m_charsets.end()) return found->second;
    FT_Face face = nullptr;
    if (!FreeType() || FT_New_Face(FreeType(), path.c_str(), 0, &face) != 0) {
        log::Error("FreeType cannot read the characters of {}", path);
        face = nullptr;
    }
    m_charsets.emplace(path, face);
    return face;
}

bool FontLibrary::CharsetHas(void* charset, char32_t cp) {
    return charset && FT_Get_Char_Index(static_cast<FT_Face>(charset), FT_ULong(cp)) != 0;
}

}  // namespace engine
