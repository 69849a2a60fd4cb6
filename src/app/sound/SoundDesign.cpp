/*
 * Builds the game's sounds from the synth toolkit in two layers: functions that only fill in a
 * Voice, and functions that render a Buffer. Pop shapes the output of Glide, Thump is a single
 * sweep, and Ring and Tick mix several short renders. Finish filters, levels and fades a completed
 * sound, so it belongs after the last mix.
 */
#include "app/sound/SoundDesign.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sounddesign {

namespace synth = engine::synth;

constexpr double kTwoPi = 6.283185307179586;

float Penta(int degree, int octave) {
    static constexpr int kSemitones[] = {0, 2, 4, 7, 9};  // C D E G A
    // Rounds down for negative degrees too, where plain division would round toward zero and leave
    // a negative index. Degree -4 gives octave -1 and step 1, the D below; degree -5 gives octave
    // -1 and step 0.
    int oct = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
    int step = degree - oct * 5;
    // C of octave 4 is 9 semitones below A4.
    int fromA4 = -9 + (octave - 4 + oct) * 12 + kSemitones[step];
    // Penta(5, 4) has octave shift 1 and step 0, so -9 + 12 + 0 = 3 semitones above A4, which is
    // C5.
    return synth::SemitoneHz(fromA4);
}

Voice Bell(float gain) {
    Voice v;
    v.wave = Wave::Sine;
    v.envelope = {0.002f, 8.0f, 0.0f, 0.04f};
    v.gain = gain;
    v.harmonics = {0.25f, 0.08f, 0.12f, 0.0f, 0.04f};
    return v;
}

Voice Mallet(float gain) {
    Voice v;
    v.wave = Wave::Sine;
    v.envelope = {0.003f, 4.0f, 0.0f, 0.03f};
    v.gain = gain;
    // The zeros are placeholders: position decides the partial, and the list starts at the second
    // one.
    v.harmonics = {0.0f, 0.0f, 0.18f};
    return v;
}

Voice WarmPad(float gain, float attack, float release) {
    Voice v;
    v.wave = Wave::Triangle;
    v.envelope = synth::Pad(attack, release);
    v.gain = gain;
    v.detuneCents = 7.0f;
    v.vibratoHz = 4.5f;
    v.vibratoCents = 4.0f;
    return v;
}

Voice RoundBass(float gain) {
    Voice v;
    v.wave = Wave::Sine;
    v.envelope = {0.006f, 1.2f, 0.35f, 0.06f};
    v.gain = gain;
    v.harmonics = {0.3f, 0.06f};
    return v;
}

Buffer Glide(double seconds, const std::function<double(double)>& hzAt,
             const std::vector<float>& harmonics, float gain) {
    Buffer out(synth::SamplesFor(seconds));
    // Starts at 1 for the fundamental and adds every harmonic's weight, so the output can't exceed
    // gain. Weights 0.18 and 0.04 give a divisor of 1.22.
    double norm = 1.0;
    for (float h : harmonics)
        norm += std::abs(h);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / synth::kRate;
        double v = std::sin(kTwoPi * phase);
        for (std::size_t k = 0; k < harmonics.size(); ++k)
            v += harmonics[k] * std::sin(kTwoPi * static_cast<double>(k + 2) * phase);
        out[i] = static_cast<float>(gain * v / norm);
        // Phase is counted in cycles and advanced sample by sample, so a change of pitch bends the
        // wave without a jump.
        phase += hzAt(t) / synth::kRate;
        // Dropping whole cycles leaves every partial unchanged, since each is a whole multiple of
        // the phase, and keeps the number small.
        phase -= std::floor(phase);
    }
    return out;
}

Buffer Pop(float hz, double seconds, float startRatio, float gain) {
    // The pitch falls from startRatio x hz to hz over the first quarter, then rings at the note.
    double drop = std::max(0.005, seconds * 0.25);
    double from = static_cast<double>(hz) * startRatio;
    // The fall is even in musical pitch: the power is 1 at t = 0 and reaches hz / from at t =
    // drop. With 0.28 seconds and ratio 1.9, it lasts 0.07 seconds.
    Buffer out = Glide(
        seconds, [=](double t) { return t >= drop ? hz : from * std::pow(hz / from, t / drop); },
        {0.18f, 0.04f}, gain);
    synth::Shape(out, {0.002f, static_cast<float>(seconds), 0.0f, 0.02f});
    return out;
}

Buffer Breath(double seconds, float fromHz, float toHz, const Envelope& envelope, float gain,
              std::uint32_t seed) {
    Buffer out = synth::Noise(seconds, {0.0f, 0.0f, 1.0f, 0.0f}, 1.0f, seed);
    synth::LowPassSweep(out, fromHz, toHz);
    // A second pass makes the slope steeper: a softer, more airy noise.
    synth::LowPassSweep(out, fromHz * 1.3f, toHz * 1.3f);
    // Filtering changes the level, so the peak is set afterwards; the envelope comes last and
    // scales down from it.
    synth::Normalize(out, gain);
    synth::Shape(out, envelope);
    return out;
}

Buffer Tick(float hz, double seconds, float gain, std::uint32_t seed) {
    Voice v;
    v.wave = Wave::Sine;
    v.envelope = {0.001f, static_cast<float>(seconds), 0.0f, 0.01f};
    v.gain = gain;
    v.harmonics = {0.2f};
    Buffer out = synth::Tone(hz, seconds, v);
    Buffer click = synth::Noise(0.006, {0.0005f, 0.004f, 0.0f, 0.001f}, gain * 0.35f, seed);
    synth::LowPass(click, 6000.0f);
    synth::Mix(out, click);
    return out;
}

Buffer Thump(float fromHz, float toHz, double seconds, float gain) {
    Voice v;
    v.wave = Wave::Sine;
    v.envelope = {0.002f, static_cast<float>(seconds), 0.0f, 0.02f};
    v.gain = gain;
    v.harmonics = {0.1f};
    return synth::Sweep(fromHz, toHz, seconds, v);
}

Buffer Ring(float hz, const std::vector<float>& ratios, double seconds, float gain) {
    Buffer out = synth::Silence(seconds);
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        Voice v;
        v.wave = Wave::Sine;
        // Higher partials fade sooner, as in a real bell or glass.
        double life = seconds / (1.0 + 0.6 * static_cast<double>(i));
        // For a 0.07 second ring at gain 0.25, the second partial gets about 0.044 seconds and
        // gain 0.167.
        v.envelope = {0.001f, static_cast<float>(life), 0.0f, 0.01f};
        v.gain = gain / (1.0f + 0.5f * static_cast<float>(i));
        synth::Mix(out, synth::Tone(hz * ratios[i], life, v));
    }
    return out;
}

void MixWrapped(Buffer& loop, const Buffer& sound, double atSeconds, float gain) {
    // Also guards the modulo below against a zero size.
    if (loop.empty()) return;
    // Start and write position both wrap, so a sound longer than the loop overlaps itself. The two
    // buffers must be distinct, or samples already added to would be read again; an echo of a loop
    // needs a copy.
    std::size_t start = synth::SamplesFor(atSeconds) % loop.size();
    for (std::size_t i = 0; i < sound.size(); ++i)
        loop[(start + i) % loop.size()] += gain * sound[i];
}

void Finish(Buffer& buffer, float peak) {
    // The top octave is where synthesized partials turn shrill; a gentle roll-off keeps every
    // sound soft without dulling it.
    synth::LowPass(buffer, 11000.0f);
    synth::HighPass(buffer, 30.0f);
    // Follows the filters because they alter the peak; a request for 1.0 is held to 0.95.
    synth::Normalize(buffer, std::min(peak, 0.95f));
    synth::FadeEdges(buffer, 0.003);
}

float Dice::Next() {
    // A xorshift step: the state must never be zero, or it would stay zero, which is why the
    // constructor replaces a zero seed.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(m_state >> 8) / 16777216.0f;
}

}  // namespace sounddesign
