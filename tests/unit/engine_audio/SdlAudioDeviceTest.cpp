#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WaveFile.h"
#include "engine/backend/audio/SdlAudioDevice.h"

// The mixer device on SDL's dummy audio driver: it mixes in real time without a sound card, so
// channel bookkeeping can be checked; nothing here waits for a sound to end.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = engine::SdlAudioDevice::Open();
        ASSERT_NE(device, nullptr);
        // Long clips so nothing ends while the test runs.
        clip = std::make_shared<const engine::AudioClip>("tone",
                                                         std::vector<float>(44100 * 30, 0.25f));
    }
    void TearDown() override {
        device.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    std::unique_ptr<engine::SdlAudioDevice> device;
    engine::AudioClipPtr clip;
};

TEST_F(SdlAudioDeviceTest, VoicesPlayUntilStoppedAndStaleIdsReadAsSilent) {
    engine::VoiceId a = device->Play(clip, 1.0f, false, engine::VoiceKind::Effect);
    engine::VoiceId b = device->Play(clip, 0.5f, true, engine::VoiceKind::Effect);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->IsPlaying(a));
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    // The freed channel goes to a new voice; the old id must not see it.
    engine::VoiceId c = device->Play(clip, 1.0f, false, engine::VoiceKind::Effect);
    EXPECT_TRUE(device->IsPlaying(c));
    EXPECT_FALSE(device->IsPlaying(a));
    device->StopAll();
    EXPECT_FALSE(device->IsPlaying(b));
    EXPECT_FALSE(device->IsPlaying(c));
    EXPECT_EQ(device->Play(nullptr, 1.0f, false, engine::VoiceKind::Effect), 0u);
}

TEST_F(SdlAudioDeviceTest, ABurstOfEffectsGetsMoreChannelsAndNeverTakesTheMusic) {
    engine::VoiceId music = device->Play(clip, 0.2f, true, engine::VoiceKind::Music);
    ASSERT_TRUE(device->IsPlaying(music));
    std::vector<engine::VoiceId> effects;
    for (int i = 0; i < 60; ++i)
        effects.push_back(device->Play(clip, 1.0f, false, engine::VoiceKind::Effect));
    for (engine::VoiceId v : effects)
        EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_TRUE(device->IsPlaying(music));
}

TEST_F(SdlAudioDeviceTest, ACrossFadeKeepsTwoTracksAndAThirdReplacesTheOldest) {
    engine::VoiceId first = device->Play(clip, 1.0f, true, engine::VoiceKind::Music);
    engine::VoiceId second = device->Play(clip, 1.0f, true, engine::VoiceKind::Music);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    engine::VoiceId third = device->Play(clip, 1.0f, true, engine::VoiceKind::Music);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_TRUE(device->IsPlaying(third));
}

TEST_F(SdlAudioDeviceTest, AFileBackedClipIsLoadedByTheMixerAtTheNextFrameWithoutItsSamples) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quill-mixer-" + std::to_string(::getpid()) + ".wav"))
                                 .string();
    ASSERT_TRUE(engine::wav::WriteFloat(path, std::vector<float>(44100 * 30, 0.25f), 44100));
    auto file = std::make_shared<const engine::AudioClip>("file", path, nullptr);
    // The frame that asks: the voice counts as playing, the file is not loaded yet.
    engine::VoiceId voice = device->Play(file, 1.0f, false, engine::VoiceKind::Music);
    ASSERT_NE(voice, 0u);
    engine::VoiceId cancelled = device->Play(file, 1.0f, false, engine::VoiceKind::Effect);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(cancelled);
    EXPECT_FALSE(device->IsPlaying(cancelled));
    device->Update(1.0 / 60.0);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_EQ(device->Position(voice), 0.0);
    // The next frame starts it on a mixer channel; the stopped one never sounds.
    device->Update(1.0 / 60.0);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_FALSE(device->IsPlaying(cancelled));
    EXPECT_FALSE(file->SamplesLoaded());
    // Loaded once, later plays start at once.
    engine::VoiceId again = device->Play(file, 1.0f, false, engine::VoiceKind::Effect);
    EXPECT_TRUE(device->IsPlaying(again));
    device->StopAll();
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_FALSE(device->IsPlaying(again));
    std::filesystem::remove(path);
}
