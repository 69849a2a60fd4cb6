/*
 * Checks the sound generator by measuring its buffers instead of comparing them with stored
 * waveforms. Peak gives loudness and silence, and counting upward zero crossings gives pitch, so
 * most tests build a sound with a flat envelope to keep ramps out of the measurement. The last
 * test follows a buffer into the shared clip library and empties that library again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace synth = engine::synth;

namespace {

// Returns 0 for an empty or silent buffer. The strongest sample of either sign counts.
float Peak(const synth::Buffer& b) {
    float p = 0.0f;
    for (float s : b)
        p = std::max(p, std::abs(s));
    return p;
}

// Upward zero crossings per second: the pitch of a plain periodic tone.
double CrossingsPerSecond(const synth::Buffer& b, std::size_t from, std::size_t to) {
    int n = 0;
    // Starts one past from because it looks back a sample. A crossing at the window's edge can be
    // missed: in a 0.5 s window that shifts the result by 2 Hz, in a 0.1 s window by 10 Hz, so
    // callers need matching tolerances. The window must not be empty or reach past the buffer.
    for (std::size_t i = from + 1; i < to; ++i)
        if (b[i - 1] < 0.0f && b[i] >= 0.0f) ++n;
    return n / (static_cast<double>(to - from) / synth::kRate);
}

}  // namespace

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        float hz;
    };
    // A semitone is a factor of 2^(1/12), counted from A4 at 440 Hz. C4 lies nine semitones lower:
    // 440 * 2^(-9/12) = 261.626. Lower-case letters are accepted too.
    const Case cases[] = {{"A4", 440.0f},    {"A5", 880.0f},  {"C4", 261.626f}, {"C#5", 554.365f},
                          {"Eb3", 155.563f}, {"B0", 30.868f}, {"a4", 440.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(synth::NoteHz(c.name), c.hz, 0.01f) << c.name;
    // Names that don't parse give exactly 0: an unknown letter, a missing octave, a wrong
    // accidental or trailing characters.
    for (const char* bad : {"", "H4", "C", "C#", "Cx4", "C4.5"})
        EXPECT_EQ(synth::NoteHz(bad), 0.0f) << bad;
}

TEST(Synth, ToneHasItsLengthPitchAndPeak) {
    synth::Voice voice;
    voice.gain = 0.6f;
    // Zero ramp times and a sustain of 1 hold the level flat, so the peak equals the gain.
    voice.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    synth::Buffer tone = synth::Tone(440.0f, 0.5, voice);
    ASSERT_EQ(tone.size(), static_cast<std::size_t>(synth::kRate / 2));
    EXPECT_NEAR(Peak(tone), 0.6f, 0.01f);
    EXPECT_NEAR(CrossingsPerSecond(tone, 0, tone.size()), 440.0, 3.0);
}

TEST(Synth, EnvelopeStartsAndEndsSilentAndHoldsSustain) {
    synth::Voice voice;
    // The opening ramps are over by 0.1 s and the release takes the last 0.1 s, so the stretch
    // from 0.4 to 0.6 s measured below is pure sustain.
    voice.envelope = {0.05f, 0.05f, 0.5f, 0.1f};
    voice.gain = 1.0f;
    synth::Buffer tone = synth::Tone(220.0f, 1.0, voice);
    EXPECT_NEAR(std::abs(tone.front()), 0.0f, 1e-3f);
    EXPECT_NEAR(std::abs(tone.back()), 0.0f, 0.01f);
    // In the held middle the peak is the sustain level.
    synth::Buffer middle(tone.begin() + synth::kRate * 4 / 10,
                         tone.begin() + synth::kRate * 6 / 10);
    EXPECT_NEAR(Peak(middle), 0.5f, 0.02f);
}

TEST(Synth, SweepGlidesBetweenItsPitches) {
    synth::Voice voice;
    voice.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    synth::Buffer sweep = synth::Sweep(200.0f, 800.0f, 1.0, voice);
    std::size_t tenth = sweep.size() / 10;
    double early = CrossingsPerSecond(sweep, 0, tenth);
    double late = CrossingsPerSecond(sweep, sweep.size() - tenth, sweep.size());
    // The glide is geometric: at fraction t the pitch is 200 * 4^t. The first tenth centres on t =
    // 0.05, about 214 Hz, and the last on t = 0.95, about 746 Hz. A linear glide would average 230
    // Hz in the first tenth, just outside the tolerance.
    EXPECT_NEAR(early, 200.0 * std::pow(4.0, 0.05), 15.0);
    EXPECT_NEAR(late, 200.0 * std::pow(4.0, 0.95), 30.0);
}

TEST(Synth, NoiseIsRepeatableBySeedAndDiffersAcrossSeeds) {
    synth::Buffer a = synth::Noise(0.1, {}, 0.5f, 7);
    synth::Buffer b = synth::Noise(0.1, {}, 0.5f, 7);
    synth::Buffer c = synth::Noise(0.1, {}, 0.5f, 8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The gain of 0.5 is an upper limit; the second bound shows that the noise is not close to
    // silent.
    EXPECT_LE(Peak(a), 0.5f);
    EXPECT_GT(Peak(a), 0.3f);
}

TEST(Synth, MixGrowsTheBufferAndAddsAtTheOffset) {
    synth::Buffer into = synth::Silence(0.1);
    synth::Buffer one(100, 1.0f);
    // The offset equals the buffer's length, so the 100 samples land entirely behind it. The last
    // old sample must stay 0 and the first new one is 1.0 * 0.5.
    synth::Mix(into, one, 0.1, 0.5f);
    ASSERT_EQ(into.size(), synth::SamplesFor(0.1) + 100);
    EXPECT_EQ(into[synth::SamplesFor(0.1) - 1], 0.0f);
    EXPECT_EQ(into[synth::SamplesFor(0.1)], 0.5f);
    EXPECT_EQ(into.back(), 0.5f);
}

TEST(Synth, ChordStaysInRangeAndEchoLengthens) {
    synth::Voice voice;
    voice.gain = 0.9f;
    synth::Buffer chord = synth::Chord(
        {synth::NoteHz("C4"), synth::NoteHz("E4"), synth::NoteHz("G4"), synth::NoteHz("C5")}, 0.5,
        voice);
    // Four voices at 0.9 could add up to 3.6; the chord must stay within half of that, 1.8. That
    // can still exceed full scale, so Normalize sets the final peak.
    EXPECT_LE(Peak(chord), 0.9f * 4 / 2 + 1e-3f);
    synth::Normalize(chord, 0.8f);
    EXPECT_NEAR(Peak(chord), 0.8f, 1e-5f);
    std::size_t before = chord.size();
    synth::Echo(chord, 0.2, 0.4f, 3);
    // Three repeats 0.2 s apart add 0.6 s to the end.
    EXPECT_EQ(chord.size(), before + synth::SamplesFor(0.6));
}

TEST(Synth, LowPassTamesHighPitchesMoreThanLowOnes) {
    synth::Voice voice;
    voice.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    synth::Buffer low = synth::Tone(100.0f, 0.3, voice);
    synth::Buffer high = synth::Tone(8000.0f, 0.3, voice);
    synth::LowPass(low, 500.0f);
    synth::LowPass(high, 500.0f);
    // A one-pole filter falls off gently (about cutoff / frequency far above the cutoff) and
    // leaves pitches well below it nearly untouched.
    EXPECT_GT(Peak(low), 0.45f);
    // 500 / 8000 is about 0.06, so the limit of 0.2 leaves room above the expected level.
    EXPECT_LT(Peak(high), 0.2f * Peak(low));
}

TEST(Synth, PatternReadsNotesHoldsAndRests) {
    // Two steps per beat make a step half a beat. C4 plus one hold lasts 1 beat, E4 is cut to half
    // a beat by the rest, and G4 with two holds lasts 1.5. The unreadable x4 adds no note and does
    // not lengthen G4.
    std::vector<synth::Note> notes = synth::Pattern("C4 - E4 . G4 - - x4", 2);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].beat, 0.0);
    EXPECT_DOUBLE_EQ(notes[0].beats, 1.0);
    EXPECT_DOUBLE_EQ(notes[1].beat, 1.0);
    EXPECT_DOUBLE_EQ(notes[1].beats, 0.5);
    EXPECT_DOUBLE_EQ(notes[2].beat, 2.0);
    EXPECT_DOUBLE_EQ(notes[2].beats, 1.5);
    EXPECT_NEAR(notes[2].hz, synth::NoteHz("G4"), 1e-3f);
}

TEST(Synth, SequenceIsExactlyItsLengthAndWrapsRingingNotes) {
    synth::Voice voice;
    voice.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    // A note in the last beat rings two beats long, so its second half lands at the start.
    synth::Buffer loop = synth::Sequence({{3.0, 2.0, 440.0f, 1.0f}}, 120.0, 4.0, voice);
    // At 120 beats per minute a beat is 0.5 s, so four beats are 2 s. The note runs from 1.5 to
    // 2.5 s; its last half second wraps to the start, and 0.5 to 1.5 s stays silent.
    ASSERT_EQ(loop.size(), synth::SamplesFor(2.0));
    EXPECT_GT(Peak(synth::Buffer(loop.begin(), loop.begin() + synth::kRate / 2)), 0.3f);
    EXPECT_EQ(
        Peak(synth::Buffer(loop.begin() + synth::kRate / 2, loop.begin() + synth::kRate * 3 / 2)),
        0.0f);
}

TEST(Synth, MakeClipRegistersAndFadesOneShotsOnly) {
    synth::Buffer loud(1000, 1.0f);
    engine::AudioClipPtr shot = synth::MakeClip("test.shot", loud);
    engine::AudioClipPtr loop = synth::MakeClip("test.loop", loud, true);
    EXPECT_EQ(engine::AudioLibrary::Find("test.shot"), shot);
    // A one-shot is faded in from 0. A loop keeps its edges at full level, as a fade there would
    // leave a dip at the seam.
    EXPECT_EQ(shot->Samples().front(), 0.0f);
    EXPECT_EQ(loop->Samples().front(), 1.0f);
    EXPECT_EQ(loop->Samples().back(), 1.0f);
    // The library is shared by the whole process, so the test clips are removed. The local
    // pointers still keep their clips alive.
    engine::AudioLibrary::Clear();
    EXPECT_EQ(engine::AudioLibrary::Find("test.shot"), nullptr);
}
