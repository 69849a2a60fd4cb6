#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// A small synthesis toolkit for making the game's sound effects and music loops in code at
// start-up: oscillators, envelopes, noise, chords, glides, simple filters and echo, mixing, and a
// step sequencer for short looping tunes. Everything works on mono buffers of float samples at
// AudioClip::kDefaultSampleRate, and everything is deterministic (noise has its own seed and
// never draws from the game's random generator, so making sounds cannot change a seeded run).
// Games make all their sounds at start-up, so notes are rendered cheaply: sine and triangle voices
// are read from a one-period table per voice (kept for the run), glides and vibrato need no power
// function per sample, and a note's envelope is exact at the ends of its phases and every 64
// samples, ramped in between (so only the curve of a decay is approximated).
namespace engine::synth {

inline constexpr int kRate = AudioClip::kDefaultSampleRate;

// Mono samples in [-1, 1] at kRate.
using Buffer = std::vector<float>;

// The shape of an oscillator.
enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Loudness over a note: rises to 1 over `attack` seconds, falls to `sustain` over `decay`,
// holds, and fades to 0 over the last `release` seconds of the note. Phases that do not fit the
// note's length are shortened in proportion, so a short note never clicks.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;
};

// A struck or plucked shape: instant attack, then a fall to silence across the note.
Envelope Pluck();
// A soft pad shape: slow attack and release around a held middle.
Envelope Pad(float attack = 0.08f, float release = 0.2f);

// How one note sounds.
struct Voice {
    Wave wave = Wave::Sine;
    Envelope envelope;
    // Peak amplitude of the note.
    float gain = 0.5f;
    // Pulse width of Square, in (0, 1).
    float duty = 0.5f;
    // Amplitudes of the 2nd, 3rd, ... harmonics added to the fundamental (sine partials), which
    // turn a plain tone into a bell, an organ or a soft piano.
    std::vector<float> harmonics;
    // A second oscillator this many cents above the first, mixed in for warmth; 0 for none.
    float detuneCents = 0.0f;
    // Pitch wobble: rate in Hz and depth in cents.
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
};

// Frequency of a note name such as "A4" (440 Hz), "C#5", "Eb3"; 0 (logged) when it does not parse.
float NoteHz(const std::string& name);
// Frequency of the note this many semitones above (or below) A4.
float SemitoneHz(int semitonesFromA4);

// Samples needed for a duration.
std::size_t SamplesFor(double seconds);
// Duration of a buffer in seconds.
double Seconds(const Buffer& buffer);

Buffer Silence(double seconds);
// One note of a fixed pitch. Safe to call from any thread.
Buffer Tone(float hz, double seconds, const Voice& voice = {});
// One note gliding exponentially from one pitch to another (rises, drops, zaps, sirens).
Buffer Sweep(float fromHz, float toHz, double seconds, const Voice& voice = {});
// Several pitches sounded together, each at voice.gain / sqrt(count) so chords stay in range.
Buffer Chord(const std::vector<float>& hz, double seconds, const Voice& voice = {});
// Notes started one after another every `step` seconds, each lasting `noteSeconds`.
Buffer Arpeggio(const std::vector<float>& hz, double step, double noteSeconds,
                const Voice& voice = {});
// White noise shaped by an envelope (hits, crackles, wind when filtered).
Buffer Noise(double seconds, const Envelope& envelope = {}, float gain = 0.5f,
             std::uint32_t seed = 1);

// Adds a sound into a buffer starting at a time, growing the buffer when the sound runs past it.
void Mix(Buffer& into, const Buffer& sound, double atSeconds = 0.0, float gain = 1.0f);
// Buffers one after another.
Buffer Concat(std::initializer_list<Buffer> parts);
// Multiplies a whole buffer by an envelope spread across its length.
void Shape(Buffer& buffer, const Envelope& envelope);
void Gain(Buffer& buffer, float gain);
// One-pole filters: soften (LowPass) or thin out (HighPass) a sound.
void LowPass(Buffer& buffer, float cutoffHz);
void HighPass(Buffer& buffer, float cutoffHz);
// A low-pass whose cutoff glides exponentially across the buffer (a whoosh from filtered noise);
// the cutoff moves in steps of 32 samples.
void LowPassSweep(Buffer& buffer, float fromHz, float toHz);
// Repeats of the sound after `delay` seconds, each `feedback` times the previous; grows the buffer.
void Echo(Buffer& buffer, double delay, float feedback, int repeats);
// Scales the buffer so its loudest sample is `peak` (a silent buffer is left as is).
void Normalize(Buffer& buffer, float peak = 0.9f);
// Soft clipping that keeps every sample inside (-1, 1) after heavy mixing.
void Saturate(Buffer& buffer, float drive = 1.0f);
// Short fades at both ends so a clip starts and stops without a click.
void FadeEdges(Buffer& buffer, double seconds = 0.004);
// Blends the last `seconds` of a loop into its start so a looping clip has no seam.
void MakeLoopable(Buffer& buffer, double seconds = 0.02);

// One note of a sequence: start and length in beats.
struct Note {
    double beat = 0.0;
    double beats = 1.0;
    float hz = 440.0f;
    float gain = 1.0f;
};
// The notes played by one voice at a tempo, in a buffer exactly `lengthBeats` long (notes that
// ring past the end wrap around to the start, so the result loops seamlessly).
Buffer Sequence(const std::vector<Note>& notes, double bpm, double lengthBeats, const Voice& voice);
// Notes from a step pattern: space-separated steps, each a note name ("C5") that starts a note,
// "-" that holds the previous note one more step, or "." for a rest. `stepsPerBeat` sets the grid.
// Unparsable steps are rests (logged).
std::vector<Note> Pattern(const std::string& steps, int stepsPerBeat = 2);

// Turns a finished buffer into a clip and registers it in the AudioLibrary. A one-shot sound
// gets its edges faded against clicks; a loop (made with MakeLoopable or Sequence) is kept as is,
// since a fade would put a gap at its seam.
AudioClipPtr MakeClip(const std::string& name, Buffer buffer, bool loop = false);

}  // namespace engine::synth
