#pragma once

#include <vector>

#include "engine/audio/Synth.h"

// Faster renderers with the synth toolkit's exact meaning (the same Voice, Envelope and Note),
// for the sine and triangle voices the game's sounds are mostly made of: one wavetable lookup per
// sample instead of a sine per partial, and no power function in the inner loop. All the sounds
// and both music loops are made at start-up, so this keeps start-up short. Square, saw and noise
// voices are handed to the toolkit as they are. Internal to src/app/sound.
namespace sounddesign::fast {

using engine::synth::Buffer;
using engine::synth::Note;
using engine::synth::Voice;

// As engine::synth::Tone / Sweep / Chord / Sequence.
Buffer Tone(float hz, double seconds, const Voice& voice);
Buffer Sweep(float fromHz, float toHz, double seconds, const Voice& voice);
Buffer Chord(const std::vector<float>& hz, double seconds, const Voice& voice);
Buffer Sequence(const std::vector<Note>& notes, double bpm, double lengthBeats, const Voice& voice);
// As engine::synth::LowPassSweep, with the cutoff stepped every few samples.
void LowPassSweep(Buffer& buffer, float fromHz, float toHz);

}  // namespace sounddesign::fast
