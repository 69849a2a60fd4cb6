#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <sstream>
#include <utility>

#include "engine/util/Log.h"

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Small deterministic generator for noise; kept apart from engine::Random on purpose.
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t m_state;
};

// Removes the step discontinuity of naive saw and square waves, which otherwise alias into a
// harsh buzz at high pitches.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

constexpr int kTableSize = 4096;
// Points per period of the vibrato's pitch factor; the factor is smooth, so few are needed.
constexpr int kVibratoTableSize = 256;
// Most samples between exact envelope values; the level is ramped linearly in between. Blocks
// also end where the envelope's phases meet, so attack, sustain and release stay exact and only
// the curve of the decay is followed in 1.3 ms chords (evaluating it per sample would be most of
// the cost of a note).
constexpr std::size_t kEnvelopeBlock = 64;
constexpr double kSecondsPerSample = 1.0 / kRate;
// Samples between recomputed cutoffs in LowPassSweep.
constexpr std::size_t kCutoffBlock = 32;

// One period of a wave plus a guard sample, read with linear interpolation.
using Table = std::vector<float>;

bool UsesTable(Wave wave) {
    return wave == Wave::Sine || wave == Wave::Triangle;
}

// A phase brought back into [0, 1). A step just past 1 is the common case and needs no floor;
// a negative pitch or one above the sample rate takes the slow way.
double Wrap(double p) {
    if (p >= 1.0) p -= 1.0;
    if (p >= 0.0 && p < 1.0) return p;
    p -= std::floor(p);
    return p < 1.0 ? p : 0.0;
}

// Linear interpolation in a table at x in [0, size) table units.
float Lookup(const float* table, double x) {
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    return table[i] + f * (table[i + 1] - table[i]);
}

// One period of a sine (with its partials, normalised by their total) or a triangle.
std::shared_ptr<const Table> BuildTable(Wave wave, const std::vector<float>& harmonics) {
    auto table = std::make_shared<Table>(kTableSize + 1);
    double norm = 1.0;
    for (float h : harmonics)
        norm += std::abs(h);
    for (int i = 0; i <= kTableSize; ++i) {
        double p = static_cast<double>(i % kTableSize) / kTableSize;
        double v;
        if (wave == Wave::Triangle) {
            v = 2.0 * std::abs(2.0 * p - 1.0) - 1.0;
        } else {
            v = std::sin(kTwoPi * p);
            for (std::size_t k = 0; k < harmonics.size(); ++k)
                v += harmonics[k] * std::sin(kTwoPi * static_cast<double>(k + 2) * p);
            v /= norm;
        }
        (*table)[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    return table;
}

// The table of a sine or triangle voice. A game uses a handful of distinct voices, so tables are
// kept for the run; past kMaxTables further voices get a table of their own that is not kept,
// so odd callers cannot grow the cache without bound.
std::shared_ptr<const Table> TableFor(const Voice& voice) {
    constexpr std::size_t kMaxTables = 64;
    using Key = std::pair<int, std::vector<float>>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const Table>> tables;
    // A triangle has no partials, so every triangle shares one table.
    Key key{static_cast<int>(voice.wave),
            voice.wave == Wave::Sine ? voice.harmonics : std::vector<float>{}};
    std::lock_guard<std::mutex> lock(mutex);
    auto found = tables.find(key);
    if (found != tables.end()) return found->second;
    std::shared_ptr<const Table> table = BuildTable(voice.wave, key.second);
    if (tables.size() < kMaxTables) tables.emplace(std::move(key), table);
    return table;
}

// An envelope's phases fitted to one note's length.
class EnvelopeShape {
  public:
    EnvelopeShape(const Envelope& env, double length) : m_length(length) {
        m_a = std::max(0.0f, env.attack);
        m_d = std::max(0.0f, env.decay);
        m_r = std::max(0.0f, env.release);
        double total = m_a + m_d + m_r;
        if (total > length && total > 0.0) {
            double k = length / total;
            m_a *= k;
            m_d *= k;
            m_r *= k;
        }
        m_sustain = std::clamp(env.sustain, 0.0f, 1.0f);
        double breaks[] = {m_a, m_a + m_d, length - m_r};
        for (int k = 0; k < 3; ++k)
            m_breaks[k] = static_cast<std::size_t>(std::max(0.0, std::ceil(breaks[k] * kRate)));
    }

    // The first sample after `i` where one phase of the envelope gives way to the next, or
    // SIZE_MAX when no phase change is left.
    std::size_t NextBreak(std::size_t i) const {
        std::size_t next = SIZE_MAX;
        for (std::size_t b : m_breaks)
            if (b > i) next = std::min(next, b);
        return next;
    }

    // The level at t seconds into the note.
    float At(double t) const {
        double level;
        if (t < m_a) {
            level = t / m_a;
        } else if (t < m_a + m_d) {
            // A curved fall sounds like a struck string; a straight one sounds mechanical.
            double u = 1.0 - (t - m_a) / m_d;
            level = m_sustain + (1.0 - m_sustain) * u * u;
        } else {
            level = m_sustain;
        }
        double left = m_length - t;
        if (m_r > 0.0 && left < m_r) level *= std::max(0.0, left / m_r);
        return static_cast<float>(level);
    }

  private:
    double m_a, m_d, m_r, m_sustain, m_length;
    std::size_t m_breaks[3];
};

// The waves that are not read from a table: square and saw (band-limited with PolyBLEP, which
// depends on the step per sample) and noise.
class Oscillator {
  public:
    Oscillator(const Voice& voice, std::uint32_t seed)
        : m_wave(voice.wave),
          m_duty(std::clamp(static_cast<double>(voice.duty), 0.01, 0.99)),
          m_noise(seed) {}

    // The wave at phase p in [0, 1) advancing dt per sample.
    float Shape(double p, double dt) {
        double v = 0.0;
        switch (m_wave) {
            case Wave::Square: {
                v = p < m_duty ? 1.0 : -1.0;
                v += PolyBlep(p, dt);
                double q = p + 1.0 - m_duty;
                v -= PolyBlep(q - std::floor(q), dt);
                break;
            }
            case Wave::Saw:
                v = 2.0 * p - 1.0 - PolyBlep(p, dt);
                break;
            case Wave::Noise:
                v = m_noise.Next();
                break;
            case Wave::Sine:
            case Wave::Triangle:
                // Read from a table by NoteRenderer.
                break;
        }
        return static_cast<float>(v);
    }

  private:
    Wave m_wave;
    double m_duty;
    NoiseSource m_noise;
};

// One note being rendered. Its pitch moves by a constant factor per sample (1 for a held pitch,
// which makes an exponential glide exact without a power function per sample); vibrato reads its
// pitch factor from a table made once per note; sine and triangle waves are read from a table.
// AddTo adds the next samples into a buffer, so a note can be split across a loop's seam.
class NoteRenderer {
  public:
    NoteRenderer(double hz, double perSample, double seconds, const Voice& voice)
        : m_env(voice.envelope, seconds),
          m_osc(voice, 1),
          m_samples(SamplesFor(seconds)),
          m_gain(voice.gain),
          m_hz(hz),
          m_perSample(perSample),
          m_detuned(voice.detuneCents != 0.0f),
          m_detune(std::pow(2.0, voice.detuneCents / 1200.0)),
          m_lfoStep(static_cast<double>(voice.vibratoHz) / kRate) {
        if (UsesTable(voice.wave)) m_table = TableFor(voice);
        if (voice.vibratoHz > 0.0f && voice.vibratoCents != 0.0f) {
            m_vibrato.resize(kVibratoTableSize + 1);
            for (int i = 0; i <= kVibratoTableSize; ++i) {
                double p = static_cast<double>(i % kVibratoTableSize) / kVibratoTableSize;
                m_vibrato[static_cast<std::size_t>(i)] = static_cast<float>(
                    std::pow(2.0, voice.vibratoCents / 1200.0 * std::sin(kTwoPi * p)));
            }
        }
    }

    std::size_t Samples() const { return m_samples; }

    // Adds the next `count` samples (at most Samples() in all) times `gain` into dst.
    void AddTo(float* dst, std::size_t count, float gain) {
        if (m_table)
            AddFrom<true>(dst, count, gain);
        else
            AddFrom<false>(dst, count, gain);
    }

  private:
    template <bool kTable>
    void AddFrom(float* dst, std::size_t count, float gain) {
        // Locals, not members, in the loop: writes through dst could alias them otherwise and
        // force every one back to memory on every sample.
        double phase = m_phase, phase2 = m_phase2, lfo = m_lfo, hz = m_hz;
        float level = m_level, levelStep = m_levelStep;
        std::size_t i = m_i, blockEnd = m_blockEnd;
        const double perSample = m_perSample, detune = m_detune, lfoStep = m_lfoStep;
        const bool detuned = m_detuned;
        const float scale = gain * m_gain;
        const float* table = m_table ? m_table->data() : nullptr;
        const float* vibrato = m_vibrato.empty() ? nullptr : m_vibrato.data();
        for (std::size_t k = 0; k < count; ++k, ++i) {
            if (i == blockEnd) {
                blockEnd = std::min({i + kEnvelopeBlock, m_samples, m_env.NextBreak(i)});
                float e0 = m_env.At(static_cast<double>(i) / kRate);
                // Exact at the block's first and last sample, so a straight phase is exact all
                // through.
                std::size_t last = blockEnd - 1;
                float e1 = m_env.At(static_cast<double>(last) / kRate);
                level = e0;
                levelStep = last > i ? (e1 - e0) / static_cast<float>(last - i) : 0.0f;
            }
            double dt = hz * kSecondsPerSample;
            if (vibrato) {
                dt *= Lookup(vibrato, lfo * kVibratoTableSize);
                lfo = Wrap(lfo + lfoStep);
            }
            float v = Sample<kTable>(table, phase, dt);
            phase = Wrap(phase + dt);
            if (detuned) {
                double dt2 = dt * detune;
                v = 0.5f * (v + Sample<kTable>(table, phase2, dt2));
                phase2 = Wrap(phase2 + dt2);
            }
            dst[k] += scale * level * v;
            level += levelStep;
            hz *= perSample;
        }
        m_phase = phase;
        m_phase2 = phase2;
        m_lfo = lfo;
        m_hz = hz;
        m_level = level;
        m_levelStep = levelStep;
        m_i = i;
        m_blockEnd = blockEnd;
    }

    template <bool kTable>
    float Sample(const float* table, double p, double dt) {
        if constexpr (kTable)
            return Lookup(table, p * kTableSize);
        else
            return m_osc.Shape(p, dt);
    }

    EnvelopeShape m_env;
    Oscillator m_osc;
    std::shared_ptr<const Table> m_table;
    std::vector<float> m_vibrato;
    std::size_t m_samples;
    float m_gain;
    double m_hz;
    double m_perSample;
    bool m_detuned;
    double m_detune;
    double m_lfoStep;
    std::size_t m_i = 0, m_blockEnd = 0;
    double m_phase = 0.0, m_phase2 = 0.0, m_lfo = 0.0;
    float m_level = 0.0f, m_levelStep = 0.0f;
};

// One note starting at `hz` and moving by `perSample` each sample.
Buffer Render(double hz, double perSample, double seconds, const Voice& voice) {
    NoteRenderer note(hz, perSample, seconds, voice);
    Buffer out(note.Samples(), 0.0f);
    note.AddTo(out.data(), out.size(), 1.0f);
    return out;
}

}  // namespace

Envelope Pluck() {
    return {0.002f, 60.0f, 0.0f, 0.01f};
}

Envelope Pad(float attack, float release) {
    return {attack, 0.0f, 1.0f, release};
}

float SemitoneHz(int semitonesFromA4) {
    return static_cast<float>(440.0 * std::pow(2.0, semitonesFromA4 / 12.0));
}

float NoteHz(const std::string& name) {
    static constexpr int kOffsetFromA[] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G
    std::size_t i = 0;
    if (name.empty()) {
        log::Warn("synth: empty note name");
        return 0.0f;
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i++])));
    if (letter < 'A' || letter > 'G') {
        log::Warn("synth: \"{}\" is not a note name", name);
        return 0.0f;
    }
    int semitone = kOffsetFromA[letter - 'A'];
    if (i < name.size() && name[i] == '#') {
        ++semitone;
        ++i;
    } else if (i < name.size() && name[i] == 'b') {
        --semitone;
        ++i;
    }
    std::string octaveText = name.substr(i);
    if (octaveText.empty() || octaveText.size() > 3) {
        log::Warn("synth: \"{}\" has no octave", name);
        return 0.0f;
    }
    std::size_t used = 0;
    int octave = 0;
    try {
        octave = std::stoi(octaveText, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != octaveText.size()) {
        log::Warn("synth: \"{}\" has no octave", name);
        return 0.0f;
    }
    return SemitoneHz(semitone + (octave - 4) * 12);
}

std::size_t SamplesFor(double seconds) {
    return seconds > 0.0 ? static_cast<std::size_t>(std::llround(seconds * kRate)) : 0;
}

double Seconds(const Buffer& buffer) {
    return static_cast<double>(buffer.size()) / kRate;
}

Buffer Silence(double seconds) {
    return Buffer(SamplesFor(seconds), 0.0f);
}

Buffer Tone(float hz, double seconds, const Voice& voice) {
    return Render(hz, 1.0, seconds, voice);
}

Buffer Sweep(float fromHz, float toHz, double seconds, const Voice& voice) {
    double from = std::max(1.0f, fromHz);
    double ratio = std::max(1.0f, toHz) / from;
    // The glide reaches `toHz` at the end of the note.
    double samples = std::max(1.0, static_cast<double>(SamplesFor(seconds)));
    return Render(from, std::pow(ratio, 1.0 / samples), seconds, voice);
}

Buffer Chord(const std::vector<float>& hz, double seconds, const Voice& voice) {
    Buffer out = Silence(seconds);
    if (hz.empty()) return out;
    float each = 1.0f / std::sqrt(static_cast<float>(hz.size()));
    for (float f : hz)
        Mix(out, Tone(f, seconds, voice), 0.0, each);
    return out;
}

Buffer Arpeggio(const std::vector<float>& hz, double step, double noteSeconds, const Voice& voice) {
    Buffer out;
    for (std::size_t i = 0; i < hz.size(); ++i)
        Mix(out, Tone(hz[i], noteSeconds, voice), static_cast<double>(i) * step);
    return out;
}

Buffer Noise(double seconds, const Envelope& envelope, float gain, std::uint32_t seed) {
    Buffer out(SamplesFor(seconds));
    NoiseSource noise(seed);
    EnvelopeShape shape(envelope, seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = gain * shape.At(t) * noise.Next();
    }
    return out;
}

void Mix(Buffer& into, const Buffer& sound, double atSeconds, float gain) {
    std::size_t start = SamplesFor(atSeconds);
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i)
        into[start + i] += gain * sound[i];
}

Buffer Concat(std::initializer_list<Buffer> parts) {
    Buffer out;
    for (const Buffer& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

void Shape(Buffer& buffer, const Envelope& envelope) {
    EnvelopeShape shape(envelope, Seconds(buffer));
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] *= shape.At(static_cast<double>(i) / kRate);
}

void Gain(Buffer& buffer, float gain) {
    for (float& s : buffer)
        s *= gain;
}

void LowPass(Buffer& buffer, float cutoffHz) {
    double a = 1.0 - std::exp(-kTwoPi * std::max(1.0f, cutoffHz) / kRate);
    double y = 0.0;
    for (float& s : buffer) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void HighPass(Buffer& buffer, float cutoffHz) {
    double a = 1.0 - std::exp(-kTwoPi * std::max(1.0f, cutoffHz) / kRate);
    double low = 0.0;
    for (float& s : buffer) {
        low += a * (s - low);
        s = static_cast<float>(s - low);
    }
}

void LowPassSweep(Buffer& buffer, float fromHz, float toHz) {
    double from = std::max(1.0f, fromHz);
    double ratio = std::max(1.0f, toHz) / from;
    double n = static_cast<double>(std::max<std::size_t>(1, buffer.size()));
    double y = 0.0;
    double a = 0.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The cutoff moves slowly against the sample rate, so it is recomputed only every few
        // samples: the exponentials would otherwise cost more than the filter itself.
        if (i % kCutoffBlock == 0) {
            double fc = from * std::pow(ratio, static_cast<double>(i) / n);
            a = 1.0 - std::exp(-kTwoPi * fc / kRate);
        }
        y += a * (buffer[i] - y);
        buffer[i] = static_cast<float>(y);
    }
}

void Echo(Buffer& buffer, double delay, float feedback, int repeats) {
    if (delay <= 0.0 || repeats <= 0) return;
    Buffer dry = buffer;
    float level = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        level *= feedback;
        Mix(buffer, dry, delay * r, level);
    }
}

void Normalize(Buffer& buffer, float peak) {
    float loudest = 0.0f;
    for (float s : buffer)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    Gain(buffer, peak / loudest);
}

void Saturate(Buffer& buffer, float drive) {
    float k = std::max(0.01f, drive);
    for (float& s : buffer)
        s = std::tanh(k * s);
}

void FadeEdges(Buffer& buffer, double seconds) {
    std::size_t n = std::min(SamplesFor(seconds), buffer.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] *= k;
        buffer[buffer.size() - 1 - i] *= k;
    }
}

void MakeLoopable(Buffer& buffer, double seconds) {
    std::size_t n = std::min(SamplesFor(seconds), buffer.size() / 2);
    if (n == 0) return;
    std::size_t tail = buffer.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] = buffer[i] * k + buffer[tail + i] * (1.0f - k);
    }
    buffer.resize(tail);
}

Buffer Sequence(const std::vector<Note>& notes, double bpm, double lengthBeats,
                const Voice& voice) {
    double secondsPerBeat = bpm > 0.0 ? 60.0 / bpm : 0.5;
    Buffer out = Silence(lengthBeats * secondsPerBeat);
    if (out.empty()) return out;
    for (const Note& note : notes) {
        NoteRenderer tone(note.hz, 1.0, note.beats * secondsPerBeat, voice);
        std::size_t at = SamplesFor(note.beat * secondsPerBeat) % out.size();
        // A note ringing past the end wraps around to the start (as often as it has to).
        for (std::size_t left = tone.Samples(); left > 0;) {
            std::size_t run = std::min(left, out.size() - at);
            tone.AddTo(out.data() + at, run, note.gain);
            left -= run;
            at = 0;
        }
    }
    return out;
}

std::vector<Note> Pattern(const std::string& steps, int stepsPerBeat) {
    std::vector<Note> notes;
    double step = 1.0 / std::max(1, stepsPerBeat);
    std::istringstream in(steps);
    std::string token;
    bool holding = false;
    for (int k = 0; in >> token; ++k) {
        if (token == "-") {
            if (holding) notes.back().beats += step;
            continue;
        }
        holding = false;
        if (token == ".") continue;
        float hz = NoteHz(token);
        if (hz <= 0.0f) continue;
        notes.push_back({k * step, step, hz, 1.0f});
        holding = true;
    }
    return notes;
}

AudioClipPtr MakeClip(const std::string& name, Buffer buffer, bool loop) {
    if (!loop) FadeEdges(buffer);
    return AudioLibrary::Register(name, std::move(buffer));
}

}  // namespace engine::synth
