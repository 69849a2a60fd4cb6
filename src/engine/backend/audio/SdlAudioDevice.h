#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/audio/ChannelMixer.h"

namespace engine {

// The audible device: SDL's audio output, mixed by the engine's own ChannelMixer (the game plays
// WAV chunks on channels and nothing else, so a mixing library and its dozen decoder libraries
// are not loaded at every start). Each clip is converted once into the output format and kept as
// a chunk. A file-backed clip is loaded from its file (SDL's WAV reader) on its first play, and
// that first play starts at the next frame's audio update rather than at once: the load then
// never delays the picture of the frame that asked for it (the first frame of the game asks
// for the music). The voice reads as playing from the moment it is asked for;
// effects play on the free mixer channels (more are allocated when a burst fills them) and music on
// two reserved channels, so a cross-fade has room and effects never take the music's channel.
class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the audio subsystem and the output device; null (logged) when there is no usable
    // output.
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
    // Starts the first plays of file-backed clips asked for before the previous update.
    void Update(double unscaledDeltaTime) override;
    bool IsAudible() const override { return true; }

  private:
    struct Playing {
        int channel = -1;
        std::uint64_t startTicks = 0;
        double length = 0.0;
        bool loop = false;
    };

    // A first play of a file-backed clip, waiting for the next frame's update.
    struct Pending {
        AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        VoiceKind kind = VoiceKind::Effect;
        std::uint64_t askedAt = 0;  // updates done when it was asked for
    };

    // Holds the device's lock for a scope: the audio thread mixes the channels in between.
    class Lock;

    SdlAudioDevice(int frequency, std::uint16_t format, int channels);
    static void MixCallback(void* self, std::uint8_t* stream, int length);
    // Plays a clip on a channel as voice `id`; false (logged) when it cannot.
    bool Start(VoiceId id, const AudioClip& clip, float volume, bool loop, VoiceKind kind);
    ChannelMixer::Chunk ChunkFor(const AudioClip& clip);
    // Converts samples of `format` into the output format; null (logged) when SDL cannot.
    ChannelMixer::Chunk Convert(const AudioClip& clip, std::uint16_t format, int channels,
                                int frequency, const std::uint8_t* bytes, std::size_t size);
    ChannelMixer::Chunk LoadFile(const AudioClip& clip);
    int FreeEffectChannel();
    int MusicChannel();
    bool ChannelPlaying(int channel) const;
    const Playing* Find(VoiceId voice) const;

    int m_frequency;
    std::uint16_t m_format;
    int m_outputChannels;
    std::uint32_t m_device = 0;
    ChannelMixer m_mixer;
    std::map<std::uint64_t, ChannelMixer::Chunk> m_chunks;
    // The voice that owns each mixer channel (0: none).
    std::vector<VoiceId> m_owner;
    std::map<VoiceId, Playing> m_voices;
    std::map<VoiceId, Pending> m_pending;
    std::uint64_t m_updates = 0;
    VoiceId m_next = 1;
};

}  // namespace engine
