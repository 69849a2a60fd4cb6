/*
 * Mixes a set of numbered channels into one output buffer. Play, SetVolume and Halt change a
 * channel's entry, and each Mix call carries on from the byte position the last one left. A
 * channel is playing exactly while it holds a chunk, so dropping the chunk is what stops it.
 */
#include "engine/backend/audio/ChannelMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

// A frame size of at least 1 keeps the division in MixChannel valid.
ChannelMixer::ChannelMixer(std::uint16_t format, int frameBytes)
    : m_format(format), m_frameBytes(static_cast<std::size_t>(std::max(1, frameBytes))) {}

void ChannelMixer::SetCount(int count) {
    m_channels.resize(static_cast<std::size_t>(std::max(0, count)));
}

void ChannelMixer::Play(int channel, Chunk chunk, int volume, bool loop) {
    if (channel < 0 || channel >= Count()) return;
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    c = Channel{};
    // The channel is already cleared, so an empty request still stops the old sound. Refusing
    // chunks below one frame also guarantees that MixChannel's loop advances.
    if (!chunk || chunk->size() < m_frameBytes) return;
    c.chunk = std::move(chunk);
    c.volume = std::clamp(volume, 0, kMaxVolume);
    c.loop = loop;
}

void ChannelMixer::SetVolume(int channel, int volume) {
    if (channel < 0 || channel >= Count()) return;
    m_channels[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0, kMaxVolume);
}

void ChannelMixer::Halt(int channel) {
    if (channel == -1) {
        for (Channel& c : m_channels)
            c = Channel{};
    } else if (channel >= 0 && channel < Count()) {
        m_channels[static_cast<std::size_t>(channel)] = Channel{};
    }
}

bool ChannelMixer::Playing(int channel) const {
    if (channel < 0 || channel >= Count()) return false;
    return m_channels[static_cast<std::size_t>(channel)].chunk != nullptr;
}

// Fills the buffer in runs that end at the chunk's end or the buffer's. With 8 usable bytes and a
// length of 20, a loop mixes 8, 8 and 4 and stays at position 4 for the next call.
void ChannelMixer::MixChannel(Channel& channel, std::uint8_t* stream, std::size_t length) const {
    // Whole frames only: a chunk of a partial last frame would shift a loop out of step.
    const std::size_t size = channel.chunk->size() / m_frameBytes * m_frameBytes;
    std::size_t done = 0;
    while (done < length && channel.chunk) {
        const std::size_t n = std::min(length - done, size - channel.position);
        SDL_MixAudioFormat(stream + done, channel.chunk->data() + channel.position, m_format,
                           static_cast<Uint32>(n), channel.volume);
        done += n;
        channel.position += n;
        if (channel.position < size) continue;
        channel.position = 0;
        // Dropping the chunk ends the while loop too, leaving the rest of the buffer to the other
        // channels.
        if (!channel.loop) channel.chunk.reset();
    }
}

void ChannelMixer::Mix(std::uint8_t* stream, int length) {
    if (length <= 0) return;
    // Every format the device is opened with here is signed or float: silence is all zeros.
    std::memset(stream, 0, static_cast<std::size_t>(length));
    // SDL_MixAudioFormat adds to what the buffer holds, so channels pile up on the zeroed bytes.
    for (Channel& channel : m_channels)
        if (channel.chunk) MixChannel(channel, stream, static_cast<std::size_t>(length));
}

}  // namespace engine
