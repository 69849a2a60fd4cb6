// The browser's sound output opens at the player's first tap: until then voices play on a silent
// device, and the music still playing then moves onto the output under the ids callers hold.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/LateAudioDevice.h"

namespace {

using engine::HeadlessAudioDevice;
using engine::LateAudioDevice;
using engine::VoiceKind;

constexpr double kFrame = 1.0 / 60.0;

engine::AudioClipPtr Clip(const char* name, double seconds) {
    return std::make_shared<engine::AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.0f));
}

// A late device over a silent stand-in for the output, opened once `tapped` is set.
class LateAudioDeviceTest : public ::testing::Test {
  protected:
    LateAudioDevice device{[this] { return tapped; },
                           [this]() -> std::unique_ptr<engine::AudioDevice> {
                               ++opens;
                               if (!outputWorks) return nullptr;
                               auto made = std::make_unique<HeadlessAudioDevice>();
                               output = made.get();
                               return made;
                           }};
    bool tapped = false;
    bool outputWorks = true;
    int opens = 0;
    HeadlessAudioDevice* output = nullptr;

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            device.Update(kFrame);
    }
};

TEST_F(LateAudioDeviceTest, NothingOpensBeforeTheFirstTapButVoicesKeepTheirBookkeeping) {
    const engine::VoiceId effect = device.Play(Clip("click", 0.5), 1.0f, false, VoiceKind::Effect);
    ASSERT_NE(effect, 0u);
    Frames(120);
    EXPECT_EQ(opens, 0);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.IsAudible());
    // A play-once clip still ends after its length, as the game's timers expect.
    EXPECT_FALSE(device.IsPlaying(effect));
    EXPECT_EQ(device.Play(nullptr, 1.0f, false, VoiceKind::Effect), 0u);
}

TEST_F(LateAudioDeviceTest, TheMusicStillPlayingMovesToTheOutputUnderTheSameIds) {
    const engine::VoiceId song = device.Play(Clip("song", 2.0), 0.5f, true, VoiceKind::Music);
    const engine::VoiceId hum = device.Play(Clip("hum", 1.0), 0.3f, true, VoiceKind::Effect);
    const engine::VoiceId stopped = device.Play(Clip("old", 2.0), 1.0f, true, VoiceKind::Music);
    const engine::VoiceId click = device.Play(Clip("click", 0.5), 1.0f, false, VoiceKind::Effect);
    device.Stop(stopped);
    Frames(10);
    tapped = true;
    Frames(1);
    ASSERT_TRUE(device.IsOpen());
    ASSERT_NE(output, nullptr);
    // Music and loops start again on the output; the stopped track and the effect do not.
    EXPECT_EQ(output->PlayingClips(), (std::vector<std::string>{"song", "hum"}));
    EXPECT_TRUE(device.IsPlaying(song));
    EXPECT_TRUE(device.IsPlaying(hum));
    EXPECT_FALSE(device.IsPlaying(stopped));
    // The effect ends silently at its length.
    EXPECT_TRUE(device.IsPlaying(click));
    Frames(30);
    EXPECT_FALSE(device.IsPlaying(click));
    // The ids callers hold now steer the output's voices.
    ASSERT_EQ(output->Log().size(), 2u);
    EXPECT_FLOAT_EQ(output->Log()[0].volume, 0.5f);
    device.SetVolume(song, 0.2f);
    // The output's first voice is the song (a fresh device numbers its voices from 1).
    EXPECT_FLOAT_EQ(output->VolumeOf(1), 0.2f);
    device.Stop(hum);
    EXPECT_EQ(output->PlayingClips(), (std::vector<std::string>{"song"}));
    EXPECT_FALSE(device.IsPlaying(hum));
    // What plays from now on plays on the output at once.
    device.Play(Clip("merge", 0.5), 1.0f, false, VoiceKind::Effect);
    EXPECT_EQ(output->PlayingClips(), (std::vector<std::string>{"song", "merge"}));
    device.StopAll();
    EXPECT_TRUE(output->PlayingClips().empty());
    EXPECT_FALSE(device.IsPlaying(song));
}

TEST_F(LateAudioDeviceTest, TheOutputIsOpenedOnceAndAFailedOpenLeavesTheGameSilent) {
    outputWorks = false;
    tapped = true;
    Frames(5);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(device.IsOpen());
    const engine::VoiceId song = device.Play(Clip("song", 2.0), 1.0f, true, VoiceKind::Music);
    EXPECT_NE(song, 0u);
    Frames(5);
    EXPECT_TRUE(device.IsPlaying(song));
    EXPECT_EQ(opens, 1);
}

}  // namespace
