#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/backend/audio/ChannelMixer.h"

// The device's channel mixing, fed by hand: 16-bit stereo frames in, the mixed frames out, so
// volumes, ends, loops and clipping can be read sample by sample.
namespace {

constexpr int kFrameBytes = 4;  // two 16-bit samples

engine::ChannelMixer::Chunk ChunkOf(const std::vector<std::int16_t>& samples) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(samples.size() * 2);
    if (!samples.empty()) std::memcpy(bytes->data(), samples.data(), bytes->size());
    return bytes;
}

std::vector<std::int16_t> Pull(engine::ChannelMixer& mixer, int frames) {
    // Filled with noise first: the mixer must write silence where nothing plays.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 0x5555);
    mixer.Mix(reinterpret_cast<std::uint8_t*>(out.data()), frames * kFrameBytes);
    return out;
}

engine::ChannelMixer Stereo(int channels) {
    engine::ChannelMixer mixer(AUDIO_S16SYS, kFrameBytes);
    mixer.SetCount(channels);
    return mixer;
}

}  // namespace

TEST(ChannelMixerTest, AChannelPlaysItsChunkOnceAtItsVolumeThenFallsSilent) {
    struct Case {
        int volume;
        std::vector<std::int16_t> expected;  // first three frames of output
    };
    const std::vector<std::int16_t> samples = {1000, -1000, 2000, -2000};
    const Case cases[] = {
        {128, {1000, -1000, 2000, -2000, 0, 0}},
        {64, {500, -500, 1000, -1000, 0, 0}},
        {0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::ChannelMixer mixer = Stereo(4);
        mixer.Play(1, ChunkOf(samples), c.volume, false);
        EXPECT_TRUE(mixer.Playing(1)) << c.volume;
        EXPECT_FALSE(mixer.Playing(0)) << c.volume;
        EXPECT_EQ(Pull(mixer, 3), c.expected) << c.volume;
        EXPECT_FALSE(mixer.Playing(1)) << "a play-once chunk ends at its last frame";
        EXPECT_EQ(Pull(mixer, 2), std::vector<std::int16_t>(4, 0));
    }
}

TEST(ChannelMixerTest, ALoopWrapsOnAFrameAndGoesOnAcrossCallbacks) {
    engine::ChannelMixer mixer = Stereo(2);
    // A stray odd byte at the end must not shift the loop by half a frame.
    auto chunk = std::make_shared<std::vector<std::uint8_t>>(*ChunkOf({1, 2, 3, 4, 5, 6}));
    chunk->push_back(0x7F);
    mixer.Play(0, chunk, 128, true);
    EXPECT_EQ(Pull(mixer, 4), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(Pull(mixer, 3), (std::vector<std::int16_t>{3, 4, 5, 6, 1, 2}));
    EXPECT_TRUE(mixer.Playing(0));
    mixer.Halt(0);
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_EQ(Pull(mixer, 1), (std::vector<std::int16_t>{0, 0}));
}

TEST(ChannelMixerTest, ChannelsAddAndClipAtTheSampleRange) {
    engine::ChannelMixer mixer = Stereo(3);
    mixer.Play(0, ChunkOf({30000, -30000, 100, 0}), 128, false);
    mixer.Play(2, ChunkOf({30000, -30000, 200, 7}), 128, false);
    EXPECT_EQ(Pull(mixer, 2), (std::vector<std::int16_t>{32767, -32768, 300, 7}));
}

TEST(ChannelMixerTest, PlayRestartsAChannelAndVolumeChangesMidSound) {
    engine::ChannelMixer mixer = Stereo(1);
    const auto chunk = ChunkOf({100, 100, 200, 200, 300, 300});
    mixer.Play(0, chunk, 128, false);
    EXPECT_EQ(Pull(mixer, 1), (std::vector<std::int16_t>{100, 100}));
    mixer.SetVolume(0, 64);
    EXPECT_EQ(Pull(mixer, 1), (std::vector<std::int16_t>{100, 100}));
    mixer.Play(0, chunk, 128, false);
    EXPECT_EQ(Pull(mixer, 1), (std::vector<std::int16_t>{100, 100}));
}

TEST(ChannelMixerTest, NothingPlaysOnAMissingChannelOrFromAnEmptyChunk) {
    engine::ChannelMixer mixer = Stereo(2);
    mixer.Play(5, ChunkOf({1, 1}), 128, false);
    mixer.Play(-1, ChunkOf({1, 1}), 128, false);
    mixer.Play(0, ChunkOf({}), 128, true);
    mixer.Play(1, nullptr, 128, true);
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_FALSE(mixer.Playing(1));
    EXPECT_FALSE(mixer.Playing(5));
    EXPECT_EQ(Pull(mixer, 2), std::vector<std::int16_t>(4, 0));
    // A shrinking channel count stops what played on the removed channels.
    mixer.Play(1, ChunkOf({9, 9, 9, 9}), 128, true);
    mixer.SetCount(1);
    mixer.SetCount(2);
    EXPECT_FALSE(mixer.Playing(1));
    // Halting every channel at once.
    mixer.Play(0, ChunkOf({9, 9}), 128, true);
    mixer.Play(1, ChunkOf({9, 9}), 128, true);
    mixer.Halt(-1);
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_FALSE(mixer.Playing(1));
}
