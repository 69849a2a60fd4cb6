#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>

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

// Envelope level at time t of a note lasting `length` seconds.
float EnvelopeAt(const Envelope& env, double t, double length) {
    double a = std::max(0.0f, env.attack);
    double d = std::max(0.0f, env.decay);
    double r = std::max(0.0f, env.release);
    double total = a + d + r;
    if (total > length && total > 0.0) {
        double k = length / total;
        a *= k;
        d *= k;
        r *= k;
    }
    double sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    double level;
    if (t < a) {
        level = t / a;
    } else if (t < a + d) {
        // A curved fall sounds like a struck string; a straight one sounds mechanical.
        double u = 1.0 - (t - a) / d;
        level = sustain + (1.0 - sustain) * u * u;
    } else {
        level = sustain;
    }
    double left = length - t;
    if (r > 0.0 && left < r) level *= std::max(0.0, left / r);
    return static_cast<float>(level);
}

class Oscillator {
  public:
    Oscillator(const Voice& voice, std::uint32_t seed) : m_voice(voice), m_noise(seed) {
        for (float h : voice.harmonics)
            m_norm += std::abs(h);
    }

    // The next sample at a frequency; advances the phase.
    float Next(double hz) {
        double dt = hz / kRate;
        float value = Shape(m_phase, dt);
        m_phase += dt;
        m_phase -= std::floor(m_phase);
        if (m_voice.detuneCents != 0.0f) {
            double dt2 = dt * std::pow(2.0, m_voice.detuneCents / 1200.0);
            value = 0.5f * (value + Shape(m_phase2, dt2));
            m_phase2 += dt2;
            m_phase2 -= std::floor(m_phase2);
        }
        return value;
    }

  private:
    float Shape(double p, double dt) {
        double v = 0.0;
        switch (m_voice.wave) {
            case Wave::Sine: {
                v = std::sin(kTwoPi * p);
                for (std::size_t k = 0; k < m_voice.harmonics.size(); ++k)
                    v += m_voice.harmonics[k] * std::sin(kTwoPi * static_cast<double>(k + 2) * p);
                v /= m_norm;
                break;
            }
            case Wave::Triangle:
                v = 2.0 * std::abs(2.0 * p - 1.0) - 1.0;
                break;
            case Wave::Square: {
                double duty = std::clamp(static_cast<double>(m_voice.duty), 0.01, 0.99);
                v = p < duty ? 1.0 : -1.0;
                v += PolyBlep(p, dt);
                double q = p + 1.0 - duty;
                v -= PolyBlep(q - std::floor(q), dt);
                break;
            }
            case Wave::Saw:
                v = 2.0 * p - 1.0 - PolyBlep(p, dt);
                break;
            case Wave::Noise:
                v = m_noise.Next();
                break;
        }
        return static_cast<float>(v);
    }

    const Voice& m_voice;
    NoiseSource m_noise;
    double m_phase = 0.0;
    double m_phase2 = 0.0;
    double m_norm = 1.0;
};

// One note whose pitch at time t (seconds into the note) is given by a function.
template <typename PitchAt>
Buffer Render(double seconds, const Voice& voice, PitchAt pitchAt) {
    Buffer out(SamplesFor(seconds));
    Oscillator osc(voice, 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = pitchAt(t);
        if (voice.vibratoHz > 0.0f && voice.vibratoCents != 0.0f)
            hz *=
                std::pow(2.0, voice.vibratoCents / 1200.0 * std::sin(kTwoPi * voice.vibratoHz * t));
        out[i] = voice.gain * EnvelopeAt(voice.envelope, t, seconds) * osc.Next(hz);
    }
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
    return Render(seconds, voice, [hz](double) { return static_cast<double>(hz); });
}

Buffer Sweep(float fromHz, float toHz, double seconds, const Voice& voice) {
    double from = std::max(1.0f, fromHz);
    double ratio = std::max(1.0f, toHz) / from;
    return Render(seconds, voice, [=](double t) {
        return from * std::pow(ratio, seconds > 0 ? t / seconds : 1.0);
    });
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
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = gain * EnvelopeAt(envelope, t, seconds) * noise.Next();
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
    double length = Seconds(buffer);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] *= EnvelopeAt(envelope, static_cast<double>(i) / kRate, length);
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
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        double fc = from * std::pow(ratio, static_cast<double>(i) / n);
        double a = 1.0 - std::exp(-kTwoPi * fc / kRate);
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
        Buffer tone = Tone(note.hz, note.beats * secondsPerBeat, voice);
        std::size_t start = SamplesFor(note.beat * secondsPerBeat);
        for (std::size_t i = 0; i < tone.size(); ++i)
            out[(start + i) % out.size()] += note.gain * tone[i];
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
