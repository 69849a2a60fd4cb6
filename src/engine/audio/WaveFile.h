#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Reading and writing sound files in the one format the game ships its rendered sounds in: RIFF
// WAVE with 32-bit float samples, so a file holds exactly the samples that were rendered. The
// reader also takes 16-bit PCM. Both walk the chunk list, so files with extra chunks read too.
namespace engine::wav {

// What a file's header says, read without touching its samples.
struct Info {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    std::size_t frames = 0;
};

// The header of a file; nothing when it cannot be opened or is not a WAV file this reader takes.
std::optional<Info> ReadInfo(const std::string& path);
// The samples of a file as floats (interleaved for several channels); nothing when unreadable.
std::optional<std::vector<float>> ReadSamples(const std::string& path, Info* info = nullptr);
// Writes samples as 32-bit float WAV, through a temporary file renamed into place so a reader
// never sees half a file; false (logged) when it cannot be written.
bool WriteFloat(const std::string& path, const std::vector<float>& samples, int sampleRate,
                int channels = 1);

}  // namespace engine::wav
