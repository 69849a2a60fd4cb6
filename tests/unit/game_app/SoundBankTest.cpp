/*
 * Checks the game's synthesized sounds as numbers: level, length, offset, pitch and difference
 * from one another. The first group of tests shares one set of registered clips, fetches samples
 * by clip name and passes them to small measuring helpers that hold no state. The second group
 * builds the expected samples anew from the designs and compares them with the rendered files. It
 * also empties the shared audio library to watch when a clip loads, so a test that needs clips
 * relies on its own suite having registered them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "WavFile.h"
#include "app/SettingStatusManager.h"
#include "app/sound/GameSoundBank.h"
#include "app/sound/SoundDesign.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WaveFile.h"

namespace {

using Effect = SettingStatusManager::e_NoramlSoundEffect;
using engine::synth::Buffer;
constexpr int kRate = engine::synth::kRate;

// Figures for one run of mono samples. They all stay 0 for an empty run, so lower bounds such as
// the one on rms fail on a missing clip.
struct Measure {
    double seconds = 0;
    float peak = 0;
    double rms = 0;
    double mean = 0;
    float largestStep = 0;  // biggest jump between neighbouring samples
    float edge = 0;         // loudest of the first and last sample
};

// One pass gathers the peak, the largest step and the sums; rms and mean are divided out
// afterwards. The sums are doubles because a music track has so many samples that float rounding
// would build up.
Measure Measured(const std::vector<float>& s) {
    Measure m;
    m.seconds = static_cast<double>(s.size()) / kRate;
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        m.peak = std::max(m.peak, std::abs(s[i]));
        sum += s[i];
        squares += static_cast<double>(s[i]) * s[i];
        if (i > 0) m.largestStep = std::max(m.largestStep, std::abs(s[i] - s[i - 1]));
    }
    // front(), back() and the divisions need at least one sample.
    if (!s.empty()) {
        m.rms = std::sqrt(squares / static_cast<double>(s.size()));
        m.mean = sum / static_cast<double>(s.size());
        m.edge = std::max(std::abs(s.front()), std::abs(s.back()));
    }
    return m;
}

// Energy of one frequency in a stretch of samples (Goertzel).
double EnergyAt(const std::vector<float>& s, std::size_t from, std::size_t to, double hz) {
    // The resonator's coefficient, 2 cos(2 pi hz / kRate). For example, a frequency of a quarter
    // of kRate gives a coefficient of practically 0.
    double k = 2.0 * std::cos(2.0 * 3.14159265358979 * hz / kRate);
    double a = 0, b = 0;
    // The end is capped at the sample count, so a stretch reaching past the end is shortened and
    // an empty one yields 0.
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
        double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    // The squared magnitude, not divided by the number of samples. It grows with the stretch, so
    // compare energies of different frequencies over the same stretch.
    return a * a + b * b - k * a * b;
}

// Returns a reference into the clip, not a copy, so it is good only while that clip lives. An
// unknown name gives the static empty vector, which callers catch with ASSERT_FALSE(s.empty()).
const std::vector<float>& Samples(const std::string& clip) {
    engine::AudioClipPtr found = engine::AudioLibrary::Find(clip);
    static const std::vector<float> kNone;
    return found ? found->Samples() : kNone;
}

class SoundBankTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, not before each one, so the tests must not clear or
    // replace the clips.
    static void SetUpTestSuite() {
        GameSoundBank::RegisterAll();
        GameSoundBank::IntroMusic();
    }
};

TEST_F(SoundBankTest, EveryEffectExistsAndIsAudibleCleanAndShort) {
    for (int i = 0; i < SettingStatusManager::kSoundEffectCount; ++i) {
        // The cast relies on the effects being numbered from 0 without gaps up to
        // kSoundEffectCount.
        Effect effect = static_cast<Effect>(i);
        const std::string name = GameSoundBank::EffectClipName(effect);
        engine::AudioClipPtr clip = engine::AudioLibrary::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->SampleRate(), kRate) << name;
        EXPECT_EQ(clip->Channels(), 1) << name;
        Measure m = Measured(clip->Samples());
        EXPECT_GE(m.seconds, 0.03) << name;
        EXPECT_LE(m.seconds, effect == Effect::forestLoop ? 7.0 : 2.5) << name;
        EXPECT_LE(m.peak, 0.95f) << name << ": too close to clipping";
        EXPECT_GE(m.peak, 0.3f) << name << ": too quiet";
        EXPECT_GE(m.rms, 0.02) << name << ": nearly silent";
        EXPECT_LT(std::abs(m.mean), 0.005) << name << ": DC offset";
        // forestLoop is exempt because its edges are not faded; the rendered-file test below makes
        // the same exception.
        if (effect != Effect::forestLoop) {
            EXPECT_LT(m.edge, 0.02f) << name << ": clicks at its ends";
        }
    }
}

TEST_F(SoundBankTest, BothMusicTracksAreEightBarLoopsWithoutASeam) {
    struct Case {
        const char* clip;
        double bpm;
    };
    for (const Case& c :
         {Case{GameSoundBank::kIntroMusic, 80.0}, Case{GameSoundBank::kMainMusic, 104.0}}) {
        const std::vector<float>& s = Samples(c.clip);
        ASSERT_FALSE(s.empty()) << c.clip;
        Measure m = Measured(s);
        // Eight bars of four beats are 32 beats: 32 * 60 / 80 = 24 s for the intro and 32 * 60 /
        // 104 = about 18.46 s for the main track.
        EXPECT_NEAR(m.seconds, 32 * 60.0 / c.bpm, 0.001) << c.clip;
        EXPECT_LE(m.peak, 0.9f) << c.clip;
        EXPECT_GE(m.rms, 0.05) << c.clip;
        EXPECT_LT(std::abs(m.mean), 0.005) << c.clip;
        // Across the seam the wave moves no more than it does anywhere inside the loop.
        EXPECT_LE(std::abs(s.front() - s.back()), m.largestStep) << c.clip;
        // The music keeps going: no bar is silent.
        std::size_t bar = s.size() / 8;
        for (int b = 0; b < 8; ++b) {
            // The bar length was rounded down, so up to seven samples at the very end belong to no
            // bar.
            std::vector<float> part(s.begin() + static_cast<long>(b * bar),
                                    s.begin() + static_cast<long>((b + 1) * bar));
            EXPECT_GT(Measured(part).rms, 0.03) << c.clip << " bar " << b;
        }
    }
}

TEST_F(SoundBankTest, MergePopsClimbThePentatonicScale) {
    for (int step = 0; step < GameSoundBank::kMergeSteps; ++step) {
        const std::vector<float>& s = Samples(GameSoundBank::MergeStepClipName(step));
        ASSERT_FALSE(s.empty()) << step;
        // After the pitch drop the pop rings at its own note: the strongest of all the steps.
        std::size_t from = s.size() / 3, to = s.size() * 2 / 3;
        // Stays -1 if no candidate has any energy, so a silent middle third fails for every step,
        // step 0 included.
        int loudest = -1;
        double best = 0;
        for (int candidate = 0; candidate < GameSoundBank::kMergeSteps; ++candidate) {
            double e = EnergyAt(s, from, to, sounddesign::Penta(candidate, 4));
            if (e > best) {
                best = e;
                loudest = candidate;
            }
        }
        EXPECT_EQ(loudest, step) << "merge step " << step;
    }
    // Step 0 has no clip of its own: it shares the one of the mergeBrick effect.
    EXPECT_EQ(GameSoundBank::MergeStepClipName(0),
              GameSoundBank::EffectClipName(Effect::mergeBrick));
}

// A coarse fingerprint: loudness in five bands in each quarter of the sound, plus its length.
std::vector<double> Fingerprint(const std::vector<float>& s) {
    // Ends up with 4 quarters * 5 bands + 1 length = 21 numbers, in the same order for every
    // sound, so two prints can be subtracted entry by entry.
    std::vector<double> f;
    const double bands[] = {150, 400, 1000, 2500, 6000};
    for (int q = 0; q < 4; ++q) {
        // Multiplying before dividing leaves no gap between quarters: 10 samples split into 0-2,
        // 2-5, 5-7 and 7-10, each end excluded.
        std::size_t from = s.size() * q / 4, to = s.size() * (q + 1) / 4;
        for (double hz : bands) {
            // Three probes widen each band: the one at 1000 Hz adds up 800, 1000 and 1250 Hz.
            double e = 0;
            for (double k : {0.8, 1.0, 1.25})
                e += EnergyAt(s, from, to, hz * k);
            // The logarithm keeps one loud band from outweighing the rest, and log1p maps silence
            // to 0 instead of minus infinity.
            f.push_back(std::log1p(e));
        }
    }
    // Scaled so that a tenth of a second counts as 1, comparable to a step in the logarithmic
    // bands.
    f.push_back(10.0 * static_cast<double>(s.size()) / kRate);
    return f;
}

TEST_F(SoundBankTest, TheTwelveBeforeMergeSoundsAreDistinct) {
    std::vector<std::vector<double>> prints;
    std::vector<std::string> names;
    // Walks the enum from the first before-merge sound to the last, so these must stay next to
    // each other; the count of 12 below notices one added or removed between them.
    for (int i = static_cast<int>(Effect::BeforeMerge_Electric_Effect_Sound);
         i <= static_cast<int>(Effect::BeforeMerge_Portal_Effect_Sound); ++i) {
        names.push_back(GameSoundBank::EffectClipName(static_cast<Effect>(i)));
        prints.push_back(Fingerprint(Samples(names.back())));
        // Each lasts about as long as the effect it goes with.
        double seconds = static_cast<double>(Samples(names.back()).size()) / kRate;
        EXPECT_GE(seconds, 0.25) << names.back();
        EXPECT_LE(seconds, 0.9) << names.back();
    }
    ASSERT_EQ(prints.size(), 12u);
    for (std::size_t a = 0; a < prints.size(); ++a) {
        // Starting at a + 1 compares each pair once and no sound with itself: 66 pairs for 12
        // sounds.
        for (std::size_t b = a + 1; b < prints.size(); ++b) {
            double d = 0;
            for (std::size_t k = 0; k < prints[a].size(); ++k)
                d += (prints[a][k] - prints[b][k]) * (prints[a][k] - prints[b][k]);
            // Euclidean distance between the prints. Length alone would have to differ by more
            // than 0.3 s to pass 3.0, so sounds of similar length must differ in their bands.
            EXPECT_GT(std::sqrt(d), 3.0) << names[a] << " sounds like " << names[b];
        }
    }
}

TEST_F(SoundBankTest, ClipsAreMadeOncePerRun) {
    engine::AudioClipPtr merge =
        engine::AudioLibrary::Find(GameSoundBank::EffectClipName(Effect::mergeBrick));
    engine::AudioClipPtr main = engine::AudioLibrary::Find(GameSoundBank::kMainMusic);
    engine::AudioClipPtr intro = GameSoundBank::IntroMusic();
    // A second registration must leave the same clip objects in place: the checks below compare
    // pointers, not samples.
    GameSoundBank::RegisterAll();
    EXPECT_EQ(engine::AudioLibrary::Find(GameSoundBank::EffectClipName(Effect::mergeBrick)), merge);
    EXPECT_EQ(engine::AudioLibrary::Find(GameSoundBank::kMainMusic), main);
    EXPECT_EQ(GameSoundBank::IntroMusic(), intro);
}

TEST_F(SoundBankTest, SoundsAreTheSameOnEveryRun) {
    for (Effect e :
         {Effect::hammer_effect, Effect::BeforeMerge_Fire_Effect_Sound, Effect::forestLoop}) {
        Buffer a = GameSoundBank::MakeEffect(e);
        // Two calls in one process must agree on every sample, so a design may not depend on state
        // left behind by an earlier call.
        Buffer b = GameSoundBank::MakeEffect(e);
        EXPECT_EQ(a, b) << SettingStatusManager::SoundEffectName(e);
    }
}

TEST_F(SoundBankTest, RenderedWavFilesMeasureClean) {
    // A folder of its own: the build's rendered sounds are not the test's to write.
    const TempFolder folder;
    for (const std::string& clip :
         {GameSoundBank::EffectClipName(Effect::mergeBrick),
          GameSoundBank::EffectClipName(Effect::shootBrick),
          GameSoundBank::EffectClipName(Effect::BeforeMerge_Portal_Effect_Sound),
          GameSoundBank::EffectClipName(Effect::buildingComplete),
          std::string(GameSoundBank::kMainMusic)}) {
        const std::vector<float>& source = Samples(clip);
        std::string file = clip;
        // Clip names can contain slashes, which would point into subfolders; replacing them keeps
        // the files directly in the temporary folder.
        std::replace(file.begin(), file.end(), '/', '_');
        const std::string path = folder.File(file + ".wav");
        ASSERT_TRUE(WriteWav(path, source, kRate)) << path;

        WavData wav;
        ASSERT_TRUE(ReadWav(path, wav)) << path;
        EXPECT_EQ(wav.sampleRate, kRate);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bitsPerSample, 16);
        ASSERT_EQ(wav.samples.size(), source.size()) << path;
        Measure m = Measured(wav.samples);
        EXPECT_NEAR(m.seconds, static_cast<double>(source.size()) / kRate, 1e-9);
        // Below full scale on 16 bits: no sample sits at the rails.
        EXPECT_LT(m.peak, 32767.0f / 32768.0f) << path;
        EXPECT_GT(m.peak, 0.3f) << path;
        EXPECT_LT(std::abs(m.mean), 0.005) << path;
        // The tolerance leaves room for rounding to 16 bits, where one step is 1/32768, about
        // 0.00003.
        EXPECT_NEAR(m.rms, Measured(source).rms, 1e-3) << path;
    }
}

}  // namespace

// The build renders every sound into a file once; the game plays the files. Each file must hold
// exactly the samples the design makes (bit for bit), and the game must register every clip as
// its file without reading any of them until one is played.
TEST(RenderedSoundsTest, EveryFileHoldsExactlyTheSynthesizedSamples) {
    struct Expected {
        std::string clip;
        Buffer samples;
    };
    std::vector<Expected> expected;
    for (int i = 0; i < SettingStatusManager::kSoundEffectCount; ++i) {
        Effect effect = static_cast<Effect>(i);
        Buffer made = GameSoundBank::MakeEffect(effect);
        // MakeEffect returns the sound before its edges are faded, while the files hold the faded
        // one, so the fade is repeated here for the bits to match.
        if (effect != Effect::forestLoop) engine::synth::FadeEdges(made);
        expected.push_back({GameSoundBank::EffectClipName(effect), std::move(made)});
    }
    // Starts at 1 because step 0 is the mergeBrick clip, already added by the loop above; starting
    // at 0 would list it twice and break the count below.
    for (int step = 1; step < GameSoundBank::kMergeSteps; ++step) {
        Buffer made = GameSoundBank::MakeMergePop(step);
        engine::synth::FadeEdges(made);
        expected.push_back({GameSoundBank::MergeStepClipName(step), std::move(made)});
    }
    expected.push_back({GameSoundBank::kMainMusic, GameSoundBank::MakeMainMusic()});
    expected.push_back({GameSoundBank::kIntroMusic, GameSoundBank::MakeIntroMusic()});
    // Ties this list to the bank's designs: a design added there without an entry here changes the
    // count and fails.
    ASSERT_EQ(expected.size(), GameSoundBank::Designs().size());

    const std::string folder = engine::AudioLibrary::SoundFolder();
    for (const Expected& e : expected) {
        const std::string path = folder + "/" + e.clip + ".wav";
        engine::wav::Info info;
        std::optional<std::vector<float>> read = engine::wav::ReadSamples(path, &info);
        ASSERT_TRUE(read) << path << " was not rendered";
        EXPECT_TRUE(info.isFloat) << path;
        EXPECT_EQ(info.sampleRate, kRate) << path;
        EXPECT_EQ(info.channels, 1) << path;
        // Must stop the test on a mismatch, since memcmp below reads as many bytes as the expected
        // samples fill and would run past a shorter file's data.
        ASSERT_EQ(read->size(), e.samples.size()) << path;
        // Compares bytes, which is stricter than comparing floats: 0.0 and -0.0 are equal as
        // floats but differ here.
        EXPECT_EQ(std::memcmp(read->data(), e.samples.data(), e.samples.size() * sizeof(float)), 0)
            << path << " differs from its design";
    }
}

TEST(RenderedSoundsTest, RegisteringReadsNoFileAndAClipLoadsOnlyWhatItIsAskedFor) {
    // Starts from an empty library, because clips left by earlier tests may already have their
    // samples loaded.
    engine::AudioLibrary::Clear();
    GameSoundBank::RegisterAll();
    for (const std::string& name : engine::AudioLibrary::Names()) {
        EXPECT_FALSE(engine::AudioLibrary::Find(name)->SamplesLoaded()) << name;
    }
    engine::AudioClipPtr main = engine::AudioLibrary::Find(GameSoundBank::kMainMusic);
    // The length comes from the header alone: a silent device needs nothing more.
    EXPECT_GT(main->Length(), 10.0);
    EXPECT_FALSE(main->SamplesLoaded());
    EXPECT_FALSE(main->File().empty());
    // Asking for the samples is what loads them, so this has to come after the SamplesLoaded
    // check.
    EXPECT_EQ(main->Samples(), GameSoundBank::MakeMainMusic());
    engine::AudioLibrary::Clear();
}
