/*
 * Turns RIFF WAVE files into float samples and back. Both readers go through ReadHeader, which
 * checks the format and leaves the stream where the samples begin, so ReadSamples reads straight
 * on without seeking. WriteFloat builds the header in memory, writes it and the samples to a side
 * file, and renames that over the target. Nothing is kept between calls, and a failed read comes
 * back as an empty optional.
 */
#include "engine/audio/WaveFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/util/Log.h"
#include "engine/util/SideFile.h"

namespace engine::wav {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kIeeeFloat = 3;

// WAV numbers are little-endian, so the value is built byte by byte whatever the host's order: 44
// AC 00 00 gives 0xAC44, or 44100.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Finds the format and data chunks; leaves the stream at the first data byte.
std::optional<Info> ReadHeader(std::ifstream& in, std::size_t& dataBytes) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::optional<Info> info;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach byte 16, and 64 is the size of the buffer, so this bound
            // keeps both the reads and the copy inside it.
            if (size < 16 || size > 64) return std::nullopt;
            unsigned char fmt[64];
            if (!in.read(reinterpret_cast<char*>(fmt), size)) return std::nullopt;
            Info read;
            const std::uint16_t tag = U16(fmt);
            read.channels = U16(fmt + 2);
            read.sampleRate = static_cast<int>(U32(fmt + 4));
            read.bitsPerSample = U16(fmt + 14);
            read.isFloat = tag == kIeeeFloat;
            const bool known = (tag == kIeeeFloat && read.bitsPerSample == 32) ||
                               (tag == kPcm && read.bitsPerSample == 16);
            // A rate too large for int turns negative in the cast above and is refused here. At
            // least one channel of 16 or 32 bits also means frameBytes below is never zero.
            if (!known || read.channels < 1 || read.sampleRate < 1) return std::nullopt;
            info = read;
            // Chunks start at even offsets; an odd-sized one is followed by a pad byte that its
            // size does not count.
            if (size & 1u) in.seekg(1, std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The frame size comes from the format chunk, so a data chunk ahead of it cannot be
            // measured.
            if (!info) return std::nullopt;
            const std::size_t frameBytes =
                static_cast<std::size_t>(info->channels) * (info->bitsPerSample / 8);
            // Drops a partial last frame: 10 bytes of 16-bit stereo have 4-byte frames, so 8 bytes
            // and 2 frames remain.
            dataBytes = size - size % frameBytes;
            info->frames = dataBytes / frameBytes;
            return info;
        } else {
            in.seekg(size + (size & 1u), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Info> ReadInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::size_t dataBytes = 0;
    return ReadHeader(in, dataBytes);
}

std::optional<std::vector<float>> ReadSamples(const std::string& path, Info* infoOut) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::size_t dataBytes = 0;
    std::optional<Info> info = ReadHeader(in, dataBytes);
    if (!info) return std::nullopt;
    std::vector<float> samples(info->frames * static_cast<std::size_t>(info->channels));
    if (info->isFloat) {
        // The bytes land in the floats unconverted, which needs a little-endian host. A file
        // shorter than its header claims fails here, although ReadInfo accepts it.
        if (!in.read(reinterpret_cast<char*>(samples.data()),
                     static_cast<std::streamsize>(samples.size() * sizeof(float))))
            return std::nullopt;
    } else {
        std::vector<std::int16_t> pcm(samples.size());
        if (!in.read(reinterpret_cast<char*>(pcm.data()),
                     static_cast<std::streamsize>(pcm.size() * sizeof(std::int16_t))))
            return std::nullopt;
        // Dividing by 32768 maps -32768 to exactly -1.0 and keeps 32767 just under 1.0.
        for (std::size_t i = 0; i < pcm.size(); ++i)
            samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
    }
    if (infoOut) *infoOut = *info;
    return samples;
}

bool WriteFloat(const std::string& path, const std::vector<float>& samples, int sampleRate,
                int channels) {
    static_assert(sizeof(float) == 4, "the files hold IEEE single floats");
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::string header;
    header += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header: 100 samples are 400 bytes, so 436 goes
    // here and the file is 444 bytes long.
    Put32(header, 4 + 8 + 16 + 8 + dataBytes);
    header += "WAVEfmt ";
    Put32(header, 16);
    Put16(header, kIeeeFloat);
    Put16(header, static_cast<std::uint16_t>(channels));
    Put32(header, static_cast<std::uint32_t>(sampleRate));
    Put32(header, static_cast<std::uint32_t>(sampleRate * channels * 4));
    Put16(header, static_cast<std::uint16_t>(channels * 4));
    Put16(header, 32);
    header += "data";
    Put32(header, dataBytes);

    namespace fs = std::filesystem;
    std::error_code ec;
    // An error here is not checked, since a directory that is still absent makes the write below
    // fail.
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temporary = SideFileFor(path);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
        // Flushing first brings out errors of buffered bytes, and a failed open shows here too.
        // The block then closes the file before the rename.
        written = out.flush().good();
    }
    bool moved = false;
    if (!written) {
        log::Error("audio: cannot write {}", temporary);
    } else if (fs::rename(temporary, path, ec); ec) {
        log::Error("audio: cannot move {} into place: {}", temporary, ec.message());
    } else {
        moved = true;
    }
    if (!moved) fs::remove(temporary, ec);
    return moved;
}

}  // namespace engine::wav
