/*
 * Routes sound calls to the installed device, or to a built-in headless one when none is set. A
 * voice plays at its own volume times the listener volume; the own volumes are kept here so the
 * product can be recomputed. Update, hooked into the frame by AttachTo, advances the music and the
 * device, then forgets finished voices.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct AudioState {
    HeadlessAudioDevice fallback;
    // Borrowed, not owned; null selects the fallback.
    AudioDevice* device = nullptr;
    float listener = 1.0f;
    // Source volume of every voice started through Audio, so a listener change can be applied.
    std::map<VoiceId, float> volumes;
    MusicPlayer music;

    AudioDevice& Current() { return device ? *device : fallback; }
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

void Audio::SetDevice(AudioDevice* device) {
    AudioState& s = State();
    // Stopping comes before the switch, because Current() answers the new device once the pointer
    // changes.
    s.music.Reset();
    s.Current().StopAll();
    s.volumes.clear();
    s.device = device;
}

AudioDevice& Audio::Device() {
    return State().Current();
}

void Audio::SetListenerVolume(float volume) {
    AudioState& s = State();
    s.listener = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [voice, v] : s.volumes)
        s.Current().SetVolume(voice, v * s.listener);
}

float Audio::ListenerVolume() {
    return State().listener;
}

VoiceId Audio::Play(const AudioClipPtr& clip, float volume, bool loop, VoiceKind kind) {
    AudioState& s = State();
    float v = std::clamp(volume, 0.0f, 1.0f);
    VoiceId voice = s.Current().Play(clip, v * s.listener, loop, kind);
    // Voice 0 means nothing started. The volume is stored before listener scaling: 0.8 under
    // listener 0.5 plays at 0.4 and returns to 0.8 when the listener is back at 1.
    if (voice != 0) s.volumes[voice] = v;
    return voice;
}

void Audio::SetVolume(VoiceId voice, float volume) {
    AudioState& s = State();
    auto it = s.volumes.find(voice);
    if (it == s.volumes.end()) return;
    it->second = std::clamp(volume, 0.0f, 1.0f);
    s.Current().SetVolume(voice, it->second * s.listener);
}

void Audio::Stop(VoiceId voice) {
    AudioState& s = State();
    s.volumes.erase(voice);
    if (voice != 0) s.Current().Stop(voice);
}

bool Audio::IsPlaying(VoiceId voice) {
    return voice != 0 && State().Current().IsPlaying(voice);
}

MusicPlayer& Audio::Music() {
    return State().music;
}

void Audio::Update(double unscaledDeltaTime) {
    AudioState& s = State();
    s.music.Update(unscaledDeltaTime);
    s.Current().Update(unscaledDeltaTime);
    // Runs after the device update, so voices it just ended are dropped in the same call.
    for (auto it = s.volumes.begin(); it != s.volumes.end();) {
        if (s.Current().IsPlaying(it->first))
            ++it;
        else
            it = s.volumes.erase(it);
    }
}

int Audio::AttachTo(Engine& engine) {
    return engine.AddFrameHook(FramePhase::AfterLateUpdate,
                               [] { Audio::Update(Time::UnscaledDeltaTime()); });
}

void Audio::Reset() {
    AudioState& s = State();
    s.music.Reset();
    s.Current().StopAll();
    s.volumes.clear();
    // The installed device stays in place.
    s.listener = 1.0f;
    s.fallback.ClearLog();
}

}  // namespace engine
