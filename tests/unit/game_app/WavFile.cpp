/*
 * Turns float samples into a 16-bit mono WAV file and back. Writing builds the whole file in
 * memory, header first, and saves it in one go; reading loads the whole file and steps from chunk
 * to chunk until it meets the sample data. Both sides share small helpers that store numbers low
 * byte first, as the format demands.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Going through unsigned char keeps a byte such as 0xFF from being sign-extended and filling the
// higher bits with ones.
std::uint32_t Get32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}
std::uint16_t Get16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within 16 bits: 1.0 gives 32767 and -3.0 gives -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool ReadWav(const std::string& path, WavData& out) {
    std::ifstream file(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return false;
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        std::uint32_t size = Get32(s, at + 4);
        std::size_t body = at + 8;
        if (body + size > s.size()) return false;
        if (id == "fmt ") {
            if (Get16(s, body) != 1) return false;
            out.channels = Get16(s, body + 2);
            out.sampleRate = static_cast<int>(Get32(s, body + 4));
            out.bitsPerSample = Get16(s, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The format chunk must come before the data, or the sample width would be unknown.
            if (!haveFormat || out.bitsPerSample != 16) return false;
            out.samples.clear();
            for (std::size_t i = 0; i + 1 < size; i += 2)
                out.samples.push_back(static_cast<std::int16_t>(Get16(s, body + i)) / 32768.0f);
            return true;
        }
        // Chunks start at even offsets, so one of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    return false;
}
