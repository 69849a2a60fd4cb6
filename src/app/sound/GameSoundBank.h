#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SettingStatusManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

// The game's sounds, designed in code with the synth toolkit: the 44 effects of
// SettingStatusManager::e_NoramlSoundEffect, the rising steps of the merge pop, and the two
// music loops. Design: soft sine / triangle voices with a few harmonics, quick plucked envelopes
// and a touch of echo; pitched material sits on the C major pentatonic scale so every sound
// agrees with the music (C - Am - F - G, in C). Everything is deterministic.
//
// Nothing is synthesized while the player waits: the build renders every design once into a WAV
// file of the sound folder (tools/sounds), and the game registers each clip as that file, read
// only when a clip is first played. A clip whose file is missing is made from its design then.
//
// Clip names in engine::AudioLibrary:
//   "sfx/<member name>"          one per effect ("sfx/mergeBrick")
//   "sfx/mergeBrick_<step>"      steps 1..kMergeSteps-1 of the merge pop, each higher
//   "music/intro", "music/main"  the two looping tracks
class GameSoundBank {
  public:
    GameSoundBank() = delete;

    using Effect = SettingStatusManager::e_NoramlSoundEffect;

    static constexpr const char* kIntroMusic = "music/intro";
    static constexpr const char* kMainMusic = "music/main";
    // Steps of the merge pop (step 0 is the effect's own clip).
    static constexpr int kMergeSteps = 8;

    // One finished sound: its clip name, whether it loops, and how to make its samples (the
    // exact samples its file holds: one-shot sounds already have their edges faded).
    struct Design {
        std::string clip;
        bool loop = false;
        std::function<engine::synth::Buffer()> make;
    };
    // Every sound the game plays, effects first, then the merge steps and the two tracks.
    static std::vector<Design> Designs();

    // Registers every effect and the main music once per run as file-backed clips (no file is
    // read here); later calls do nothing (unless the library was cleared, then they register
    // again). The intro music is left to IntroMusic, since it plays only in the intro.
    static void RegisterAll();
    // The intro music, registered on first use.
    static engine::AudioClipPtr IntroMusic();
    // The clip name of an effect ("sfx/mergeBrick").
    static std::string EffectClipName(Effect effect);
    // The clip name of a merge step; step 0 is the effect's own clip, steps are clamped.
    static std::string MergeStepClipName(int step);
    // The template (prefab) name of an effect's sound object ("Sound - mergeBrick"); the template
    // builds an object named like the member with an audio source carrying the clip.
    static std::string EffectTemplateName(Effect effect);
    // The volume an effect's source plays at (quiet ambience, full clicks).
    static float EffectVolume(Effect effect);

    // ---- The sounds themselves (raw buffers, before registration) ----
    static engine::synth::Buffer MakeEffect(Effect effect);
    // Step 0..kMergeSteps-1 of the merge pop: the same warm pop, one pentatonic step higher each.
    static engine::synth::Buffer MakeMergePop(int step);
    static engine::synth::Buffer MakeIntroMusic();
    static engine::synth::Buffer MakeMainMusic();

  private:
    // The groups of effects, each in its own source file; an effect outside the group is empty.
    static engine::synth::Buffer MakePuzzleEffect(Effect effect);
    static engine::synth::Buffer MakeUiEffect(Effect effect);
    static engine::synth::Buffer MakeStoryEffect(Effect effect);
    static engine::synth::Buffer MakeBeforeMergeEffect(Effect effect);
    static void RegisterTemplates();
};
