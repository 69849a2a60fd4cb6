#include "engine/render/SpriteCacheFile.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr char kMagic[8] = {'Q', 'S', 'P', 'R', 'I', 'T', 'E', '1'};
constexpr std::size_t kHeaderBytes = 8 + 4 * 4;
// A sprite larger than this is not a sprite of ours: the file is damaged.
constexpr std::uint32_t kMaxSide = 16384;
#ifdef MAP_POPULATE
constexpr int kPopulate = MAP_POPULATE;
#else
constexpr int kPopulate = 0;
#endif

void Put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t Get32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}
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

SpriteCacheFile::Mapped::~Mapped() {
    if (m_base) munmap(m_base, m_length);
}

bool SpriteCacheFile::Mapped::Open(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool sized = fstat(fd, &info) == 0 && info.st_size >= off_t(kHeaderBytes);
    // The whole file is read at once, so its pages are mapped at once too.
    void* base =
        sized ? mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE | kPopulate, fd, 0)
              : MAP_FAILED;
    close(fd);
    if (base == MAP_FAILED) return false;
    const std::size_t length = std::size_t(info.st_size);
    const auto* bytes = static_cast<const unsigned char*>(base);
    const std::uint32_t w = Get32(bytes + 8), h = Get32(bytes + 12);
    // Exactly the header and the pixels: anything after them means another layout wrote it.
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0 || w == 0 || h == 0 || w > kMaxSide ||
        h > kMaxSide || length != kHeaderBytes + std::size_t(w) * h * 4) {
        munmap(base, length);
        return false;
    }
    if (m_base) munmap(m_base, m_length);
    m_base = base;
    m_length = length;
    m_pixels = bytes + kHeaderBytes;
    m_width = int(w);
    m_height = int(h);
    m_designW = BitsFloat(Get32(bytes + 16));
    m_designH = BitsFloat(Get32(bytes + 20));
    return true;
}

bool SpriteCacheFile::Read(const std::string& path, Image& image, float& designW, float& designH) {
    Mapped file;
    if (!file.Open(path)) return false;
    image.width = file.Width();
    image.height = file.Height();
    image.rgba.assign(file.Pixels(), file.Pixels() + std::size_t(file.Width()) * file.Height() * 4);
    designW = file.DesignWidth();
    designH = file.DesignHeight();
    return true;
}

bool SpriteCacheFile::Write(const std::string& path, const Image& image, float designW,
                            float designH) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * image.height * 4)
        return false;
    unsigned char header[kHeaderBytes];
    std::memcpy(header, kMagic, sizeof kMagic);
    Put32(header + 8, static_cast<std::uint32_t>(image.width));
    Put32(header + 12, static_cast<std::uint32_t>(image.height));
    Put32(header + 16, FloatBits(designW));
    Put32(header + 20, FloatBits(designH));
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
