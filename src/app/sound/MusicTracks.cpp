// The two music loops. Both are eight bars long and loop without a seam (every voice wraps its
// ringing tail into the start).
//   intro: 80 bpm, Am - F - C - G, a music box over a warm pad and a slow bass; dreamy.
//   main:  104 bpm, C - Am - F - G twice, bass, plucked off-beat chords, a bell melody on the
//          pentatonic scale and a soft kit (kick, shaker, snap); light and bouncy.
#include <array>
#include <string>
#include <vector>

#include "app/sound/GameSoundBank.h"
#include "app/sound/SoundDesign.h"

namespace synth = engine::synth;
using namespace sounddesign;

namespace {

struct ChordBar {
    const char* root;                  // bass note
    std::array<const char*, 3> triad;  // chord tones, low to high
};

constexpr int kBars = 8;
constexpr double kBeatsPerBar = 4.0;

void Add(Buffer& mix, const Buffer& voice, float gain) {
    if (mix.size() < voice.size()) mix.resize(voice.size(), 0.0f);
    for (std::size_t i = 0; i < voice.size(); ++i)
        mix[i] += gain * voice[i];
}

// The chord of each bar as held pad notes and (optionally) plucks on the off-beats.
void ChordVoices(const std::array<ChordBar, kBars>& bars, std::vector<synth::Note>& pad,
                 std::vector<synth::Note>& plucks, std::vector<synth::Note>& bass, bool offbeats) {
    for (int bar = 0; bar < kBars; ++bar) {
        double start = bar * kBeatsPerBar;
        for (const char* tone : bars[static_cast<std::size_t>(bar)].triad)
            pad.push_back({start, kBeatsPerBar, synth::NoteHz(tone), 1.0f});
        if (offbeats) {
            for (int beat = 0; beat < 4; ++beat) {
                for (const char* tone : bars[static_cast<std::size_t>(bar)].triad)
                    plucks.push_back({start + beat + 0.5, 0.45, synth::NoteHz(tone), 0.6f});
            }
        }
        float root = synth::NoteHz(bars[static_cast<std::size_t>(bar)].root);
        if (offbeats) {
            // Root, octave, root, fifth-ish walk: a bouncy bass.
            bass.push_back({start, 1.4, root, 1.0f});
            bass.push_back({start + 1.5, 0.5, root * 2.0f, 0.7f});
            bass.push_back({start + 2.0, 1.4, root, 0.9f});
            bass.push_back({start + 3.5, 0.5, root * 1.5f, 0.7f});
        } else {
            bass.push_back({start, kBeatsPerBar, root, 1.0f});
        }
    }
}

}  // namespace

synth::Buffer GameSoundBank::MakeMainMusic() {
    const double bpm = 104.0;
    const double beats = kBars * kBeatsPerBar;
    const double beat = 60.0 / bpm;
    static const std::array<ChordBar, kBars> kBarsOfMain{{
        {"C3", {"C4", "E4", "G4"}},
        {"A2", {"C4", "E4", "A4"}},
        {"F2", {"C4", "F4", "A4"}},
        {"G2", {"B3", "D4", "G4"}},
        {"C3", {"C4", "E4", "G4"}},
        {"A2", {"C4", "E4", "A4"}},
        {"F2", {"C4", "F4", "A4"}},
        {"G2", {"B3", "D4", "G4"}},
    }};
    std::vector<synth::Note> pad, plucks, bass;
    ChordVoices(kBarsOfMain, pad, plucks, bass, true);

    const std::string melody =
        "E5 - G5 E5 D5 - C5 - "
        "E5 - A5 - G5 - E5 - "
        "D5 - C5 D5 E5 - G5 - "
        "D5 - - - . . G4 - "
        "E5 - G5 E5 C6 - A5 - "
        "G5 - E5 - A5 G5 E5 - "
        "D5 - E5 G5 A5 - G5 - "
        "D5 - E5 - D5 - . . ";

    Buffer mix = synth::Silence(beats * beat);
    Add(mix, synth::Sequence(pad, bpm, beats, WarmPad(0.16f, 0.15f, 0.3f)), 1.0f);
    Add(mix, synth::Sequence(plucks, bpm, beats, Mallet(0.16f)), 1.0f);
    Add(mix, synth::Sequence(bass, bpm, beats, RoundBass(0.5f)), 1.0f);
    Voice lead = Bell(0.36f);
    lead.vibratoHz = 5.0f;
    lead.vibratoCents = 6.0f;
    Buffer melodyVoice = synth::Sequence(synth::Pattern(melody, 2), bpm, beats, lead);
    // A short echo on the lead, wrapped into the loop.
    Buffer echo = melodyVoice;
    MixWrapped(melodyVoice, echo, beat * 0.75, 0.25f);
    Add(mix, melodyVoice, 1.0f);

    // The kit: kick on 1 and 3, a snap on 2 and 4, a shaker on every off-beat.
    Buffer kick = Thump(120.0f, 48.0f, 0.22, 0.55f);
    Buffer snap = synth::Noise(0.09, {0.001f, 0.06f, 0.0f, 0.02f}, 0.25f, 301);
    synth::HighPass(snap, 1500.0f);
    synth::LowPass(snap, 6000.0f);
    Buffer shaker = synth::Noise(0.05, {0.004f, 0.03f, 0.0f, 0.01f}, 0.12f, 303);
    synth::HighPass(shaker, 6000.0f);
    for (int b = 0; b < static_cast<int>(beats); ++b) {
        double at = b * beat;
        if (b % 2 == 0) MixWrapped(mix, kick, at);
        if (b % 2 == 1) MixWrapped(mix, snap, at);
        MixWrapped(mix, shaker, at + beat * 0.5);
    }
    synth::HighPass(mix, 30.0f);
    synth::Normalize(mix, 0.85f);
    return mix;
}

synth::Buffer GameSoundBank::MakeIntroMusic() {
    const double bpm = 80.0;
    const double beats = kBars * kBeatsPerBar;
    const double beat = 60.0 / bpm;
    static const std::array<ChordBar, kBars> kBarsOfIntro{{
        {"A2", {"A3", "C4", "E4"}},
        {"F2", {"A3", "C4", "F4"}},
        {"C3", {"G3", "C4", "E4"}},
        {"G2", {"G3", "B3", "D4"}},
        {"A2", {"A3", "C4", "E4"}},
        {"F2", {"A3", "C4", "F4"}},
        {"C3", {"G3", "C4", "E4"}},
        {"G2", {"G3", "B3", "D4"}},
    }};
    std::vector<synth::Note> pad, unused, bass;
    ChordVoices(kBarsOfIntro, pad, unused, bass, false);

    // The music box: chord tones an octave up, rising in eighths.
    std::vector<synth::Note> box;
    for (int bar = 0; bar < kBars; ++bar) {
        const ChordBar& chord = kBarsOfIntro[static_cast<std::size_t>(bar)];
        for (int step = 0; step < 8; ++step) {
            static constexpr int kOrder[] = {0, 1, 2, 1, 0, 1, 2, 1};
            float hz = synth::NoteHz(chord.triad[static_cast<std::size_t>(kOrder[step])]) * 2.0f;
            if (step == 2 || step == 6) hz *= 2.0f;
            box.push_back({bar * kBeatsPerBar + step * 0.5, 0.9, hz, step % 4 == 0 ? 1.0f : 0.7f});
        }
    }
    const std::string melody =
        "E5 - - - D5 - C5 - "
        "C5 - - - A4 - - - "
        "G4 - - - C5 - E5 - "
        "D5 - - - - - . . "
        "E5 - - - G5 - E5 - "
        "F5 - - - E5 - C5 - "
        "E5 - - - D5 - C5 - "
        "D5 - - - B4 - . . ";

    Buffer mix = synth::Silence(beats * beat);
    Add(mix, synth::Sequence(pad, bpm, beats, WarmPad(0.2f, 0.6f, 0.8f)), 1.0f);
    Add(mix, synth::Sequence(bass, bpm, beats, RoundBass(0.4f)), 1.0f);
    Add(mix, synth::Sequence(box, bpm, beats, Bell(0.14f)), 1.0f);
    Voice lead = Mallet(0.3f);
    lead.envelope = {0.01f, 2.0f, 0.2f, 0.2f};
    Buffer melodyVoice = synth::Sequence(synth::Pattern(melody, 2), bpm, beats, lead);
    Buffer echo = melodyVoice;
    MixWrapped(melodyVoice, echo, beat * 1.5, 0.3f);
    Add(mix, melodyVoice, 1.0f);
    synth::HighPass(mix, 30.0f);
    synth::Normalize(mix, 0.8f);
    return mix;
}
