/*
 * Turns clips into chunks in one output format and hands them to the mixer, which SDL's audio
 * thread drains through a callback. A play becomes a voice: it takes a mixer channel at once, or
 * waits in the pending map until Update loads its file. Two tables must agree, the voices by id
 * and the owning id of each channel, and a voice counts as live when both point at each other.
 * Those tables belong to the calling side and need no lock; the mixer is shared with the audio
 * thread, so calls into it run under Lock once the device is open.
 */
#include "engine/backend/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr int kMusicChannels = 2;
constexpr int kStartChannels = 24;
constexpr int kMaxChannels = 256;
constexpr int kOutputChannels = 2;
constexpr std::uint16_t kOutputFormat = AUDIO_S16SYS;

// Out-of-range volumes are clamped before scaling, then rounded: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * ChannelMixer::kMaxVolume));
}
}  // namespace

class SdlAudioDevice::Lock {
  public:
    explicit Lock(const SdlAudioDevice& device) : m_device(device.m_device) {
        SDL_LockAudioDevice(m_device);
    }
    ~Lock() { SDL_UnlockAudioDevice(m_device); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    SDL_AudioDeviceID m_device;
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warn("audio: no audio subsystem ({}); the game runs silent", SDL_GetError());
        return nullptr;
    }
    // From here the destructor balances SDL_InitSubSystem, so the early return below for a failed
    // open needs no cleanup of its own.
    std::unique_ptr<SdlAudioDevice> device(
        new SdlAudioDevice(AudioClip::kDefaultSampleRate, kOutputFormat, kOutputChannels));
    // One fixed output format: SDL converts for a sound card that wants another, so every chunk
    // is converted once, here, and mixing is a plain sum. A small buffer keeps taps and merges
    // in step with what the player sees.
    SDL_AudioSpec want{};
    want.freq = device->m_frequency;
    want.format = device->m_format;
    want.channels = static_cast<Uint8>(device->m_outputChannels);
    want.samples = 1024;
    want.callback = &SdlAudioDevice::MixCallback;
    // The callback keeps this raw pointer. Returning the unique_ptr moves ownership but not the
    // object, so the address stays good.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    device->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->m_device == 0) {
        log::Warn("audio: no audio output ({}); the game runs silent", SDL_GetError());
        return nullptr;
    }
    // SDL opens a device paused, so the callback starts running here, after m_device has been
    // stored.
    SDL_PauseAudioDevice(device->m_device, 0);
    log::Info("audio: {} Hz, {} channels", have.freq, int(have.channels));
    return device;
}

SdlAudioDevice::SdlAudioDevice(int frequency, std::uint16_t format, int channels)
    : m_frequency(frequency),
      m_format(format),
      m_outputChannels(channels),
      m_mixer(format, SDL_AUDIO_BITSIZE(format) / 8 * channels) {
    m_mixer.SetCount(kStartChannels);
    // Kept the same length as the mixer's channel list, since channel numbers index it directly.
    m_owner.assign(static_cast<std::size_t>(m_mixer.Count()), 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for the audio thread, so no chunk is freed while it mixes.
    if (m_device != 0) SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL holds the device's lock around the callback, so Lock is not taken here.
void SdlAudioDevice::MixCallback(void* self, std::uint8_t* stream, int length) {
    static_cast<SdlAudioDevice*>(self)->m_mixer.Mix(stream, length);
}

ChannelMixer::Chunk SdlAudioDevice::Convert(const AudioClip& clip, std::uint16_t format,
                                            int channels, int frequency, const std::uint8_t* bytes,
                                            std::size_t size) {
    if (size == 0) {
        log::Warn("audio: clip \"{}\" has no samples", clip.Name());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), frequency, m_format,
                          static_cast<Uint8>(m_outputChannels), m_frequency) < 0) {
        log::Warn("audio: cannot convert clip \"{}\": {}", clip.Name(), SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size,
    // len_mult times the input, and not just for the result.
    std::vector<std::uint8_t> converted(size * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.data(), bytes, size);
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(size);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::Warn("audio: cannot convert clip \"{}\": {}", clip.Name(), SDL_GetError());
        return nullptr;
    }
    // len_cvt is set by the conversion itself; when none was needed the input length stands. Mono
    // 16-bit input of 1000 bytes at the output rate ends as 2000 bytes of stereo.
    converted.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(converted));
}

ChannelMixer::Chunk SdlAudioDevice::LoadFile(const AudioClip& clip) {
    SDL_AudioSpec wav;
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(clip.File().c_str(), &wav, &bytes, &size)) {
        log::Warn("audio: cannot load {}: {}", clip.File(), SDL_GetError());
        return nullptr;
    }
    ChannelMixer::Chunk chunk = Convert(clip, wav.format, wav.channels, wav.freq, bytes, size);
    // SDL owns the loaded bytes. Convert has copied what it needs, so they are freed whether or
    // not it returned a chunk.
    SDL_FreeWAV(bytes);
    return chunk;
}

ChannelMixer::Chunk SdlAudioDevice::ChunkFor(const AudioClip& clip) {
    auto found = m_chunks.find(clip.Id());
    if (found != m_chunks.end()) return found->second;
    // A clip rendered into a file is read from it straight into the output format, so its
    // samples are never held as floats in the game.
    ChannelMixer::Chunk chunk;
    if (!clip.File().empty()) chunk = LoadFile(clip);
    // Also the fallback when a file was named but could not be loaded.
    if (!chunk && !clip.Samples().empty()) {
        std::vector<float> samples(clip.Samples().size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::clamp(clip.Samples()[i], -1.0f, 1.0f);
        chunk = Convert(clip, AUDIO_F32SYS, clip.Channels(), clip.SampleRate(),
                        reinterpret_cast<const std::uint8_t*>(samples.data()),
                        samples.size() * sizeof(float));
    }
    // Failures are not remembered, so the next play of the clip tries again.
    if (chunk) m_chunks[clip.Id()] = chunk;
    return chunk;
}

// Picks the first silent channel after the music ones. When all sound, the count doubles up to the
// limit (24, 48, 96, 192, 256) and the old count is the index of the first new channel. Returns -1
// once the limit is reached. The choice holds after the lock is released, because the audio thread
// can end a channel but not start one.
int SdlAudioDevice::FreeEffectChannel() {
    Lock lock(*this);
    const int count = m_mixer.Count();
    for (int c = kMusicChannels; c < count; ++c)
        if (!m_mixer.Playing(c)) return c;
    if (count >= kMaxChannels) return -1;
    m_mixer.SetCount(std::min(kMaxChannels, count * 2));
    m_owner.resize(static_cast<std::size_t>(m_mixer.Count()), 0);
    return count;
}

int SdlAudioDevice::MusicChannel() {
    Lock lock(*this);
    for (int c = 0; c < kMusicChannels; ++c)
        if (!m_mixer.Playing(c)) return c;
    // Both music channels sound (a cross-fade under way): the older track gives way.
    int older = m_owner[0] < m_owner[1] ? 0 : 1;
    m_mixer.Halt(older);
    m_voices.erase(m_owner[static_cast<std::size_t>(older)]);
    return older;
}

VoiceId SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop, VoiceKind kind) {
    if (!clip) {
        log::Warn("audio: asked to play no clip");
        return 0;
    }
    // Ids start at 1, which leaves 0 to mean no voice.
    const VoiceId id = m_next++;
    if (m_chunks.count(clip->Id()) == 0 && !clip->File().empty()) {
        m_pending[id] = Pending{clip, volume, loop, kind, m_updates};
        return id;
    }
    return Start(id, *clip, volume, loop, kind) ? id : 0;
}

bool SdlAudioDevice::Start(VoiceId id, const AudioClip& clip, float volume, bool loop,
                           VoiceKind kind) {
    // Loading and converting happen before the lock is taken, so a slow file does not hold up the
    // audio thread.
    ChannelMixer::Chunk chunk = ChunkFor(clip);
    if (!chunk) return false;
    int channel = kind == VoiceKind::Music ? MusicChannel() : FreeEffectChannel();
    if (channel < 0) {
        log::Warn("audio: every channel is busy; \"{}\" is dropped", clip.Name());
        return false;
    }
    {
        Lock lock(*this);
        m_mixer.Play(channel, std::move(chunk), MixerVolume(volume), loop);
    }
    // A sound that ended by itself leaves its voice entry behind; it is cleared when its channel
    // is reused.
    VoiceId previous = m_owner[static_cast<std::size_t>(channel)];
    if (previous != 0) m_voices.erase(previous);
    m_owner[static_cast<std::size_t>(channel)] = id;
    m_voices[id] = Playing{channel, SDL_GetTicks64(), clip.Length(), loop};
    return true;
}

void SdlAudioDevice::Update(double) {
    ++m_updates;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // A play asked for at count 5 is skipped by the update that makes it 6 and started by the
        // one that makes it 7.
        if (it->second.askedAt + 1 >= m_updates) {
            ++it;
            continue;
        }
        // Copied out first, because erasing the entry destroys it.
        const Pending pending = it->second;
        const VoiceId id = it->first;
        it = m_pending.erase(it);
        Start(id, *pending.clip, pending.volume, pending.loop, pending.kind);
    }
}

bool SdlAudioDevice::ChannelPlaying(int channel) const {
    Lock lock(*this);
    return m_mixer.Playing(channel);
}

// Finding a voice does not mean it still sounds: a finished one is found until its channel is
// reused, so callers check ChannelPlaying too.
const SdlAudioDevice::Playing* SdlAudioDevice::Find(VoiceId voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return nullptr;
    if (m_owner[static_cast<std::size_t>(it->second.channel)] != voice) return nullptr;
    return &it->second;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    m_pending.erase(voice);
    if (const Playing* p = Find(voice)) {
        Lock lock(*this);
        m_mixer.Halt(p->channel);
        m_owner[static_cast<std::size_t>(p->channel)] = 0;
    }
    // Erased last, since p points into this map.
    m_voices.erase(voice);
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto pending = m_pending.find(voice); pending != m_pending.end())
        pending->second.volume = volume;
    if (const Playing* p = Find(voice)) {
        Lock lock(*this);
        m_mixer.SetVolume(p->channel, MixerVolume(volume));
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    if (m_pending.count(voice) != 0) return true;
    const Playing* p = Find(voice);
    return p && ChannelPlaying(p->channel);
}

double SdlAudioDevice::Position(VoiceId voice) const {
    const Playing* p = Find(voice);
    if (!p || !ChannelPlaying(p->channel)) return 0.0;
    // Measured by the clock since the start, not by samples mixed. For a 2 second clip after 5.5
    // seconds, a loop reads 1.5.
    double t = static_cast<double>(SDL_GetTicks64() - p->startTicks) / 1000.0;
    if (p->length <= 0.0) return 0.0;
    return p->loop ? std::fmod(t, p->length) : std::min(t, p->length);
}

void SdlAudioDevice::StopAll() {
    m_pending.clear();
    {
        Lock lock(*this);
        m_mixer.Halt(-1);
    }
    // m_next is not reset, so an id from before cannot match a later voice.
    std::fill(m_owner.begin(), m_owner.end(), 0);
    m_voices.clear();
}

}  // namespace engine
