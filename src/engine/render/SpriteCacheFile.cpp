#include "engine/render/SpriteCacheFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/render/AtlasPage.h"
#include "engine/util/SideFile.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'Q', 'S', 'P', 'R', 'I', 'T', 'E', '2'};
constexpr std::size_t kHeaderBytes = 8 + 5 * 4;
constexpr int kPad = AtlasPage::kPadding;
// The words are stored as this machine keeps them; elsewhere the cache is simply not used.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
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

bool SpriteCacheFile::Mapped::Open(const std::string& path) {
    if (!kLittleEndian) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool sized = fstat(fd, &info) == 0 && info.st_size >= off_t(kHeaderBytes);
    // Private and writable: nothing writes to it, and a write would stay in this process. Its
    // pages are mapped as they are first read (mapping them all up front cost more than the
    // faults, which map the file's cached pages in batches).
    void* base =
        sized ? mmap(nullptr, std::size_t(info.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0)
              : MAP_FAILED;
    close(fd);
    if (base == MAP_FAILED) return false;
    const std::size_t length = std::size_t(info.st_size);
    std::shared_ptr<void> mapping(base, [length](void* at) { munmap(at, length); });
    auto* bytes = static_cast<unsigned char*>(base);
    const std::uint32_t w = Get32(bytes + 8), h = Get32(bytes + 12);
    // Exactly the header and the pixels: anything after them means another layout wrote it.
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0 || w == 0 || h == 0 || w > kMaxSide ||
        h > kMaxSide || Get32(bytes + 24) != std::uint32_t(kPad) ||
        length != kHeaderBytes + std::size_t(w + 2 * kPad) * (h + 2 * kPad) * 4) {
        return false;
    }
    auto* words = reinterpret_cast<std::uint32_t*>(bytes + kHeaderBytes);
    m_padded = {int(w) + 2 * kPad, int(h) + 2 * kPad,
                std::shared_ptr<std::uint32_t[]>(mapping, words)};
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
    image.rgba.resize(std::size_t(file.Width()) * file.Height() * 4);
    const SharedPixels& padded = file.Padded();
    for (int y = 0; y < image.height; ++y) {
        ArgbToRgba(&padded.words[std::size_t(y + kPad) * padded.width + kPad],
                   &image.rgba[std::size_t(y) * image.width * 4], image.width);
    }
    designW = file.DesignWidth();
    designH = file.DesignHeight();
    return true;
}

bool SpriteCacheFile::Write(const std::string& path, const Image& image, float designW,
                            float designH) {
    if (!kLittleEndian || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * image.height * 4)
        return false;
    unsigned char header[kHeaderBytes];
    std::memcpy(header, kMagic, sizeof kMagic);
    Put32(header + 8, static_cast<std::uint32_t>(image.width));
    Put32(header + 12, static_cast<std::uint32_t>(image.height));
    Put32(header + 16, FloatBits(designW));
    Put32(header + 20, FloatBits(designH));
    Put32(header + 24, static_cast<std::uint32_t>(kPad));
    // The page the picture would have alone is what the file holds.
    const AtlasPage page(PixelView{image.width, image.height, image.rgba.data()});
    const SharedPixels& words = page.Shared();
    const std::string temporary = SideFileFor(path);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out.write(reinterpret_cast<const char*>(words.words.get()),
                  static_cast<std::streamsize>(std::size_t(words.width) * words.height * 4));
        written = out.flush().good();
    }
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, path, ec);
    const bool moved = written && !ec;
    if (!moved) std::filesystem::remove(temporary, ec);
    return moved;
}

}  // namespace engine
