/*
 * Checks that audio clips backed by WAV files take their length from the header, load samples on
 * demand and fall back to a generator when the file can't be used. The fixture points the
 * library's shared sound folder at a temporary directory. The tests write a file there, register a
 * clip under the matching name and query it. Since querying can trigger loading, the order of the
 * checks inside a test is part of what it proves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WaveFile.h"

namespace {

namespace fs = std::filesystem;

class FileClipTest : public AudioTest {
  protected:
    // The sound folder is static library state, so the old value is saved before it is replaced.
    // The process id in the directory name keeps test processes running in parallel apart.
    void SetUp() override {
        AudioTest::SetUp();
        folder = fs::temp_directory_path() / ("quill-fileclip-" + std::to_string(::getpid()));
        fs::create_directories(folder / "sfx");
        previousFolder = engine::AudioLibrary::SoundFolder();
        engine::AudioLibrary::SetSoundFolder(folder.string());
    }
    // Undoes SetUp in reverse: the library gets its old folder back before the directory is
    // deleted, and the base fixture goes last.
    void TearDown() override {
        engine::AudioLibrary::SetSoundFolder(previousFolder);
        fs::remove_all(folder);
        AudioTest::TearDown();
    }
    std::string PathOf(const std::string& clip) const {
        return (folder / (clip + ".wav")).string();
    }

    fs::path folder;
    std::string previousFolder;
};

// Samples that survive only an exact round trip (no 16-bit rounding would keep them).
std::vector<float> Odd(std::size_t count) {
    std::vector<float> s(count);
    // The 1e-7 steps are far below one 16-bit step (1/32768, about 3e-5), so an integer format
    // would lose them. Values stay between about -0.5 and 0.49, well inside the sample range.
    for (std::size_t i = 0; i < count; ++i)
        s[i] = static_cast<float>(i % 97) / 97.0f - 0.4999f + 1e-7f * static_cast<float>(i % 5);
    return s;
}

TEST_F(FileClipTest, AFloatFileRoundTripsBitForBitAndItsHeaderAloneGivesTheLength) {
    const std::vector<float> samples = Odd(44100 / 2);
    ASSERT_TRUE(engine::wav::WriteFloat(PathOf("sfx/tone"), samples, 44100));
    std::optional<engine::wav::Info> info = engine::wav::ReadInfo(PathOf("sfx/tone"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, samples.size());
    EXPECT_TRUE(info->isFloat);

    int made = 0;
    // The generator returns nothing and counts its calls. Had it been used, the clip would be
    // empty and made would be 1.
    engine::AudioClipPtr clip = engine::AudioLibrary::RegisterFile("sfx/tone", [&made] {
        ++made;
        return std::vector<float>{};
    });
    EXPECT_FALSE(clip->SamplesLoaded());
    // 22050 samples at 44100 Hz give 0.5 s. The same check before and after this call shows that
    // asking for the length loads no samples.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_FALSE(clip->SamplesLoaded());
    EXPECT_EQ(clip->File(), PathOf("sfx/tone"));
    EXPECT_EQ(clip->Samples(), samples);
    EXPECT_EQ(made, 0);
}

TEST_F(FileClipTest, PlayingOnTheSilentDeviceReadsTheHeaderOnlyAndStopsAtTheFilesLength) {
    ASSERT_TRUE(engine::wav::WriteFloat(PathOf("sfx/beep"), Odd(44100 / 4), 44100));
    engine::AudioClipPtr clip = engine::AudioLibrary::RegisterFile("sfx/beep", nullptr);
    engine::VoiceId voice = engine::Audio::Play(clip, 1.0f, false);
    ASSERT_NE(voice, 0u);
    // 11025 samples last 0.25 s, which is 15 frames of 1/60 s. Checking after 14 and 16 frames
    // avoids the exact boundary.
    Frames(14);
    EXPECT_TRUE(engine::Audio::IsPlaying(voice));
    Frames(2);
    EXPECT_FALSE(engine::Audio::IsPlaying(voice));
    EXPECT_FALSE(clip->SamplesLoaded());
}

TEST_F(FileClipTest, AMissingOrDamagedFileFallsBackToMakingTheSamplesOnce) {
    // Has the RIFF and WAVE tags in place but no complete chunk after them. The temporary stream
    // closes at the end of the statement, so the file is on disk before it is registered.
    std::ofstream(PathOf("sfx/broken"), std::ios::binary) << "RIFF....WAVEjunk";
    for (const char* name : {"sfx/absent", "sfx/broken"}) {
        int made = 0;
        engine::AudioClipPtr clip = engine::AudioLibrary::RegisterFile(name, [&made] {
            ++made;
            return std::vector<float>(441, 0.25f);
        });
        // 441 generated samples at 44100 Hz last 0.01 s.
        EXPECT_NEAR(clip->Length(), 0.01, 1e-12) << name;
        EXPECT_EQ(clip->Samples().size(), 441u) << name;
        EXPECT_TRUE(clip->File().empty()) << name;
        EXPECT_EQ(made, 1) << name;
    }
    // Registering a used name again gives a new clip: this one has no generator and so no frames,
    // while the earlier one had 441.
    engine::AudioClipPtr silent = engine::AudioLibrary::RegisterFile("sfx/absent", nullptr);
    EXPECT_EQ(silent->FrameCount(), 0u);
}

TEST_F(FileClipTest, SixteenBitFilesReadAsFloats) {
    const std::int16_t pcm[] = {0, 16384, -32768, 32767};
    std::string bytes = "RIFF";
    auto put32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&bytes](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    // The size field counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the
    // data chunk's header and 8 of samples, so 44.
    put32(36 + sizeof pcm);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(2);  // stereo: two frames of two samples
    put32(22050);
    // Bytes per second: 22050 frames of 4 bytes, two channels at 2 bytes each.
    put32(22050 * 4);
    put16(4);
    put16(16);
    bytes += "data";
    put32(sizeof pcm);
    bytes.append(reinterpret_cast<const char*>(pcm), sizeof pcm);
    std::ofstream(PathOf("sfx/pcm"), std::ios::binary) << bytes;

    engine::AudioClipPtr clip = engine::AudioLibrary::RegisterFile("sfx/pcm", nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->FrameCount(), 2u);
    // Samples are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1, while 32767
    // stays just under 1.
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
}

}  // namespace
