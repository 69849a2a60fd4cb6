/*
 * Renders notes, sweeps, chords and loops by reading sine and triangle waves from precomputed
 * tables; voices with other waves go to the engine's own synth functions. NoteRenderer does the
 * work: it takes a shared table from TableFor, shapes it with EnvelopeShape and keeps its position
 * between AddTo calls. Tone and Sweep fill a whole buffer with it, Chord mixes several Tones, and
 * Sequence adds notes straight into a loop. LowPassSweep stands apart and filters a finished
 * buffer in place.
 */
#include "app/sound/FastSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace sounddesign::fast {

namespace synth = engine::synth;
using engine::synth::Envelope;
using engine::synth::Wave;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;

// One period of a voice's wave (with its partials), plus one guard sample for interpolation.
using Table = std::vector<float>;

const Table& TableFor(const Voice& voice) {
    // Main thread only; a handful of distinct voices, built once each.
    static std::map<std::pair<int, std::vector<float>>, Table> tables;
    // Pitch, gain and envelope are left out of the key because they do not change the wave's
    // shape. A std::map never moves its nodes, so the data pointers NoteRenderer keeps stay valid
    // as more tables are added.
    auto key = std::make_pair(static_cast<int>(voice.wave), voice.harmonics);
    auto found = tables.find(key);
    if (found != tables.end()) return found->second;
    Table table(kTableSize + 1);
    // Dividing by the summed amplitudes keeps the wave within -1 to 1: partials of 0.3, 0.15 and
    // 0.05 give a norm of 1.5.
    double norm = 1.0;
    for (float h : voice.harmonics)
        norm += std::abs(h);
    for (int i = 0; i <= kTableSize; ++i) {
        // The modulo makes entry 4096 a copy of entry 0, so interpolating past entry 4095 runs
        // smoothly into the next period.
        double p = static_cast<double>(i % kTableSize) / kTableSize;
        double v;
        if (voice.wave == Wave::Triangle) {
            v = 2.0 * std::abs(2.0 * p - 1.0) - 1.0;
        } else {
            v = std::sin(kTwoPi * p);
            for (std::size_t k = 0; k < voice.harmonics.size(); ++k)
                v += voice.harmonics[k] * std::sin(kTwoPi * static_cast<double>(k + 2) * p);
            v /= norm;
        }
        table[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    return tables.emplace(std::move(key), std::move(table)).first->second;
}

// The toolkit's envelope, shape for shape.
struct EnvelopeShape {
    double a, d, r, sustain, length;
    EnvelopeShape(const Envelope& env, double len) : length(len) {
        a = std::max(0.0f, env.attack);
        d = std::max(0.0f, env.decay);
        r = std::max(0.0f, env.release);
        // Stages that do not fit the note shrink together: 0.1, 0.1 and 0.2 s in a 0.2 s note
        // become 0.05, 0.05 and 0.1 s.
        double total = a + d + r;
        if (total > length && total > 0.0) {
            double k = length / total;
            a *= k;
            d *= k;
            r *= k;
        }
        sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    }
    float At(double t) const {
        // A zero attack or decay never enters its branch, so neither division meets a zero.
        double level;
        if (t < a) {
            level = t / a;
        } else if (t < a + d) {
            // Squared, so the decay drops fast and then flattens: halfway towards a sustain of 0.5
            // the level is already 0.625.
            double u = 1.0 - (t - a) / d;
            level = sustain + (1.0 - sustain) * u * u;
        } else {
            level = sustain;
        }
        double left = length - t;
        if (r > 0.0 && left < r) level *= std::max(0.0, left / r);
        return static_cast<float>(level);
    }
};

// Must be checked before a NoteRenderer is built, since TableFor would give any wave other than a
// triangle a sine table.
bool Fast(const Voice& voice) {
    return voice.wave == Wave::Sine || voice.wave == Wave::Triangle;
}

// One note being rendered: its pitch moves by a constant factor per sample (1 for a held pitch);
// AddTo adds its next samples into a buffer, so a note can be split across a loop's seam without
// a temporary copy. Phases are kept in table units, and the envelope is evaluated every kBlock
// samples and ramped in between (inaudible at 1.4 ms, and most of the cost otherwise).
class NoteRenderer {
  public:
    static constexpr std::size_t kBlock = 64;

    NoteRenderer(double hz, double perSample, double seconds, const Voice& voice)
        : m_table(TableFor(voice).data()),
          m_sine(TableFor(Voice{}).data()),
          m_env(voice.envelope, seconds),
          m_samples(synth::SamplesFor(seconds)),
          m_gain(voice.gain),
          m_hz(hz),
          m_perSample(perSample),
          m_detuned(voice.detuneCents != 0.0f),
          m_detune(std::pow(2.0, voice.detuneCents / 1200.0)),
          m_vibrato(voice.vibratoHz > 0.0f && voice.vibratoCents != 0.0f),
          // 2^(c/1200 x) is 1 + ln2 c/1200 x to within a tenth of a percent at these depths.
          m_depth(std::log(2.0) * voice.vibratoCents / 1200.0),
          m_lfoStep(voice.vibratoHz / synth::kRate * kTableSize) {}

    std::size_t Samples() const { return m_samples; }

    // Adds the next `count` samples times `gain` into dst.
    void AddTo(float* dst, std::size_t count, float gain) {
        constexpr double size = kTableSize;
        constexpr double toTable = size / synth::kRate;
        // Locals, not members, in the loop: writes through dst could alias them otherwise and
        // force every one back to memory on every sample.
        double phase = m_phase, phase2 = m_phase2, lfo = m_lfo, hz = m_hz;
        float level = m_level, levelStep = m_levelStep;
        std::size_t i = m_i;
        const float scale = gain * m_gain;
        const float* table = m_table;
        const float* sine = m_sine;
        for (std::size_t k = 0; k < count; ++k, ++i) {
            // Counted from the note's start, not from dst, so a call that begins inside a block
            // carries on the ramp saved by the previous one.
            if (i % kBlock == 0) {
                double t0 = static_cast<double>(i) / synth::kRate;
                double t1 = static_cast<double>(std::min(i + kBlock, m_samples)) / synth::kRate;
                float e0 = m_env.At(t0);
                level = e0;
                levelStep = (m_env.At(t1) - e0) / static_cast<float>(kBlock);
            }
            double step = hz * toTable;
            if (m_vibrato) {
                step *= 1.0 + m_depth * At(sine, lfo);
                lfo += m_lfoStep;
                if (lfo >= size) lfo -= size;
            }
            float v = At(table, phase);
            phase += step;
            while (phase >= size)
                phase -= size;
            if (m_detuned) {
                // Averaging the two readings keeps a detuned voice within the same peak as a plain
                // one.
                v = 0.5f * (v + At(table, phase2));
                phase2 += step * m_detune;
                while (phase2 >= size)
                    phase2 -= size;
            }
            dst[k] += scale * level * v;
            level += levelStep;
            hz *= m_perSample;
        }
        // Written back so the next call continues at the very next sample, with no jump in phase
        // or level at the seam.
        m_phase = phase;
        m_phase2 = phase2;
        m_lfo = lfo;
        m_hz = hz;
        m_level = level;
        m_levelStep = levelStep;
        m_i = i;
    }

  private:
    // x must lie in [0, 4096), which is why AddTo wraps its phases. For example, 10.25 gives entry
    // 10 plus a quarter of the step to entry 11.
    static float At(const float* t, double x) {
        int i = static_cast<int>(x);
        float f = static_cast<float>(x - i);
        return t[i] + f * (t[i + 1] - t[i]);
    }

    const float* m_table;
    const float* m_sine;
    EnvelopeShape m_env;
    std::size_t m_samples;
    float m_gain;
    double m_hz;
    double m_perSample;
    bool m_detuned;
    double m_detune;
    bool m_vibrato;
    double m_depth;
    double m_lfoStep;
    std::size_t m_i = 0;
    double m_phase = 0.0, m_phase2 = 0.0, m_lfo = 0.0;
    float m_level = 0.0f, m_levelStep = 0.0f;
};

Buffer Render(double hz, double perSample, double seconds, const Voice& voice) {
    NoteRenderer note(hz, perSample, seconds, voice);
    Buffer out(note.Samples(), 0.0f);
    note.AddTo(out.data(), out.size(), 1.0f);
    return out;
}

}  // namespace

Buffer Tone(float hz, double seconds, const Voice& voice) {
    if (!Fast(voice)) return synth::Tone(hz, seconds, voice);
    return Render(hz, 1.0, seconds, voice);
}

Buffer Sweep(float fromHz, float toHz, double seconds, const Voice& voice) {
    if (!Fast(voice)) return synth::Sweep(fromHz, toHz, seconds, voice);
    // Both ends are floored at 1 Hz because the ratio below needs positive frequencies.
    double from = std::max(1.0f, fromHz);
    double to = std::max(1.0f, toHz);
    double samples = std::max<double>(1.0, static_cast<double>(synth::SamplesFor(seconds)));
    // An equal factor per sample makes the glide even in musical pitch: from 200 to 800 Hz it
    // passes 400 Hz halfway.
    return Render(from, std::pow(to / from, 1.0 / samples), seconds, voice);
}

Buffer Chord(const std::vector<float>& hz, double seconds, const Voice& voice) {
    Buffer out = synth::Silence(seconds);
    if (hz.empty()) return out;
    // Four notes are each scaled by 0.5, so loudness grows more slowly with the chord's size than
    // in a plain sum.
    float each = 1.0f / std::sqrt(static_cast<float>(hz.size()));
    for (float f : hz)
        synth::Mix(out, fast::Tone(f, seconds, voice), 0.0, each);
    return out;
}

Buffer Sequence(const std::vector<Note>& notes, double bpm, double lengthBeats,
                const Voice& voice) {
    if (!Fast(voice)) return synth::Sequence(notes, bpm, lengthBeats, voice);
    double secondsPerBeat = bpm > 0.0 ? 60.0 / bpm : 0.5;
    Buffer out = synth::Silence(lengthBeats * secondsPerBeat);
    // An empty loop has to leave here, as the modulo below would divide by zero.
    if (out.empty()) return out;
    for (const Note& note : notes) {
        NoteRenderer tone(note.hz, 1.0, note.beats * secondsPerBeat, voice);
        std::size_t at = synth::SamplesFor(note.beat * secondsPerBeat) % out.size();
        // A note ringing past the end wraps around to the start.
        for (std::size_t left = tone.Samples(); left > 0;) {
            // In a loop of 1000 samples, a 300-sample note starting at 900 writes 100 samples,
            // then 200 from the start. A note longer than the loop goes round again and adds onto
            // itself.
            std::size_t run = std::min(left, out.size() - at);
            tone.AddTo(out.data() + at, run, note.gain);
            left -= run;
            at = 0;
        }
    }
    return out;
}

void LowPassSweep(Buffer& buffer, float fromHz, float toHz) {
    constexpr std::size_t kBlock = 32;
    double from = std::max(1.0f, fromHz);
    double ratio = std::max(1.0f, toHz) / from;
    double n = static_cast<double>(std::max<std::size_t>(1, buffer.size()));
    double y = 0.0;
    double a = 0.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The cutoff moves by equal ratios, so a sweep from 200 to 3200 Hz passes 800 Hz halfway.
        // The coefficient is refreshed once per block to save pow and exp calls, while y runs on
        // across blocks so the output does not restart.
        if (i % kBlock == 0) {
            double fc = from * std::pow(ratio, static_cast<double>(i) / n);
            a = 1.0 - std::exp(-kTwoPi * fc / synth::kRate);
        }
        y += a * (buffer[i] - y);
        buffer[i] = static_cast<float>(y);
    }
}

}  // namespace sounddesign::fast
