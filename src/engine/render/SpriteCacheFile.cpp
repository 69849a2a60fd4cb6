/*
 * Stores raw pixels behind a 24-byte header and accepts a file back only if its length matches
 * that header exactly, so a 2 x 3 picture must take 24 + 24 = 48 bytes. Read and Write use the
 * same offsets and little-endian helpers, so a layout change has to touch both. It also needs a
 * new magic, or files of the old layout could still be taken for valid ones.
 */
#include "engine/render/SpriteCacheFile.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

constexpr char kMagic[8] = {'Q', 'S', 'P', 'R', 'I', 'T', 'E', '1'};
constexpr std::size_t kHeaderBytes = 8 + 4 * 4;
// A sprite larger than this is not a sprite of ours: the file is damaged.
constexpr std::uint32_t kMaxSide = 16384;

// Shifting the value, rather than copying its memory, gives the same byte order on every machine.
void Put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t Get32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}
// Copying the bytes reads the bits without breaking the aliasing rules, as a pointer cast would.
std::uint32_t FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
float BitsFloat(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

bool SpriteCacheFile::Read(const std::string& path, Image& image, float& designW, float& designH) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return false;
    const std::uint32_t w = Get32(header + 8), h = Get32(header + 12);
    // Checked before any memory is reserved, since damaged sizes could otherwise ask for an
    // enormous buffer; the largest allowed sides already need 1 GiB.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    Image read;
    read.width = static_cast<int>(w);
    read.height = static_cast<int>(h);
    read.rgba.resize(std::size_t(w) * h * 4);
    if (!in.read(reinterpret_cast<char*>(read.rgba.data()),
                 static_cast<std::streamsize>(read.rgba.size())))
        return false;
    // Anything after the pixels means the file is not what this layout wrote.
    if (in.peek() != std::char_traits<char>::eof()) return false;
    // Results are handed over only after every check, so a failed read leaves the caller's image
    // and sizes as they were.
    designW = BitsFloat(Get32(header + 16));
    designH = BitsFloat(Get32(header + 20));
    image = std::move(read);
    return true;
}

bool SpriteCacheFile::Write(const std::string& path, const Image& image, float designW,
                            float designH) {
    // A buffer that does not match its sides would make a file that Read rejects, so it is refused
    // before anything is opened.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * image.height * 4)
        return false;
    unsigned char header[kHeaderBytes];
    std::memcpy(header, kMagic, sizeof kMagic);
    Put32(header + 8, static_cast<std::uint32_t>(image.width));
    Put32(header + 12, static_cast<std::uint32_t>(image.height));
    Put32(header + 16, FloatBits(designW));
    Put32(header + 20, FloatBits(designH));
    // The temporary file sits beside the final one, so the rename stays within one folder. The
    // block below closes the stream before that rename.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out.write(reinterpret_cast<const char*>(image.rgba.data()),
                  static_cast<std::streamsize>(image.rgba.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

}  // namespace engine
