// tools/web/pack_sounds: the page's copy of every sound the game designs is the rendered sound in
// 16-bit form, and nothing else travels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/sound/GameSoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WaveFile.h"

namespace {

namespace fs = std::filesystem;

// A copy of the sounds the build rendered, to be packed from.
class PackSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = m_temp.Path();
        fs::create_directories(m_folder / "in");
        fs::copy(engine::AudioLibrary::SoundFolder(), m_folder / "in", fs::copy_options::recursive);
    }
    int Pack() {
        const std::string command = std::string(QUILL_PACK_SOUNDS) + " " +
                                    (m_folder / "in").string() + " " + (m_folder / "out").string() +
                                    " > /dev/null 2>&1";
        return std::system(command.c_str());
    }
    std::string In(const std::string& clip) const {
        return (m_folder / "in" / (clip + ".wav")).string();
    }
    std::string Out(const std::string& clip) const {
        return (m_folder / "out" / (clip + ".wav")).string();
    }

    TempFolder m_temp;
    fs::path m_folder;
};

TEST_F(PackSoundsTest, EveryDesignedSoundTravelsAs16BitWithinOneStepAndNothingElse) {
    // One sound replaced by values at and beyond full scale (clipped) and ones that round.
    const std::string loud = GameSoundBank::Designs().front().clip;
    // 1.5 and -2.0 must clip to 1 and -1; 0.25 is exactly 8192 steps of 1/32768, 0.9 falls between
    // two steps, and -0.000001 is far less than one step from zero.
    ASSERT_TRUE(engine::wav::WriteFloat(
        In(loud), {0.0f, 1.0f, -1.0f, 1.5f, -2.0f, 0.25f, -0.000001f, 0.9f}, 44100));
    // If the packer copied whatever lies in the folder, this file would make the count below one
    // too high. The temporary stream closes at the end of the statement, so the text is on disk
    // before Pack runs.
    std::ofstream(m_folder / "in/stray.wav") << "a file the game does not play";
    ASSERT_EQ(Pack(), 0);

    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(m_folder / "out"))
        files += entry.is_regular_file();
    // The count alone would miss a wrong name; the loop below finds that, because it must read
    // each design's clip back from "out".
    EXPECT_EQ(files, GameSoundBank::Designs().size());
    for (const GameSoundBank::Design& design : GameSoundBank::Designs()) {
        SCOPED_TRACE(design.clip);
        engine::wav::Info rendered, packed;
        const auto original = engine::wav::ReadSamples(In(design.clip), &rendered);
        const auto read = engine::wav::ReadSamples(Out(design.clip), &packed);
        ASSERT_TRUE(original);
        ASSERT_TRUE(read);
        EXPECT_FALSE(packed.isFloat);
        EXPECT_EQ(packed.bitsPerSample, 16);
        EXPECT_EQ(packed.sampleRate, rendered.sampleRate);
        EXPECT_EQ(packed.channels, rendered.channels);
        ASSERT_EQ(read->size(), original->size());
        int far = 0;
        for (std::size_t i = 0; i < read->size(); ++i) {
            // The float original may go beyond full scale, which 16 bits cannot hold, so the
            // packed sample is held against the clipped value.
            const float expected = std::clamp((*original)[i], -1.0f, 1.0f);
            // The comparison is strict, so a full-scale 1.0 that comes back as 32767/32768 is
            // exactly one step off and still passes. Counting the misses gives one failure per
            // clip instead of one per sample.
            far += std::abs((*read)[i] - expected) > 1.0f / 32768.0f;
        }
        EXPECT_EQ(far, 0) << "samples more than one step away";
    }
}

TEST_F(PackSoundsTest, AMissingOrUnreadableSoundFailsThePacking) {
    const std::string clip = GameSoundBank::Designs().back().clip;
    fs::remove(In(clip));
    EXPECT_NE(Pack(), 0) << "a sound missing from the page would be synthesized there";
    // The file was removed above, so this creates it anew: the name is there again, but the
    // content is no sound.
    std::ofstream(In(clip)) << "not a sound";
    EXPECT_NE(Pack(), 0);
}

}  // namespace
