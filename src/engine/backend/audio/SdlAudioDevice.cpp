/*
 * Plays the game's clips through SDL_mixer. Play gives each request a voice id and either starts
 * it at once or, for a clip file not loaded yet, parks it in m_pending until Update starts it.
 * Start gets the converted sound from ChunkFor, picks a channel and records the pairing twice:
 * m_voices maps voice to channel, m_owner maps channel to voice. The other calls go through Find,
 * which trusts a voice only while both records agree, so an old id cannot touch a channel that has
 * passed to a newer sound.
 */
#include "engine/backend/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/util/Log.h"

namespace engine {

namespace {
// Channels 0 and 1 belong to music and effects use those from 2 up; the pool starts at 24 and may
// grow to 256.
constexpr int kMusicChannels = 2;
constexpr int kStartChannels = 24;
constexpr int kMaxChannels = 256;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warn("audio: no audio subsystem ({}); the game runs silent", SDL_GetError());
        return nullptr;
    }
    // A small buffer keeps taps and merges in step with what the player sees.
    if (Mix_OpenAudio(AudioClip::kDefaultSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // The audio subsystem did start, so it is shut down again before giving up.
        log::Warn("audio: no audio output ({}); the game runs silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may have opened with other settings than those requested. ChunkFor converts to
    // these actual values, so they are read back here.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    log::Info("audio: {} Hz, {} channels", frequency, channels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

// An owner of 0 marks a channel that no voice holds. m_owner has one entry per mixer channel and
// must grow along with them.
SdlAudioDevice::SdlAudioDevice(int frequency, std::uint16_t format, int channels)
    : m_frequency(frequency), m_format(format), m_outputChannels(channels) {
    m_mixerChannels = Mix_AllocateChannels(kStartChannels);
    Mix_ReserveChannels(kMusicChannels);
    m_owner.assign(static_cast<std::size_t>(m_mixerChannels), 0);
}

// Playback stops before the chunks are freed, and the chunks are freed while the mixer is still
// open.
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, converted] : m_chunks)
        Mix_FreeChunk(converted.chunk);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the clip's sound in the device's format, made on first use and cached by clip id. A file
// that fails to load falls back to the clip's samples; null means neither source worked. Failures
// are not cached, so the next request tries again.
Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
    auto found = m_chunks.find(clip.Id());
    if (found != m_chunks.end()) return found->second.chunk;
    // A clip rendered into a file is loaded (and converted) by the mixer itself, so its samples
    // are never held as floats in the game.
    if (!clip.File().empty()) {
        if (Mix_Chunk* chunk = Mix_LoadWAV(clip.File().c_str())) {
            m_chunks[clip.Id()].chunk = chunk;
            return chunk;
        }
        log::Warn("audio: the mixer cannot load {}: {}", clip.File(), Mix_GetError());
    }
    if (clip.Samples().empty()) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.Channels()),
                          clip.SampleRate(), m_format, static_cast<Uint8>(m_outputChannels),
                          m_frequency) < 0) {
        log::Warn("audio: cannot convert clip \"{}\": {}", clip.Name(), SDL_GetError());
        return nullptr;
    }
    Converted& converted = m_chunks[clip.Id()];
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input: 1000 float samples take 4000 bytes, or 8000 with a len_mult of 2.
    std::size_t inputBytes = clip.Samples().size() * sizeof(float);
    converted.bytes.resize(inputBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    auto* samples = reinterpret_cast<float*>(converted.bytes.data());
    for (std::size_t i = 0; i < clip.Samples().size(); ++i)
        samples[i] = std::clamp(clip.Samples()[i], -1.0f, 1.0f);
    cvt.buf = converted.bytes.data();
    cvt.len = static_cast<int>(inputBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::Warn("audio: cannot convert clip \"{}\": {}", clip.Name(), SDL_GetError());
        m_chunks.erase(clip.Id());
        return nullptr;
    }
    // Cut to the converted length before the chunk is made. Mix_QuickLoad_RAW does not copy the
    // data, so these bytes must neither move nor be freed while the chunk is in use.
    converted.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    converted.chunk =
        Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    if (!converted.chunk) {
        log::Warn("audio: cannot load clip \"{}\": {}", clip.Name(), Mix_GetError());
        m_chunks.erase(clip.Id());
        return nullptr;
    }
    return converted.chunk;
}

// Returns an idle effect channel, or doubles the pool when none is idle: 24, 48, 96, 192, then
// 256. The first added channel has the old count as its index. At the limit the answer is -1 and
// Start drops the sound.
int SdlAudioDevice::FreeEffectChannel() {
    for (int c = kMusicChannels; c < m_mixerChannels; ++c)
        if (!Mix_Playing(c)) return c;
    if (m_mixerChannels >= kMaxChannels) return -1;
    int first = m_mixerChannels;
    m_mixerChannels = Mix_AllocateChannels(std::min(kMaxChannels, m_mixerChannels * 2));
    m_owner.resize(static_cast<std::size_t>(m_mixerChannels), 0);
    return first < m_mixerChannels ? first : -1;
}

// Ids rise with each Play, so the lower owner is the earlier request: with owners 7 and 9, the
// channel of 7 is halted and its voice forgotten.
int SdlAudioDevice::MusicChannel() {
    for (int c = 0; c < kMusicChannels; ++c)
        if (!Mix_Playing(c)) return c;
    // Both music channels sound (a cross-fade under way): the older track gives way.
    int older = m_owner[0] < m_owner[1] ? 0 : 1;
    Mix_HaltChannel(older);
    m_voices.erase(m_owner[static_cast<std::size_t>(older)]);
    return older;
}

// Returns 0 when nothing could be started. A parked request gets its id right away, before its
// file has been loaded, so a load that fails later shows only in the log and in IsPlaying.
VoiceId SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop, VoiceKind kind) {
    if (!clip) {
        log::Warn("audio: asked to play no clip");
        return 0;
    }
    const VoiceId id = m_next++;
    if (m_chunks.count(clip->Id()) == 0 && !clip->File().empty()) {
        m_pending[id] = Pending{clip, volume, loop, kind, m_updates};
        return id;
    }
    return Start(id, *clip, volume, loop, kind) ? id : 0;
}

bool SdlAudioDevice::Start(VoiceId id, const AudioClip& clip, float volume, bool loop,
                           VoiceKind kind) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    int channel = kind == VoiceKind::Music ? MusicChannel() : FreeEffectChannel();
    if (channel < 0) {
        log::Warn("audio: every channel is busy; \"{}\" is dropped", clip.Name());
        return false;
    }
    // Set before playing, so the sound does not begin at the volume the channel's last user left.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log::Warn("audio: cannot play \"{}\": {}", clip.Name(), Mix_GetError());
        return false;
    }
    // A voice that ended by itself stays in m_voices until its channel is reused, and is removed
    // here.
    VoiceId previous = m_owner[static_cast<std::size_t>(channel)];
    if (previous != 0) m_voices.erase(previous);
    m_owner[static_cast<std::size_t>(channel)] = id;
    m_voices[id] = Playing{channel, SDL_GetTicks64(), clip.Length(), loop};
    return true;
}

// Starts parked clips on the second update after they were asked for: one parked at count 5 is
// passed over at 6 and started at 7.
void SdlAudioDevice::Update(double) {
    ++m_updates;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.askedAt + 1 >= m_updates) {
            ++it;
            continue;
        }
        // Copied out because erasing the entry destroys it, and Start still needs its values.
        const Pending pending = it->second;
        const VoiceId id = it->first;
        it = m_pending.erase(it);
        Start(id, *pending.clip, pending.volume, pending.loop, pending.kind);
    }
}

const SdlAudioDevice::Playing* SdlAudioDevice::Find(VoiceId voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return nullptr;
    if (m_owner[static_cast<std::size_t>(it->second.channel)] != voice) return nullptr;
    return &it->second;
}

// Cancels a parked request as well as a sounding voice. The map entry goes last because p points
// into it.
void SdlAudioDevice::Stop(VoiceId voice) {
    m_pending.erase(voice);
    if (const Playing* p = Find(voice)) {
        Mix_HaltChannel(p->channel);
        m_owner[static_cast<std::size_t>(p->channel)] = 0;
    }
    m_voices.erase(voice);
}

// A parked voice keeps the new volume and starts with it.
void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto pending = m_pending.find(voice); pending != m_pending.end())
        pending->second.volume = volume;
    if (const Playing* p = Find(voice)) Mix_Volume(p->channel, MixerVolume(volume));
}

// A parked voice counts as playing, so a caller does not take the wait for its file as the end of
// the sound.
bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    if (m_pending.count(voice) != 0) return true;
    const Playing* p = Find(voice);
    return p && Mix_Playing(p->channel);
}

// Seconds since the start by the clock, not by samples played. For a 4 second clip after 10
// seconds, a loop reports 2 and a single play stays at 4; parked, ended and unknown voices report
// 0.
double SdlAudioDevice::Position(VoiceId voice) const {
    const Playing* p = Find(voice);
    if (!p || !Mix_Playing(p->channel)) return 0.0;
    double t = static_cast<double>(SDL_GetTicks64() - p->startTicks) / 1000.0;
    if (p->length <= 0.0) return 0.0;
    return p->loop ? std::fmod(t, p->length) : std::min(t, p->length);
}

// Parked requests go too, or the next updates would start them after the silence.
void SdlAudioDevice::StopAll() {
    m_pending.clear();
    Mix_HaltChannel(-1);
    std::fill(m_owner.begin(), m_owner.end(), 0);
    m_voices.clear();
}

}  // namespace engine
