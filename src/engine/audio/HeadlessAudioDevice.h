#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The silent device of the headless backend and of tests. It plays nothing, but it keeps every
// voice with its position on the engine's unscaled time, so a play-once clip stops after its
// length just as it would be heard, and it keeps a log of every clip started.
class HeadlessAudioDevice final : public AudioDevice {
  public:
    // One clip started on the device.
    struct PlayRecord {
        std::string clip;
        // Device time (sum of Update steps) when it started.
        double time = 0.0;
        float volume = 1.0f;
        bool loop = false;
        VoiceKind kind = VoiceKind::Effect;
    };

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop, VoiceKind kind) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override;
    void Update(double unscaledDeltaTime) override;
    bool IsAudible() const override { return false; }

    // Every clip started so far, oldest first.
    const std::vector<PlayRecord>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    // Names of the clips sounding now, in the order they started.
    std::vector<std::string> PlayingClips() const;
    // The volume a voice plays at now; 0 for one that is not playing.
    float VolumeOf(VoiceId voice) const;
    // Total time the device has been updated by.
    double Time() const { return m_time; }

  private:
    struct Voice {
        AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        double position = 0.0;
    };
    std::map<VoiceId, Voice> m_voices;
    std::vector<PlayRecord> m_log;
    VoiceId m_next = 1;
    double m_time = 0.0;
};

}  // namespace engine
