#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A sound emitter on an object: one clip played once or looping at a volume, plus any number of
// overlapping one-shots. Everything it plays stops when it is disabled, its object goes inactive
// or it is destroyed. A play-once voice ends by itself after the clip's length.
class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    // A source with a clip (null allowed) and a volume.
    explicit AudioSource(AudioClipPtr clip, float volume = 1.0f);

    void SetClip(AudioClipPtr clip) { m_clip = std::move(clip); }
    // The clip registered under a name (null, logged, when there is none).
    void SetClip(const std::string& clipName);
    const AudioClipPtr& GetClip() const { return m_clip; }

    // Volume in [0, 1]; applies at once to what is playing.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    // A looping source plays its clip until stopped; takes effect at the next Play.
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    // A muted source keeps playing (and IsPlaying stays true) but is not heard.
    void SetMute(bool mute);
    bool Mute() const { return m_mute; }
    // Plays the clip as soon as the source becomes live (off by default).
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }
    bool PlayOnAwake() const { return m_playOnAwake; }

    // Starts the clip from its beginning (restarting it when it plays already). Logged and
    // ignored without a clip or while the source is not live.
    void Play();
    // Plays a clip once over whatever is playing, at volume × volumeScale; Stop does not wait
    // for it to end but stops it too.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or any one-shot is still sounding.
    bool IsPlaying() const;
    // Seconds into the clip's current play (0 when it is not playing).
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float Heard(float scale) const { return m_mute ? 0.0f : m_volume * scale; }

    struct OneShot {
        VoiceId voice;
        float scale;
    };

    AudioClipPtr m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    VoiceId m_voice = 0;
    mutable std::vector<OneShot> m_oneShots;
};

}  // namespace engine
