#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/Synth.h"

// Shared building blocks of the game's synthesized sounds: the scale, a few voices that sound
// good together, and the finishing pass every sound goes through. Internal to src/app/sound.
namespace sounddesign {

using engine::synth::Buffer;
using engine::synth::Envelope;
using engine::synth::Voice;
using engine::synth::Wave;

// A note of the C major pentatonic scale (C D E G A): degree 0 is C of the given octave, every
// five degrees is an octave up, negative degrees go down.
float Penta(int degree, int octave = 5);

// A struck bell / music-box voice: sine with a few bright partials and a plucked fall.
Voice Bell(float gain = 0.5f);
// A soft mallet (marimba-like): sine with a gentle fourth partial and a short fall.
Voice Mallet(float gain = 0.5f);
// A warm pad: detuned triangle with slow edges.
Voice WarmPad(float gain = 0.3f, float attack = 0.08f, float release = 0.25f);
// A round bass: sine with a hint of second harmonic, plucked.
Voice RoundBass(float gain = 0.5f);

// A sine (with harmonics) whose pitch follows a function of time, phase-continuous.
Buffer Glide(double seconds, const std::function<double(double)>& hzAt,
             const std::vector<float>& harmonics, float gain);
// A short pop: pitch drops quickly from `startRatio` × hz to hz (the "bloop" of a bubble or a
// merge), with a plucked fall.
Buffer Pop(float hz, double seconds, float startRatio = 1.8f, float gain = 0.6f);
// Filtered noise whose brightness glides from one cutoff to another, under an envelope.
Buffer Breath(double seconds, float fromHz, float toHz, const Envelope& envelope, float gain,
              std::uint32_t seed);
// A soft click: a very short bright blip with a tiny noise transient.
Buffer Tick(float hz, double seconds = 0.05, float gain = 0.5f, std::uint32_t seed = 7);
// A low thump (kick drum / landing): a fast pitch fall with a round body.
Buffer Thump(float fromHz, float toHz, double seconds, float gain = 0.7f);
// A ringing metal or glass hit: inharmonic sine partials (ratios to hz) falling at their own pace.
Buffer Ring(float hz, const std::vector<float>& ratios, double seconds, float gain = 0.5f);

// Adds a sound into a loop, wrapping what runs past its end to the start.
void MixWrapped(Buffer& loop, const Buffer& sound, double atSeconds, float gain = 1.0f);
// The pass every effect ends with: the shrill top rolled off, DC and rumble removed, peak set to
// `peak` (below full scale), edges faded.
void Finish(Buffer& buffer, float peak);

// A small deterministic generator for the sounds' own variation (never the game's random draws).
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : m_state(seed ? seed : 0x2545F491u) {}
    // A float in [0, 1).
    float Next();
    // A float in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    std::uint32_t m_state;
};

}  // namespace sounddesign
