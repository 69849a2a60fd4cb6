// stub_art ASSETS: after bake_art, replaces every SVG under ASSETS/art by a stub of a few dozen
// bytes and renames its baked pictures in ASSETS/sprites, and their lines in the sizes list, to
// the stub's hash. The browser never
// draws an SVG (it has no renderer): it only hashes the file's bytes to find the pictures baked
// from it, so a stub that is unique to the SVG's content finds the same pictures, and the page
// downloads 2.7 MB less before it can start. Exit code 1 when a file cannot be read or written.

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/web/BakedArt.h"
#include "engine/render/SpriteLibrary.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    ok = !in.bad() && fs::exists(path);
    return bytes;
}

std::string Stem(std::uint64_t hash) {
    return fmt::format("{:016x}_", hash);
}

// Renames sprites/<from>_*.png to sprites/<to>_*.png and their lines of the sizes list.
void RenameBaked(const fs::path& sprites, std::vector<std::string>& sizes, std::uint64_t from,
                 std::uint64_t to) {
    const std::string prefix = Stem(from);
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(sprites)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    for (const fs::path& path : found)
        fs::rename(path, sprites / (Stem(to) + path.filename().string().substr(prefix.size())));
    for (std::string& line : sizes)
        if (line.rfind(prefix, 0) == 0) line.replace(0, prefix.size(), Stem(to));
}

std::vector<std::string> ReadLines(const fs::path& path, bool& ok) {
    std::ifstream in(path);
    ok = in.is_open();
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stub_art ASSETS\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path sprites = assets / "sprites";
    const fs::path sizesFile = sprites / engine::BakedArt::kSizesFile;
    bool listed = false;
    std::vector<std::string> sizes = ReadLines(sizesFile, listed);
    if (!listed) {
        std::fprintf(stderr, "stub_art: %s cannot be read\n", sizesFile.c_str());
        return 1;
    }
    int stubbed = 0, failed = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "art", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        bool ok = false;
        const std::vector<unsigned char> svg = ReadBytes(entry.path(), ok);
        const std::uint64_t hash = engine::SpriteLibrary::CacheHash(svg);
        const std::string text = fmt::format(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" data-baked=\"{:016x}\"/>\n", hash);
        const std::uint64_t stubHash =
            engine::SpriteLibrary::CacheHash(std::vector<unsigned char>(text.begin(), text.end()));
        std::ofstream stub;
        if (ok) stub.open(entry.path(), std::ios::binary | std::ios::trunc);
        if (!ok || !(stub << text)) {
            std::fprintf(stderr, "stub_art: %s cannot be stubbed\n", entry.path().c_str());
            ++failed;
            continue;
        }
        // Two SVGs of the same bytes share their pictures: the first one moved them.
        RenameBaked(sprites, sizes, hash, stubHash);
        ++stubbed;
    }
    if (ec) {
        std::fprintf(stderr, "stub_art: %s/art cannot be read: %s\n", argv[1],
                     ec.message().c_str());
        return 1;
    }
    std::ofstream list(sizesFile, std::ios::trunc);
    for (const std::string& line : sizes)
        list << line << '\n';
    if (!list.flush()) {
        std::fprintf(stderr, "stub_art: %s cannot be written\n", sizesFile.c_str());
        return 1;
    }
    fmt::print("stub_art: {} SVGs stubbed\n", stubbed);
    return failed == 0 ? 0 : 1;
}
