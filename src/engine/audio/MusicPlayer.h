#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Background music: one looping track at a time on the device's music channels, with fades in
// and out and cross-fades. Fades run on unscaled time, so music keeps fading while the game's
// time is stopped. Reach the one player through Audio::Music().
class MusicPlayer {
  public:
    // Starts a clip looping as the current track, fading in over `fadeIn` seconds (0: at once).
    // Any other track stops at once. Playing the clip that is already the current track keeps it
    // playing where it is and only fades it back up.
    void Play(const AudioClipPtr& clip, float fadeIn = 0.0f);
    // The same by clip name; does nothing (logged) for an unknown name.
    void Play(const std::string& clipName, float fadeIn = 0.0f);
    // Fades the current track out over `seconds` (0: at once) and then stops it.
    void Stop(float fadeOut = 0.0f);
    // Fades the current track out while a new one fades in over the same time.
    void CrossFade(const AudioClipPtr& clip, float seconds);

    // The music's own volume in [0, 1] (default 1); fades run between 0 and this.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }

    // True while a current track is set and has not been stopped (fading out counts as stopped).
    bool IsPlaying() const;
    // The current track's clip, null when none.
    AudioClipPtr Current() const;
    // Where the current track's fade stands, 0 (silent) to 1 (full); 0 without a track.
    float FadeLevel() const;
    // The voice of the current track (0 when none), for inspection by tests.
    VoiceId CurrentVoice() const;

    // Moves the fades on by unscaled time; called by Audio::Update once per frame.
    void Update(double unscaledDeltaTime);
    // Stops every track at once and forgets the volume.
    void Reset();

  private:
    struct Track {
        AudioClipPtr clip;
        VoiceId voice = 0;
        float level = 0.0f;
        // Change of level per second; negative while fading out.
        float rate = 0.0f;
    };

    void Apply(const Track& track) const;
    void FadeOutCurrent(float seconds);
    void StartCurrent(const AudioClipPtr& clip, float fadeIn);

    std::vector<Track> m_fading;  // tracks on their way out
    Track m_current;
    bool m_hasCurrent = false;
    float m_volume = 1.0f;
};

}  // namespace engine
