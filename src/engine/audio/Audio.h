#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class Engine;
class MusicPlayer;

// The engine's sound hub: the one device, the global listener volume, and the music player.
// Sources and the music player play through it rather than through the device, so a change of
// listener volume reaches every voice that is sounding.
//
// Until a backend installs a device, a built-in headless device is used, so tests and tools can
// play sounds without any set-up.
class Audio {
  public:
    // Installs the device sounds go to (owned by the caller, who keeps it alive while installed);
    // null returns to the built-in headless device. Voices on the previous device are stopped.
    static void SetDevice(AudioDevice* device);
    // The device in use; never null.
    static AudioDevice& Device();

    // The global volume every voice is multiplied by, in [0, 1] (default 1).
    static void SetListenerVolume(float volume);
    static float ListenerVolume();

    // Starts a clip at a source volume (listener volume applied here); 0 when it cannot play.
    static VoiceId Play(const AudioClipPtr& clip, float volume, bool loop,
                        VoiceKind kind = VoiceKind::Effect);
    // Changes the source volume of a playing voice.
    static void SetVolume(VoiceId voice, float volume);
    static void Stop(VoiceId voice);
    static bool IsPlaying(VoiceId voice);

    // The music player (one per run).
    static MusicPlayer& Music();

    // Runs once per frame after the game's updates, on the unscaled frame time: moves music fades
    // and the device's clock.
    static void Update(double unscaledDeltaTime);

    // Hooks Audio::Update into every frame of an engine (after LateUpdate, on the frame's unscaled
    // time); returns the hook id. The backends and the audio tests call this once per engine.
    static int AttachTo(Engine& engine);

    // Stops everything, resets the music player and the listener volume (tests, shut-down).
    static void Reset();
};

}  // namespace engine
