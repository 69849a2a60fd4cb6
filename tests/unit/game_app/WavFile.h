#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM WAV file of mono samples, written and read back so the sounds can be checked
// (and listened to) as files.
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<float> samples;  // in [-1, 1)
};

// Writes samples (clamped to [-1, 1]) as 16-bit mono PCM; false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);
// Reads a PCM WAV file written by WriteWav (or any 16-bit PCM file); false when it is not one.
bool ReadWav(const std::string& path, WavData& out);
