/*
 * Turns a source's clip, volume and mute state into voices started through Audio. The main clip
 * has one voice id and overlapping one-shots have a list of ids with their scales, so later volume
 * changes and stops can reach them all. Ids of finished voices may linger, so playback is checked
 * by asking Audio.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/util/Log.h"

namespace engine {

AudioSource::AudioSource(AudioClipPtr clip, float volume)
    : m_clip(std::move(clip)), m_volume(std::clamp(volume, 0.0f, 1.0f)) {}

// A voice already sounding goes on with the old clip; the new one is used at the next Play.
void AudioSource::SetClip(const std::string& clipName) {
    m_clip = AudioLibrary::Find(clipName);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    Audio::SetVolume(m_voice, Heard(1.0f));
    // Each one-shot keeps its own scale: at volume 0.5, a scale of 0.6 is sent as 0.3.
    for (const OneShot& s : m_oneShots)
        Audio::SetVolume(s.voice, Heard(s.scale));
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    // Resends the unchanged volume; Heard makes it 0 while muted, and unmuting brings the old
    // level back.
    SetVolume(m_volume);
}

void AudioSource::Play() {
    if (!m_clip) {
        log::Warn("audio: source on \"{}\" has no clip to play", GetGameObject().GetName());
        return;
    }
    if (!IsActiveAndEnabled()) {
        log::Warn("audio: source on \"{}\" is not active and cannot play",
                  GetGameObject().GetName());
        return;
    }
    // Must come before m_voice is overwritten, or a looping voice would play on with no id left to
    // stop it.
    Audio::Stop(m_voice);
    m_voice = Audio::Play(m_clip, Heard(1.0f), m_loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        log::Warn("audio: one-shot on \"{}\" has no clip", GetGameObject().GetName());
        return;
    }
    if (!IsActiveAndEnabled()) {
        log::Warn("audio: source on \"{}\" is not active and cannot play",
                  GetGameObject().GetName());
        return;
    }
    // Finished one-shots are dropped here, so the list stays as long as what really overlaps.
    std::erase_if(m_oneShots, [](const OneShot& s) { return !Audio::IsPlaying(s.voice); });
    // Only negative scales are cut off; one above 1 can lift a quiet source.
    float scale = std::max(0.0f, volumeScale);
    VoiceId voice = Audio::Play(clip, Heard(scale), false);
    if (voice != 0) m_oneShots.push_back({voice, scale});
}

void AudioSource::Stop() {
    Audio::Stop(m_voice);
    m_voice = 0;
    for (const OneShot& s : m_oneShots)
        Audio::Stop(s.voice);
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (Audio::IsPlaying(m_voice)) return true;
    std::erase_if(m_oneShots, [](const OneShot& s) { return !Audio::IsPlaying(s.voice); });
    return !m_oneShots.empty();
}

float AudioSource::Time() const {
    return Audio::IsPlaying(m_voice) ? static_cast<float>(Audio::Device().Position(m_voice)) : 0.0f;
}

void AudioSource::OnEnable() {
    // Checking the clip first keeps a source without one from logging a warning here.
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
