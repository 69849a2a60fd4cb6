// The sounds of the board: shots, landings, merges and the three items. They are short and soft
// so a long chain of merges never tires the ear; the merge pop climbs the pentatonic scale.
#include <algorithm>
#include <cmath>

#include "app/sound/GameSoundBank.h"
#include "app/sound/SoundDesign.h"

namespace synth = engine::synth;
using namespace sounddesign;

namespace {

using Effect = GameSoundBank::Effect;

// The brick leaving the launcher: a quick upward "fwip" of filtered noise over a rising tone.
Buffer ShootBrick() {
    Buffer out = Breath(0.16, 900.0f, 5200.0f, {0.01f, 0.03f, 0.5f, 0.09f}, 0.35f, 11);
    Voice v;
    v.wave = Wave::Triangle;
    v.envelope = {0.004f, 0.06f, 0.3f, 0.06f};
    v.gain = 0.45f;
    synth::Mix(out, synth::Sweep(Penta(0, 4), Penta(4, 5), 0.13, v));
    Finish(out, 0.6f);
    return out;
}

// The brick settling into its cell: a small wooden knock.
Buffer MoveCompleteBrick() {
    Buffer out = Thump(240.0f, 150.0f, 0.09, 0.6f);
    synth::Mix(out, Ring(Penta(2, 5), {1.0f, 2.76f}, 0.07, 0.25f));
    synth::Mix(out, Tick(2600.0f, 0.02, 0.12f, 21));
    synth::LowPass(out, 5000.0f);
    Finish(out, 0.5f);
    return out;
}

// The whoosh of a brick flying by (skip, menus).
Buffer Whoosh() {
    Buffer out = Breath(0.42, 250.0f, 3800.0f, {0.16f, 0.05f, 0.6f, 0.2f}, 0.8f, 31);
    synth::HighPass(out, 180.0f);
    Finish(out, 0.6f);
    return out;
}

// The cat's paw knocking the waiting brick away: a springy "boing" on a soft thud.
Buffer CatHit() {
    Buffer out = Thump(180.0f, 90.0f, 0.12, 0.55f);
    Voice v;
    v.wave = Wave::Sine;
    v.envelope = {0.003f, 0.25f, 0.0f, 0.05f};
    v.gain = 0.4f;
    v.vibratoHz = 18.0f;
    v.vibratoCents = 60.0f;
    synth::Mix(out, synth::Sweep(Penta(3, 5), Penta(0, 5), 0.26, v), 0.01);
    Finish(out, 0.7f);
    return out;
}

// Three quick scratches of claws.
Buffer CatScratch() {
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        Buffer s = synth::Noise(0.085, {0.01f, 0.02f, 0.6f, 0.04f}, 0.7f, 41u + i);
        synth::HighPass(s, 1800.0f);
        synth::LowPassSweep(s, 7000.0f, 2500.0f);
        synth::Mix(out, s, 0.1 * i, 1.0f - 0.15f * i);
    }
    Finish(out, 0.55f);
    return out;
}

// The wand touching a brick: a bright rising sparkle.
Buffer MagicHit() {
    Voice v = Bell(0.4f);
    v.vibratoHz = 7.0f;
    v.vibratoCents = 15.0f;
    Buffer out = synth::Sweep(Penta(2, 5), Penta(2, 7), 0.22, v);
    for (int i = 0; i < 4; ++i)
        synth::Mix(out, synth::Tone(Penta(5 + 2 * i, 5), 0.25, Bell(0.25f)), 0.05 + 0.04 * i);
    synth::Echo(out, 0.09, 0.3f, 2);
    Finish(out, 0.7f);
    return out;
}

// The brick glowing up to its doubled value: a shimmering run up the scale.
Buffer MagicEffect() {
    Buffer out;
    static constexpr int kRun[] = {5, 7, 9, 10, 12, 14, 15};
    for (int i = 0; i < 7; ++i)
        synth::Mix(out, synth::Tone(Penta(kRun[i], 5), 0.4, Bell(0.3f)), 0.055 * i);
    Buffer air = Breath(0.8, 3000.0f, 9000.0f, {0.2f, 0.1f, 0.5f, 0.4f}, 0.08f, 51);
    synth::Mix(out, air);
    synth::Echo(out, 0.12, 0.28f, 3);
    Finish(out, 0.7f);
    return out;
}

// The hammer coming down: a deep, round thump with a short crack.
Buffer HammerHit() {
    Buffer out = Thump(150.0f, 52.0f, 0.3, 0.8f);
    Buffer crack = synth::Noise(0.06, {0.001f, 0.05f, 0.0f, 0.01f}, 0.5f, 61);
    synth::LowPass(crack, 2600.0f);
    synth::Mix(out, crack);
    Finish(out, 0.8f);
    return out;
}

// The brick crumbling: a handful of soft, falling pebbles.
Buffer HammerEffect() {
    Buffer out = Breath(0.45, 2200.0f, 500.0f, {0.005f, 0.1f, 0.4f, 0.3f}, 0.35f, 71);
    Dice dice(73);
    for (int i = 0; i < 9; ++i) {
        double at = 0.04 + 0.05 * i + dice.Range(0.0f, 0.02f);
        float hz = dice.Range(700.0f, 1600.0f);
        synth::Mix(out, Ring(hz, {1.0f, 1.7f}, 0.05, 0.25f - 0.02f * i), at);
    }
    Finish(out, 0.65f);
    return out;
}

// The 256 brick offered at the start: a light "go!" of three rising mallet notes.
Buffer EasyStart() {
    Buffer out;
    static constexpr int kNotes[] = {0, 2, 3, 5};
    for (int i = 0; i < 4; ++i)
        synth::Mix(out, synth::Tone(Penta(kNotes[i], 5), 0.3, Mallet(0.45f)), 0.08 * i);
    synth::Mix(out, synth::Chord({Penta(0, 5), Penta(2, 5), Penta(3, 5)}, 0.5, Bell(0.35f)), 0.32);
    synth::Echo(out, 0.15, 0.2f, 2);
    Finish(out, 0.75f);
    return out;
}

// "To be continued": a gentle falling line that stops short of home.
Buffer TobeContinued() {
    Buffer out;
    static constexpr int kNotes[] = {4, 3, 2, 1};
    for (int i = 0; i < 4; ++i)
        synth::Mix(out, synth::Tone(Penta(kNotes[i], 4), 0.45, Mallet(0.45f)), 0.22 * i);
    Voice pad = WarmPad(0.25f, 0.2f, 0.5f);
    synth::Mix(out, synth::Chord({Penta(-4, 4), Penta(1, 4), Penta(4, 4)}, 1.3, pad));
    Finish(out, 0.7f);
    return out;
}

// The gift bubble bursting: a quick rising bloop and a twinkle.
Buffer BubbleGift() {
    Buffer out = Glide(
        0.16, [](double t) { return 380.0 * std::pow(4.0, t / 0.16); }, {0.1f}, 0.5f);
    synth::Shape(out, {0.004f, 0.1f, 0.3f, 0.05f});
    synth::Mix(out, synth::Tone(Penta(10, 5), 0.35, Bell(0.3f)), 0.12);
    synth::Mix(out, synth::Tone(Penta(12, 5), 0.35, Bell(0.22f)), 0.19);
    Finish(out, 0.7f);
    return out;
}

}  // namespace

synth::Buffer GameSoundBank::MakeMergePop(int step) {
    step = std::clamp(step, 0, kMergeSteps - 1);
    float hz = Penta(step, 4);
    // A warm pop: the dropping sine, a mellow fifth above, and a bell's sparkle on top.
    Buffer out = Pop(hz, 0.28, 1.9f, 0.6f);
    Voice fifth = Mallet(0.18f);
    synth::Mix(out, synth::Tone(hz * 1.5f, 0.22, fifth), 0.015);
    synth::Mix(out, synth::Tone(hz * 2.0f, 0.3, Bell(0.16f)), 0.02);
    synth::Echo(out, 0.085, 0.18f, 1);
    Finish(out, 0.7f);
    return out;
}

synth::Buffer GameSoundBank::MakePuzzleEffect(Effect effect) {
    switch (effect) {
        case Effect::shootBrick:
            return ShootBrick();
        case Effect::moveCompleteBrick:
            return MoveCompleteBrick();
        case Effect::mergeBrick:
            return MakeMergePop(0);
        case Effect::whoosh:
            return Whoosh();
        case Effect::cat_hit:
            return CatHit();
        case Effect::cat_scratch:
            return CatScratch();
        case Effect::magic_hit:
            return MagicHit();
        case Effect::magic_effect:
            return MagicEffect();
        case Effect::hammer_hit:
            return HammerHit();
        case Effect::hammer_effect:
            return HammerEffect();
        case Effect::easyStart:
            return EasyStart();
        case Effect::tobeContinued:
            return TobeContinued();
        case Effect::bubbleGift:
            return BubbleGift();
        default:
            return {};
    }
}
