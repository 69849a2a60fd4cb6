#include "engine/audio/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"

namespace engine {

namespace {
// Frame steps summed in floating point land a hair short of the clip's length; a clip that is
// that close to its end has been heard to the end.
constexpr double kEndSlack = 1e-9;
}  // namespace

VoiceId HeadlessAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop,
                                  VoiceKind kind) {
    if (!clip) {
        log::Warn("audio: asked to play no clip");
        return 0;
    }
    m_log.push_back({clip->Name(), m_time, volume, loop, kind});
    // An empty clip is logged as started but has nothing to sound.
    if (clip->FrameCount() == 0) return 0;
    VoiceId id = m_next++;
    m_voices[id] = Voice{clip, std::clamp(volume, 0.0f, 1.0f), loop, 0.0};
    return id;
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
    m_voices.erase(voice);
}

void HeadlessAudioDevice::SetVolume(VoiceId voice, float volume) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
    return m_voices.count(voice) != 0;
}

double HeadlessAudioDevice::Position(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0 : it->second.position;
}

void HeadlessAudioDevice::StopAll() {
    m_voices.clear();
}

void HeadlessAudioDevice::Update(double unscaledDeltaTime) {
    if (unscaledDeltaTime <= 0.0) return;
    m_time += unscaledDeltaTime;
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        double length = v.clip->Length();
        v.position += unscaledDeltaTime;
        if (v.position + kEndSlack >= length) {
            if (!v.loop) {
                it = m_voices.erase(it);
                continue;
            }
            v.position -= length * std::floor((v.position + kEndSlack) / length);
            v.position = std::max(0.0, v.position);
        }
        ++it;
    }
}

std::vector<std::string> HeadlessAudioDevice::PlayingClips() const {
    std::vector<std::string> names;
    for (const auto& [id, v] : m_voices)
        names.push_back(v.clip->Name());
    return names;
}

float HeadlessAudioDevice::VolumeOf(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
