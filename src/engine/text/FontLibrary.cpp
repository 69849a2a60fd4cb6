#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/util/Log.h"
#include "engine/util/SideFile.h"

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

// Design notes: initialising fontconfig reads its whole configuration, several milliseconds of
// the first frame that draws text. So the answers it gave are remembered in the cache folder,
// one line each: the family and style asked for, the file, whether the file is bold, and the
// file's size and modification time. An answer counts only while its file still has that size
// and time; only answers of the family itself are kept, so a substitute is asked for again and
// a font installed later is picked up.
struct Remembered {
    std::string family;
    bool bold = false;
    FontFace face;
    std::uintmax_t size = 0;
    long long modified = 0;
};

std::string MemoPath() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "quillmere" / "fonts.tsv").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".cache/quillmere/fonts.tsv").string();
    return {};
}

// The size and modification time of a file; false when it cannot be read.
bool Stamp(const std::string& path, std::uintmax_t& size, long long& modified) {
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return false;
    modified = static_cast<long long>(time.time_since_epoch().count());
    return true;
}

std::vector<Remembered> ReadMemo(const std::string& memo) {
    std::vector<Remembered> entries;
    std::ifstream in(memo);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Remembered r;
        std::string bold, fileBold, size, modified;
        const bool read =
            std::getline(fields, r.family, '\t') && std::getline(fields, bold, '\t') &&
            std::getline(fields, r.face.path, '\t') && std::getline(fields, fileBold, '\t') &&
            std::getline(fields, size, '\t') && std::getline(fields, modified);
        char* sizeEnd = nullptr;
        char* timeEnd = nullptr;
        if (read) {
            r.size = std::strtoull(size.c_str(), &sizeEnd, 10);
            r.modified = std::strtoll(modified.c_str(), &timeEnd, 10);
        }
        if (!read || (bold != "0" && bold != "1") || (fileBold != "0" && fileBold != "1") ||
            r.face.path.empty() || size.empty() || *sizeEnd != '\0' || modified.empty() ||
            *timeEnd != '\0') {
            log::Warn("fonts remembered in {}: an unreadable line, ignored", memo);
            continue;
        }
        r.bold = bold == "1";
        r.face.bold = fileBold == "1";
        r.face.exactFamily = true;
        entries.push_back(std::move(r));
    }
    return entries;
}

// The remembered answer for a family and style whose file is still as it was.
bool Recall(const std::string& memo, const std::string& family, bool bold, FontFace& face) {
    for (const Remembered& r : ReadMemo(memo)) {
        if (r.family != family || r.bold != bold) continue;
        std::uintmax_t size = 0;
        long long modified = 0;
        if (!Stamp(r.face.path, size, modified) || size != r.size || modified != r.modified) {
            return false;
        }
        face = r.face;
        return true;
    }
    return false;
}

// Adds (or replaces) an answer; written whole to a side file and renamed, so a reader never
// sees half of it.
void Remember(const std::string& memo, const std::string& family, bool bold, const FontFace& face) {
    Remembered entry{family, bold, face};
    const auto unsafe = [](const std::string& s) {
        return s.find_first_of("\t\n\r") != std::string::npos;
    };
    if (unsafe(family) || unsafe(face.path) || !Stamp(face.path, entry.size, entry.modified)) {
        return;
    }
    std::vector<Remembered> entries = ReadMemo(memo);
    std::erase_if(entries,
                  [&](const Remembered& r) { return r.family == family && r.bold == bold; });
    entries.push_back(entry);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(memo).parent_path(), ec);
    const std::string side = SideFileFor(memo);
    {
        std::ofstream out(side, std::ios::trunc);
        for (const Remembered& r : entries) {
            out << r.family << '\t' << (r.bold ? 1 : 0) << '\t' << r.face.path << '\t'
                << (r.face.bold ? 1 : 0) << '\t' << r.size << '\t' << r.modified << '\n';
        }
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(side, ec);
            return;
        }
    }
    std::filesystem::rename(side, memo, ec);
    if (ec) std::filesystem::remove(side, ec);
}

}  // namespace

FontFace FontLibrary::Locate(const std::string& family, bool bold) {
    FontFace face;
    const std::string memo = MemoPath();
    if (!memo.empty() && Recall(memo, family, bold, face)) return face;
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
    if (!memo.empty() && face.exactFamily && !face.path.empty()) Remember(memo, family, bold, face);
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
