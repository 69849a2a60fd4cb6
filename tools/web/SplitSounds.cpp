// split_sounds SOUNDS BUNDLE: copies every WAV file under SOUNDS into BUNDLE.data (the files one
// after another) with BUNDLE.json beside it ({"files": [{"path", "start", "end"}]}, paths relative
// to SOUNDS), and cuts each file in SOUNDS down to its header, up to where its samples begin.
// The page starts on the headers alone (a silent voice needs only the length) and fetches the
// bundle after its first frame; its sound output opens only once the bundle has filled the files
// in (tools/web/sounds_late.js), so the 7 MB of sounds are no longer downloaded before the start.
// Exit code 1 when a file is no WAV file or cannot be read or written.

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

// Where the samples of a RIFF WAVE file begin: the payload of its "data" chunk.
std::optional<std::size_t> SamplesStart(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Read32(bytes, at + 4);
        if (bytes.compare(at, 4, "data") == 0) return at + 8;
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: split_sounds SOUNDS BUNDLE\n");
        return 2;
    }
    const fs::path sounds = argv[1];
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(sounds, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wav")
            files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "split_sounds: no sounds in %s\n", argv[1]);
        return 1;
    }
    std::sort(files.begin(), files.end());
    std::ofstream data(std::string(argv[2]) + ".data", std::ios::binary | std::ios::trunc);
    nlohmann::json index = {{"files", nlohmann::json::array()}};
    std::size_t offset = 0;
    int failed = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const std::optional<std::size_t> header = SamplesStart(bytes);
        if (!header || !data.write(bytes.data(), std::streamsize(bytes.size()))) {
            std::fprintf(stderr, "split_sounds: %s cannot be split\n", file.c_str());
            ++failed;
            continue;
        }
        index["files"].push_back({{"path", fs::relative(file, sounds).generic_string()},
                                  {"start", offset},
                                  {"end", offset + bytes.size()}});
        offset += bytes.size();
        in.close();
        std::ofstream cut(file, std::ios::binary | std::ios::trunc);
        if (!cut.write(bytes.data(), std::streamsize(*header))) {
            std::fprintf(stderr, "split_sounds: %s cannot be cut\n", file.c_str());
            ++failed;
        }
    }
    std::ofstream json(std::string(argv[2]) + ".json", std::ios::trunc);
    if (!data.flush() || !(json << index.dump() << '\n')) {
        std::fprintf(stderr, "split_sounds: %s cannot be written\n", argv[2]);
        return 1;
    }
    fmt::print("split_sounds: {} sounds, {} bytes after the start\n", index["files"].size(),
               offset);
    return failed == 0 ? 0 : 1;
}
