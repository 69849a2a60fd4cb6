// The intro's and the tutorial's atmosphere: a soft opening swell, a sigh, and the forest.
#include <cmath>

#include "app/sound/GameSoundBank.h"
#include "app/sound/SoundDesign.h"

namespace synth = engine::synth;
using namespace sounddesign;

namespace {

using Effect = GameSoundBank::Effect;

// The intro opening: airy noise swelling into a soft, shimmering chord.
Buffer IntroNoise() {
    Buffer out = Breath(1.6, 300.0f, 6000.0f, {0.9f, 0.0f, 1.0f, 0.6f}, 0.25f, 131);
    Voice pad = WarmPad(0.3f, 0.6f, 0.7f);
    synth::Mix(out, synth::Chord({Penta(-5, 4), Penta(0, 4), Penta(2, 4), Penta(3, 4)}, 1.6, pad),
               0.2);
    for (int i = 0; i < 5; ++i)
        synth::Mix(out, synth::Tone(Penta(10 + i, 5), 0.5, Bell(0.12f)), 0.8 + 0.12 * i);
    Finish(out, 0.6f);
    return out;
}

// A character sighing: breath through a closing filter with a faint falling voice.
Buffer Sigh() {
    Buffer out = Breath(0.9, 1800.0f, 350.0f, {0.12f, 0.2f, 0.7f, 0.45f}, 0.6f, 141);
    synth::HighPass(out, 250.0f);
    Voice v;
    v.wave = Wave::Sine;
    v.envelope = {0.1f, 0.3f, 0.5f, 0.4f};
    v.gain = 0.12f;
    v.harmonics = {0.4f, 0.2f};
    synth::Mix(out, synth::Sweep(330.0f, 220.0f, 0.85, v), 0.03);
    Finish(out, 0.5f);
    return out;
}

// A forest: a slow breeze and a few birds, six seconds that loop without a seam.
Buffer ForestLoop() {
    const double length = 6.0;
    Buffer out = synth::Noise(length + 0.05, {0.0f, 0.0f, 1.0f, 0.0f}, 1.0f, 151);
    synth::LowPass(out, 700.0f);
    synth::LowPass(out, 900.0f);
    synth::HighPass(out, 120.0f);
    // The breeze rises and falls twice across the loop (a whole number of waves, so it loops).
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / synth::kRate;
        out[i] *= static_cast<float>(0.55 + 0.45 * std::sin(2.0 * 3.14159265 * t * 2.0 / length));
    }
    synth::Normalize(out, 0.35f);
    synth::MakeLoopable(out, 0.05);
    Dice dice(157);
    for (int bird = 0; bird < 5; ++bird) {
        double at = 0.3 + bird * 1.15 + dice.Range(0.0f, 0.3f);
        int chirps = 2 + bird % 3;
        float base = dice.Range(2600.0f, 3600.0f);
        for (int c = 0; c < chirps; ++c) {
            Voice v;
            v.wave = Wave::Sine;
            v.envelope = {0.005f, 0.03f, 0.4f, 0.03f};
            v.gain = 0.18f;
            Buffer chirp = synth::Sweep(base, base * 1.35f, 0.07, v);
            MixWrapped(out, chirp, at + 0.1 * c);
        }
    }
    synth::HighPass(out, 30.0f);
    synth::Normalize(out, 0.5f);
    return out;
}

}  // namespace

synth::Buffer GameSoundBank::MakeStoryEffect(Effect effect) {
    switch (effect) {
        case Effect::introNoise:
            return IntroNoise();
        case Effect::sigh:
            return Sigh();
        case Effect::forestLoop:
            return ForestLoop();
        default:
            return {};
    }
}
