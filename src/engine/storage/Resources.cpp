/*
 * Resolves resource names against one process-wide root folder and reads or lists what is found
 * there. Each public lookup first passes its name through CheckName, then builds the path with
 * Join, and only then touches the disk. Nothing read is cached, so a changed root or file shows up
 * at the next call. Failures come back as an empty result with a log line, not as an error code.
 */
#include "engine/storage/Resources.h"

#include "engine/util/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

std::string DefaultRoot() {
    const char* env = std::getenv("QUILL_ASSETS");
    // A variable that is set but empty counts as unset.
    return env != nullptr && env[0] != '\0' ? std::string(env) : std::string("assets");
}

std::string& RootStorage() {
    // Initialised on the first call, so the environment is read once; SetRoot then overwrites the
    // string through the returned reference.
    static std::string root = DefaultRoot();
    return root;
}

// A refused name may hold control characters; the log shows them escaped.
std::string Printable(const std::string& name) {
    std::string out;
    for (const char c : name) {
        // Without the cast, bytes of UTF-8 letters would be negative where char is signed, pass
        // the < 0x20 test and be escaped too.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out += c;
        }
    }
    return out;
}

std::string Join(const std::string& name) {
    const std::string& root = RootStorage();
    if (root.empty()) return name;
    // An absolute right-hand side would replace the root here, which is why callers check the name
    // first.
    return (std::filesystem::path(root) / name).string();
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a failed query as false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

bool CheckName(const std::string& name, const char* what) {
    if (Resources::IsSafeName(name)) return true;
    log::Error("refused resource {} \"{}\": not a plain relative name", what, Printable(name));
    return false;
}

}  // namespace

void Resources::SetRoot(const std::string& folder) {
    RootStorage() = folder;
}

const std::string& Resources::Root() {
    return RootStorage();
}

bool Resources::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    // A NUL would cut the path short at the system call, so the file opened would differ from the
    // name checked.
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('/', start);
        const std::size_t length = (end == std::string::npos ? name.size() : end) - start;
        const std::string_view segment(name.data() + start, length);
        // An empty segment also catches doubled and trailing slashes: for "art/" the second pass
        // starts at 4, the end of the name, and has length 0.
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

std::optional<std::string> Resources::PathOf(const std::string& name) {
    if (!CheckName(name, "name")) return std::nullopt;
    return Join(name);
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!CheckName(name, "text")) return std::nullopt;
    for (const char* extension : {"", ".csv", ".txt"}) {
        const std::string path = Join(name + extension);
        // Skips a folder that shares the name, so "tables/x" can still reach "tables/x.csv" beside
        // a folder "tables/x".
        if (!IsRegularFile(path)) continue;
        std::optional<std::string> text = ReadFile(path);
        if (!text) {
            log::Error("text resource \"{}\" could not be read from {}", name, path);
            return std::nullopt;
        }
        // Tables saved by spreadsheet programs often start with a byte-order mark; it is not
        // part of the first column's name.
        if (text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
        return text;
    }
    log::Error("text resource \"{}\" not found in {}", name, RootStorage());
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& name) {
    if (!CheckName(name, "file")) return std::nullopt;
    const std::string path = Join(name);
    std::optional<std::string> content = IsRegularFile(path) ? ReadFile(path) : std::nullopt;
    if (!content) {
        log::Error("resource \"{}\" not found in {}", name, RootStorage());
        return std::nullopt;
    }
    return std::vector<unsigned char>(content->begin(), content->end());
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> names;
    if (!CheckName(folder, "folder")) return names;
    std::error_code ec;
    std::filesystem::directory_iterator it(Join(folder), ec);
    if (ec) {
        log::Warn("resource folder \"{}\" not found in {}", folder, RootStorage());
        return names;
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        // Kept apart from ec so that an entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes it repeatable, by character value, so "a10"
    // comes before "a2".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
