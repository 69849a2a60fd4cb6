#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// The audible device: SDL2_mixer. Each clip is converted once into the mixer's output format and
// kept as a chunk. A file-backed clip is loaded from its file by the mixer on its first play, and
// that first play starts at the next frame's audio update rather than at once: the load then
// never delays the picture of the frame that asked for it (the first frame of the game asks
// for the music). The voice reads as playing from the moment it is asked for;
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
    // Starts the first plays of file-backed clips asked for before the previous update.
    void Update(double unscaledDeltaTime) override;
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

    // A first play of a file-backed clip, waiting for the next frame's update.
    struct Pending {
        AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        VoiceKind kind = VoiceKind::Effect;
        std::uint64_t askedAt = 0;  // updates done when it was asked for
    };

    SdlAudioDevice(int frequency, std::uint16_t format, int channels);
    // Plays a clip on a channel as voice `id`; false (logged) when it cannot.
    bool Start(VoiceId id, const AudioClip& clip, float volume, bool loop, VoiceKind kind);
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
    std::map<VoiceId, Pending> m_pending;
    std::uint64_t m_updates = 0;
    VoiceId m_next = 1;
};

}  // namespace engine
