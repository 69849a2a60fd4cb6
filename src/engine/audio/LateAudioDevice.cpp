/*
 * Keeps a map from the ids callers hold to voices on two inner devices, one silent and one real.
 * Each entry records which device has the voice and its id there, and DeviceOf picks the target
 * for each forwarded call. Update may open the output and move music across, then advances both
 * devices and drops finished voices.
 */
#include "engine/audio/LateAudioDevice.h"

#include <utility>

namespace engine {

LateAudioDevice::LateAudioDevice(MayOpen mayOpen, Opener open)
    : m_mayOpen(std::move(mayOpen)), m_open(std::move(open)) {}

LateAudioDevice::~LateAudioDevice() = default;

VoiceId LateAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop, VoiceKind kind) {
    Voice voice{clip, volume, loop, kind, 0, m_output != nullptr};
    voice.inner = DeviceOf(voice).Play(clip, volume, loop, kind);
    // A refused voice uses up no id and leaves no entry.
    if (voice.inner == 0) return 0;
    const VoiceId id = m_next++;
    m_voices.emplace(id, std::move(voice));
    return id;
}

void LateAudioDevice::Stop(VoiceId voice) {
    const auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    DeviceOf(it->second).Stop(it->second.inner);
    m_voices.erase(it);
}

void LateAudioDevice::SetVolume(VoiceId voice, float volume) {
    const auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    // Stored as well as forwarded, because Open restarts a moved voice at this volume.
    it->second.volume = volume;
    DeviceOf(it->second).SetVolume(it->second.inner, volume);
}

bool LateAudioDevice::IsPlaying(VoiceId voice) const {
    const auto it = m_voices.find(voice);
    return it != m_voices.end() && DeviceOf(it->second).IsPlaying(it->second.inner);
}

double LateAudioDevice::Position(VoiceId voice) const {
    const auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0 : DeviceOf(it->second).Position(it->second.inner);
}

void LateAudioDevice::StopAll() {
    m_silent.StopAll();
    if (m_output) m_output->StopAll();
    m_voices.clear();
}

void LateAudioDevice::Update(double unscaledDeltaTime) {
    if (!m_opened && m_mayOpen && m_mayOpen()) Open();
    m_silent.Update(unscaledDeltaTime);
    if (m_output) m_output->Update(unscaledDeltaTime);
    ForgetFinished();
}

void LateAudioDevice::Open() {
    // Set before the attempt, so a null output is not tried again on the next Update.
    m_opened = true;
    m_output = m_open ? m_open() : nullptr;
    if (!m_output) return;
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& voice = it->second;
        const bool music = voice.kind == VoiceKind::Music || voice.loop;
        // Skipped voices keep their entry and stay on the silent device until ForgetFinished drops
        // them.
        if (!music || !m_silent.IsPlaying(voice.inner)) {
            ++it;
            continue;
        }
        m_silent.Stop(voice.inner);
        voice.inner = m_output->Play(voice.clip, voice.volume, voice.loop, voice.kind);
        voice.onOutput = true;
        // If the output returns 0, the entry goes, and the caller's id then reads as not playing,
        // at position 0.
        it = voice.inner == 0 ? m_voices.erase(it) : std::next(it);
    }
}

AudioDevice& LateAudioDevice::DeviceOf(const Voice& voice) const {
    // onOutput is set only while m_output exists, and Open assigns m_output just once.
    if (voice.onOutput) return *m_output;
    return m_silent;
}

void LateAudioDevice::ForgetFinished() {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (DeviceOf(it->second).IsPlaying(it->second.inner))
            ++it;
        else
            it = m_voices.erase(it);
    }
}

}  // namespace engine
