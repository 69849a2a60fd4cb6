// The twelve sounds that play while the selected effect skin runs just before a merge; each is
// named after its effect skin and lasts about as long as the effect (0.3 to 0.5 s).
#include <cmath>

#include "app/sound/GameSoundBank.h"
#include "app/sound/SoundDesign.h"

namespace synth = engine::synth;
using namespace sounddesign;

namespace {

using Effect = GameSoundBank::Effect;

// Crackling sparks: short downward zaps over a buzzing hum.
Buffer Electric() {
    Voice hum;
    hum.wave = Wave::Square;
    hum.duty = 0.3f;
    hum.envelope = {0.02f, 0.1f, 0.4f, 0.12f};
    hum.gain = 0.18f;
    Buffer out = synth::Tone(Penta(0, 3), 0.4, hum);
    synth::LowPass(out, 1400.0f);
    Dice dice(201);
    for (int i = 0; i < 6; ++i) {
        Voice zap;
        zap.wave = Wave::Saw;
        zap.envelope = {0.001f, 0.03f, 0.0f, 0.01f};
        zap.gain = 0.22f;
        Buffer z = synth::Sweep(dice.Range(2400.0f, 3600.0f), 500.0f, 0.04, zap);
        synth::LowPass(z, 5000.0f);
        synth::Mix(out, z, 0.02 + 0.06 * i + dice.Range(0.0f, 0.02f));
    }
    Finish(out, 0.6f);
    return out;
}

// A gust of sea breeze.
Buffer Wind() {
    Buffer out = Breath(0.45, 300.0f, 2600.0f, {0.18f, 0.05f, 0.7f, 0.2f}, 0.7f, 211);
    Voice whistle;
    whistle.wave = Wave::Sine;
    whistle.envelope = {0.15f, 0.0f, 1.0f, 0.2f};
    whistle.gain = 0.06f;
    whistle.vibratoHz = 3.0f;
    whistle.vibratoCents = 40.0f;
    synth::Mix(out, synth::Sweep(Penta(5, 5), Penta(8, 5), 0.45, whistle));
    Finish(out, 0.55f);
    return out;
}

// One clean, shiny cut: a swish and a ringing blade.
Buffer Cutting() {
    Buffer out = synth::Noise(0.12, {0.02f, 0.04f, 0.3f, 0.05f}, 0.5f, 221);
    synth::HighPass(out, 2500.0f);
    synth::LowPassSweep(out, 4000.0f, 11000.0f);
    synth::Mix(out, Ring(Penta(10, 6), {1.0f, 1.47f, 2.09f}, 0.35, 0.25f), 0.08);
    Finish(out, 0.55f);
    return out;
}

// Blink: a sweep up with a wobble, vanishing in a sparkle.
Buffer Teleport() {
    Voice v;
    v.wave = Wave::Sine;
    v.envelope = {0.01f, 0.1f, 0.6f, 0.12f};
    v.gain = 0.4f;
    v.harmonics = {0.2f};
    v.vibratoHz = 14.0f;
    v.vibratoCents = 70.0f;
    Buffer out = synth::Sweep(Penta(0, 4), Penta(0, 7), 0.3, v);
    synth::Mix(out, synth::Tone(Penta(12, 6), 0.2, Bell(0.25f)), 0.26);
    Finish(out, 0.6f);
    return out;
}

// A campfire: a warm rumble and crackling pops.
Buffer Fire() {
    Buffer out = Breath(0.45, 900.0f, 500.0f, {0.06f, 0.1f, 0.7f, 0.2f}, 0.4f, 231);
    Dice dice(233);
    for (int i = 0; i < 10; ++i) {
        Buffer pop =
            synth::Noise(0.012, {0.0005f, 0.008f, 0.0f, 0.002f}, dice.Range(0.3f, 0.6f), 235u + i);
        synth::LowPass(pop, dice.Range(2500.0f, 5000.0f));
        synth::Mix(out, pop, dice.Range(0.02f, 0.4f));
    }
    Finish(out, 0.6f);
    return out;
}

// A gentle glow from above: a soft major chord with a high shimmer.
Buffer Holy() {
    Voice choir = WarmPad(0.35f, 0.1f, 0.2f);
    choir.wave = Wave::Sine;
    choir.harmonics = {0.3f, 0.15f, 0.05f};
    Buffer out = synth::Chord({Penta(0, 5), Penta(2, 5), Penta(3, 5), Penta(5, 5)}, 0.5, choir);
    for (int i = 0; i < 3; ++i)
        synth::Mix(out, synth::Tone(Penta(10 + 2 * i, 5), 0.3, Bell(0.15f)), 0.1 + 0.08 * i);
    Finish(out, 0.6f);
    return out;
}

// Toxic bubbles: quick, wet bloops rising from the goo.
Buffer Poison() {
    Buffer out;
    Dice dice(241);
    for (int i = 0; i < 6; ++i) {
        double len = dice.Range(0.05f, 0.08f);
        double from = dice.Range(180.0f, 320.0f);
        Buffer b = Glide(
            len, [=](double t) { return from * std::pow(3.0, t / len); }, {0.1f}, 0.4f);
        synth::Shape(b, {0.004f, static_cast<float>(len), 0.2f, 0.02f});
        synth::Mix(out, b, 0.06 * i + dice.Range(0.0f, 0.02f));
    }
    synth::LowPass(out, 3000.0f);
    Finish(out, 0.6f);
    return out;
}

// Rubbing until it glows: a pulsing rasp that rises in pitch.
Buffer Friction() {
    Buffer out = synth::Noise(0.4, {0.05f, 0.05f, 0.8f, 0.1f}, 0.6f, 251);
    synth::HighPass(out, 800.0f);
    synth::LowPass(out, 3500.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / synth::kRate;
        out[i] *= static_cast<float>(0.55 + 0.45 * std::sin(2.0 * 3.14159265 * 14.0 * t));
    }
    Voice rasp;
    rasp.wave = Wave::Saw;
    rasp.envelope = {0.05f, 0.05f, 0.7f, 0.1f};
    rasp.gain = 0.12f;
    Buffer tone = synth::Sweep(Penta(0, 4), Penta(0, 5), 0.4, rasp);
    synth::LowPass(tone, 1800.0f);
    synth::Mix(out, tone);
    Finish(out, 0.55f);
    return out;
}

// A puff of smoke: a soft, dull breath.
Buffer Smoke() {
    Buffer out = Breath(0.45, 1800.0f, 250.0f, {0.05f, 0.15f, 0.5f, 0.22f}, 0.7f, 261);
    synth::Mix(out, Thump(120.0f, 70.0f, 0.15, 0.3f));
    Finish(out, 0.55f);
    return out;
}

// Shattering thin glass: a bright crack and tinkling shards.
Buffer ShieldBreak() {
    Buffer out = synth::Noise(0.08, {0.001f, 0.06f, 0.0f, 0.015f}, 0.6f, 271);
    synth::HighPass(out, 3000.0f);
    synth::Mix(out, Ring(2100.0f, {1.0f, 1.59f, 2.43f, 3.14f}, 0.3, 0.3f));
    Dice dice(277);
    for (int i = 0; i < 7; ++i) {
        float hz = dice.Range(3000.0f, 6500.0f);
        synth::Mix(out, Ring(hz, {1.0f, 1.7f}, 0.08, 0.15f),
                   0.06 + 0.05 * i + dice.Range(0.0f, 0.02f));
    }
    Finish(out, 0.55f);
    return out;
}

// Faster than sound: a diving sweep into a soft boom.
Buffer Sonic() {
    Voice v;
    v.wave = Wave::Triangle;
    v.envelope = {0.01f, 0.1f, 0.5f, 0.05f};
    v.gain = 0.35f;
    Buffer out = synth::Sweep(2400.0f, 260.0f, 0.22, v);
    synth::Mix(out, Breath(0.22, 6000.0f, 800.0f, {0.01f, 0.05f, 0.5f, 0.1f}, 0.25f, 281));
    synth::Mix(out, Thump(110.0f, 45.0f, 0.22, 0.6f), 0.18);
    Finish(out, 0.65f);
    return out;
}

// A doorway to another world: two voices swirling around each other with an echo.
Buffer Portal() {
    Buffer out = Glide(
        0.5,
        [](double t) { return 520.0 * std::pow(2.0, 0.6 * std::sin(2.0 * 3.14159265 * 3.0 * t)); },
        {0.2f}, 0.25f);
    Buffer other = Glide(
        0.5,
        [](double t) { return 780.0 * std::pow(2.0, -0.6 * std::sin(2.0 * 3.14159265 * 3.0 * t)); },
        {0.2f}, 0.2f);
    synth::Mix(out, other);
    synth::Shape(out, {0.08f, 0.1f, 0.7f, 0.2f});
    synth::Echo(out, 0.07, 0.35f, 3);
    Finish(out, 0.6f);
    return out;
}

}  // namespace

synth::Buffer GameSoundBank::MakeBeforeMergeEffect(Effect effect) {
    switch (effect) {
        case Effect::BeforeMerge_Electric_Effect_Sound:
            return Electric();
        case Effect::BeforeMerge_Wind_Effect_Sound:
            return Wind();
        case Effect::BeforeMerge_Cutting_Effect_Sound:
            return Cutting();
        case Effect::BeforeMerge_Teleport_Effect_Sound:
            return Teleport();
        case Effect::BeforeMerge_Fire_Effect_Sound:
            return Fire();
        case Effect::BeforeMerge_Holy_Effect_Sound:
            return Holy();
        case Effect::BeforeMerge_Poison_Effect_Sound:
            return Poison();
        case Effect::BeforeMerge_Friction_Effect_Sound:
            return Friction();
        case Effect::BeforeMerge_Smoke_Effect_Sound:
            return Smoke();
        case Effect::BeforeMerge_ShieldBreak_Effect_Sound:
            return ShieldBreak();
        case Effect::BeforeMerge_Sonic_Effect_Sound:
            return Sonic();
        case Effect::BeforeMerge_Portal_Effect_Sound:
            return Portal();
        default:
            return {};
    }
}
