#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// A playing instance of a clip on a device; 0 means "none". Ids are never reused in a run, so a
// stale id simply reads as not playing.
using VoiceId = std::uint32_t;

// What a voice is for: music plays on channels kept apart from effects, so a burst of effects can
// never cut the music off.
enum class VoiceKind { Effect, Music };

// The sound output the engine talks to. The SDL backend mixes its channels over SDL's audio output;
// the headless device plays nothing but keeps the same bookkeeping, so the game (and its tests)
// cannot tell the two apart. Volumes here are final: source volume, mute and listener volume are
// already multiplied in by the caller.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts a clip at a volume in [0, 1], once or looping; returns its voice, or 0 when the
    // clip is null or the device cannot play it (logged).
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop, VoiceKind kind) = 0;
    // Stops a voice at once; a finished or unknown voice is ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Changes the volume of a playing voice.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Whether the voice is still sounding (a play-once voice stops by itself at the clip's end).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds the voice has played (wrapping for loops); 0 for a voice that is not playing.
    virtual double Position(VoiceId voice) const = 0;
    // Stops every voice.
    virtual void StopAll() = 0;
    // Called once per frame with the unscaled frame time, after the game's updates; the headless
    // device moves its playback clock here, a real device has nothing to do.
    virtual void Update(double unscaledDeltaTime) = 0;
    // True for a device that produces sound (false for the headless one).
    virtual bool IsAudible() const = 0;
};

}  // namespace engine
