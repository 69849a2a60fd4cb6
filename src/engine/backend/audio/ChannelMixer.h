#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The channels the audio device mixes, and the mixing itself. Each channel plays one chunk (its
// samples already in the output format) from the start, once or looping, at a volume of 0 to
// kMaxVolume; Mix writes silence and then adds every sounding channel, scaled and clipped by
// SDL's own mixing, so a channel sounds exactly as it did through SDL2_mixer.
//
// Mix runs on the audio thread; every other call comes from the game and must hold the audio
// device's lock (SdlAudioDevice does), so the two never see a channel half-changed.
class ChannelMixer {
  public:
    // The samples of one sound in the output format; shared so a chunk outlives its channels.
    using Chunk = std::shared_ptr<const std::vector<std::uint8_t>>;
    static constexpr int kMaxVolume = 128;

    // `format` is an SDL audio format; `frameBytes` the bytes of one sample of every output
    // channel (a chunk is cut to whole frames, and a loop wraps on one).
    ChannelMixer(std::uint16_t format, int frameBytes);

    int Count() const { return static_cast<int>(m_channels.size()); }
    // Grows or shrinks the number of channels; a removed channel stops.
    void SetCount(int count);
    // Starts `chunk` on `channel` from its first sample, replacing what played there. An empty
    // chunk or a channel out of range plays nothing.
    void Play(int channel, Chunk chunk, int volume, bool loop);
    void SetVolume(int channel, int volume);
    // Stops one channel, or every channel for -1.
    void Halt(int channel);
    // Whether the channel still sounds: a play-once chunk ends by itself at its last sample.
    bool Playing(int channel) const;
    // Fills `length` bytes of output (the audio callback).
    void Mix(std::uint8_t* stream, int length);

  private:
    struct Channel {
        Chunk chunk;
        std::size_t position = 0;  // bytes of the chunk already played
        int volume = kMaxVolume;
        bool loop = false;
    };

    void MixChannel(Channel& channel, std::uint8_t* stream, std::size_t length) const;

    std::uint16_t m_format;
    std::size_t m_frameBytes;
    std::vector<Channel> m_channels;
};

}  // namespace engine
