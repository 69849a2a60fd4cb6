#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// The audible device: SDL2_mixer. Each clip is converted once into the mixer's output format and
// kept as a chunk (a file-backed clip is loaded from its file by the mixer, on its first play);
// effects play on the free mixer channels (more are allocated when a burst fills them) and music on
// two reserved channels, so a cross-fade has room and effects never take the music's channel.
class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the audio subsystem and the mixer; null (logged) when there is no usable output.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop, VoiceKind kind) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override;
    void Update(double) override {}
    bool IsAudible() const override { return true; }

  private:
    struct Converted {
        std::vector<std::uint8_t> bytes;  // owned here when the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        int channel = -1;
        std::uint64_t startTicks = 0;
        double length = 0.0;
        bool loop = false;
    };

    SdlAudioDevice(int frequency, std::uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeEffectChannel();
    int MusicChannel();
    const Playing* Find(VoiceId voice) const;

    int m_frequency;
    std::uint16_t m_format;
    int m_outputChannels;
    int m_mixerChannels = 0;
    std::map<std::uint64_t, Converted> m_chunks;
    // The voice that owns each mixer channel (0: none).
    std::vector<VoiceId> m_owner;
    std::map<VoiceId, Playing> m_voices;
    VoiceId m_next = 1;
};

}  // namespace engine
