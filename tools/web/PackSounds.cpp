// pack_sounds IN OUT: copies the rendered file IN/<clip>.wav of every sound the game designs into
// OUT/<clip>.wav as 16-bit PCM WAV: half the size of the 32-bit float files the desktop keeps (the
// browser downloads every byte of its sounds, and a listener cannot tell 16-bit samples from the
// rendered floats). Other files in IN are left out. Samples are rounded to the nearest step of
// 1/32768, clipped to full scale. Exit code 1 when a sound cannot be read or written.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sound/GameSoundBank.h"
#include "engine/audio/WaveFile.h"

namespace {

namespace fs = std::filesystem;

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

bool WritePcm16(const fs::path& path, const std::vector<float>& samples,
                const engine::wav::Info& info) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string file = "RIFF";
    Put(file, 36 + dataBytes, 4);
    file += "WAVEfmt ";
    Put(file, 16, 4);
    Put(file, 1, 2);  // PCM
    Put(file, std::uint32_t(info.channels), 2);
    Put(file, std::uint32_t(info.sampleRate), 4);
    Put(file, std::uint32_t(info.sampleRate * info.channels * 2), 4);
    Put(file, std::uint32_t(info.channels * 2), 2);
    Put(file, 16, 2);
    file += "data";
    Put(file, dataBytes, 4);
    for (const float sample : samples) {
        // A step is 1/32768, as readers of 16-bit samples (the game's, the mixer's) divide.
        const long step = std::clamp(std::lround(double(sample) * 32768.0), -32768L, 32767L);
        Put(file, std::uint32_t(step) & 0xFFFFu, 2);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return bool(out.write(file.data(), std::streamsize(file.size())));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_sounds IN OUT\n");
        return 2;
    }
    int packed = 0, failed = 0;
    for (const GameSoundBank::Design& design : GameSoundBank::Designs()) {
        const fs::path source = fs::path(argv[1]) / (design.clip + ".wav");
        const fs::path target = fs::path(argv[2]) / (design.clip + ".wav");
        fs::create_directories(target.parent_path());
        engine::wav::Info info;
        const auto samples = engine::wav::ReadSamples(source.string(), &info);
        if (!samples || !WritePcm16(target, *samples, info)) {
            std::fprintf(stderr, "pack_sounds: %s cannot be packed\n", source.c_str());
            ++failed;
            continue;
        }
        ++packed;
    }
    fmt::print("pack_sounds: {} sounds as 16-bit PCM\n", packed);
    return failed == 0 && packed > 0 ? 0 : 1;
}
