#pragma once

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/MusicPlayer.h"

// Every audio test plays on its own silent device, stepped by hand at 60 frames per second.
class AudioTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Audio::Reset();
        engine::Audio::SetDevice(&device);
    }
    void TearDown() override {
        engine::Audio::Reset();
        engine::Audio::SetDevice(nullptr);
        engine::AudioLibrary::Clear();
    }

    // A clip of silence of a given length.
    static engine::AudioClipPtr Clip(const char* name, double seconds) {
        return engine::AudioLibrary::Register(
            name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.0f));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Audio::Update(kFrame);
    }

    engine::HeadlessAudioDevice device;
};
