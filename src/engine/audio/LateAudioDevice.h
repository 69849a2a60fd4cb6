#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"

namespace engine {

// A device whose real output is opened only once it may be: a browser keeps a page silent until
// the player first taps or types, and opening the output then costs nothing at the page's start.
// Until it opens, voices play on a silent device with the same bookkeeping. When it opens, the
// music still playing (music voices and looping voices) starts again on the real output from the
// start of its clip; effects still sounding end silently, as nobody heard them begin. Callers keep
// the voice ids they were given either way.
class LateAudioDevice final : public AudioDevice {
  public:
    // Asked once a frame until it answers true; the output is then opened once. An output that
    // cannot open (null) leaves the device silent for good.
    using MayOpen = std::function<bool()>;
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;

    LateAudioDevice(MayOpen mayOpen, Opener open);
    ~LateAudioDevice() override;

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop, VoiceKind kind) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override;
    // Opens the output when it may, then moves the time of both devices on.
    void Update(double unscaledDeltaTime) override;
    bool IsAudible() const override { return m_output && m_output->IsAudible(); }

    // Whether the real output is open.
    bool IsOpen() const { return m_output != nullptr; }

  private:
    struct Voice {
        AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        VoiceKind kind = VoiceKind::Effect;
        VoiceId inner = 0;
        bool onOutput = false;
    };

    void Open();
    AudioDevice& DeviceOf(const Voice& voice) const;
    void ForgetFinished();

    MayOpen m_mayOpen;
    Opener m_open;
    bool m_opened = false;
    mutable HeadlessAudioDevice m_silent;
    std::unique_ptr<AudioDevice> m_output;
    std::map<VoiceId, Voice> m_voices;
    VoiceId m_next = 1;
};

}  // namespace engine
