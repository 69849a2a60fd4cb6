// The sounds of buttons, popups and rewards: bright bells and mallets on the pentatonic scale,
// so a reward always sounds like a small celebration in the music's key.
#include <cmath>

#include "app/sound/GameSoundBank.h"
#include "app/sound/SoundDesign.h"

namespace synth = engine::synth;
using namespace sounddesign;

namespace {

using Effect = GameSoundBank::Effect;

// A soft, round button tap.
Buffer NormalClick() {
    Buffer out = Tick(Penta(7, 5), 0.06, 0.5f, 3);
    synth::Mix(out, synth::Tone(Penta(2, 5), 0.05, Mallet(0.25f)));
    Finish(out, 0.5f);
    return out;
}

// The phone buzzing on a table, twice.
Buffer Vibration() {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        Voice v;
        v.wave = Wave::Square;
        v.envelope = {0.01f, 0.0f, 1.0f, 0.02f};
        v.gain = 0.5f;
        v.vibratoHz = 30.0f;
        v.vibratoCents = 80.0f;
        Buffer buzz = synth::Tone(150.0f, 0.22, v);
        synth::LowPass(buzz, 900.0f);
        synth::Mix(out, buzz, 0.3 * i);
    }
    Finish(out, 0.5f);
    return out;
}

// A chat bubble arriving: two notes up. Leaving: the same two notes down, softer.
Buffer Message(bool in) {
    Buffer out;
    float first = in ? Penta(3, 5) : Penta(5, 5);
    float second = in ? Penta(5, 5) : Penta(3, 5);
    synth::Mix(out, synth::Tone(first, 0.18, Bell(0.45f)));
    synth::Mix(out, synth::Tone(second, 0.3, Bell(0.45f)), 0.08);
    Finish(out, in ? 0.6f : 0.45f);
    return out;
}

// A building site opening: three light hammer taps on wood.
Buffer Construction() {
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        Buffer knock = Thump(320.0f, 190.0f, 0.08, 0.55f);
        synth::Mix(knock, Ring(Penta(4, 5), {1.0f, 2.3f, 3.9f}, 0.09, 0.18f));
        synth::Mix(knock, Tick(3000.0f, 0.015, 0.15f, 81u + i));
        synth::Mix(out, knock, 0.16 * i, i == 2 ? 1.0f : 0.8f);
    }
    synth::LowPass(out, 6000.0f);
    Finish(out, 0.65f);
    return out;
}

// New skins unlocked: a sparkling arpeggio up two octaves over a soft chord.
Buffer UnlockSkinPopup() {
    Buffer out;
    for (int i = 0; i < 8; ++i)
        synth::Mix(out, synth::Tone(Penta(i * 1 + 3, 5), 0.45, Bell(0.32f)), 0.06 * i);
    synth::Mix(out, synth::Chord({Penta(0, 4), Penta(2, 4), Penta(3, 4)}, 0.9, WarmPad(0.3f)));
    synth::Echo(out, 0.12, 0.25f, 2);
    Finish(out, 0.75f);
    return out;
}

// A coin: a short high note and its fifth above ("ka-ching" made gentle).
Buffer GetGold() {
    Buffer out = synth::Tone(Penta(9, 5), 0.08, Bell(0.45f));
    synth::Mix(out, synth::Tone(Penta(12, 5), 0.35, Bell(0.5f)), 0.06);
    Finish(out, 0.6f);
    return out;
}

// A ruby: a glassy chime of inharmonic partials.
Buffer GetRuby() {
    Buffer out = Ring(Penta(8, 5), {1.0f, 2.01f, 3.0f, 4.2f}, 0.5, 0.5f);
    synth::Mix(out, Ring(Penta(10, 5), {1.0f, 2.0f, 3.0f}, 0.45, 0.4f), 0.07);
    synth::Echo(out, 0.1, 0.2f, 1);
    Finish(out, 0.65f);
    return out;
}

// A reward claimed: a bright major arpeggio ending on a chord.
Buffer GetReward01() {
    Buffer out;
    static constexpr int kNotes[] = {0, 2, 3, 5};
    for (int i = 0; i < 4; ++i)
        synth::Mix(out, synth::Tone(Penta(kNotes[i], 5), 0.35, Bell(0.42f)), 0.07 * i);
    synth::Mix(out, synth::Chord({Penta(5, 5), Penta(7, 5), Penta(8, 5)}, 0.7, Bell(0.45f)), 0.3);
    synth::Echo(out, 0.14, 0.22f, 2);
    Finish(out, 0.8f);
    return out;
}

// A smaller reward (gold from a building, a brick skin bought): a quick run up.
Buffer GetReward02() {
    Buffer out;
    static constexpr int kNotes[] = {3, 4, 5, 6};
    for (int i = 0; i < 4; ++i)
        synth::Mix(out, synth::Tone(Penta(kNotes[i], 5), 0.3, Mallet(0.45f)), 0.05 * i);
    synth::Mix(out, synth::Tone(Penta(8, 5), 0.45, Bell(0.35f)), 0.2);
    Finish(out, 0.75f);
    return out;
}

// A heap of coins: a cascade of coin notes, each a little higher.
Buffer ShowGoldReward() {
    Buffer out;
    Dice dice(91);
    for (int i = 0; i < 7; ++i) {
        double at = 0.07 * i + dice.Range(0.0f, 0.015f);
        synth::Mix(out, synth::Tone(Penta(8 + i % 4, 5), 0.25, Bell(0.35f)), at);
    }
    Finish(out, 0.7f);
    return out;
}

// Items handed out: a pop and a bell.
Buffer ShowItemReward() {
    Buffer out = Pop(Penta(3, 4), 0.2, 1.6f, 0.5f);
    synth::Mix(out, synth::Tone(Penta(8, 5), 0.4, Bell(0.4f)), 0.08);
    synth::Mix(out, synth::Tone(Penta(10, 5), 0.4, Bell(0.3f)), 0.16);
    Finish(out, 0.7f);
    return out;
}

// The result screen: a soft swell into a wide chord.
Buffer ShowResult() {
    Buffer out = Breath(0.5, 400.0f, 4000.0f, {0.35f, 0.0f, 1.0f, 0.15f}, 0.18f, 101);
    Voice pad = WarmPad(0.35f, 0.15f, 0.6f);
    synth::Mix(out, synth::Chord({Penta(0, 4), Penta(2, 4), Penta(3, 4), Penta(6, 4)}, 1.3, pad),
               0.3);
    synth::Mix(out, synth::Chord({Penta(5, 5), Penta(7, 5)}, 0.9, Bell(0.3f)), 0.45);
    Finish(out, 0.7f);
    return out;
}

// Numbers counting up: a rapid patter of tiny ticks climbing a little.
Buffer CountingNumbers() {
    Buffer out;
    for (int i = 0; i < 10; ++i)
        synth::Mix(out, Tick(Penta(5 + i / 3, 5), 0.035, 0.4f, 111u + i), 0.055 * i);
    Finish(out, 0.45f);
    return out;
}

// The game-over "well done": two plucked chords, G then C.
Buffer ThumbsUp() {
    Buffer out;
    Voice pluck = Mallet(0.45f);
    synth::Mix(out, synth::Chord({Penta(3, 4), Penta(6, 4), Penta(8, 4)}, 0.25, pluck));
    synth::Mix(out,
               synth::Chord({Penta(0, 4), Penta(2, 4), Penta(5, 4), Penta(7, 4)}, 0.6, Bell(0.45f)),
               0.18);
    synth::Echo(out, 0.13, 0.2f, 2);
    Finish(out, 0.75f);
    return out;
}

// A building finished: a small fanfare up the chord and a shimmering final chord.
Buffer BuildingComplete() {
    Buffer out;
    static constexpr int kNotes[] = {0, 2, 3, 5, 7};
    for (int i = 0; i < 5; ++i)
        synth::Mix(out, synth::Tone(Penta(kNotes[i], 4), 0.4, Mallet(0.4f)), 0.11 * i);
    synth::Mix(
        out, synth::Chord({Penta(5, 4), Penta(7, 4), Penta(8, 4), Penta(10, 4)}, 1.1, Bell(0.45f)),
        0.55);
    synth::Mix(out, synth::Chord({Penta(0, 3), Penta(3, 3)}, 1.2, WarmPad(0.3f, 0.1f, 0.5f)), 0.5);
    synth::Echo(out, 0.16, 0.25f, 2);
    Finish(out, 0.8f);
    return out;
}

}  // namespace

synth::Buffer GameSoundBank::MakeUiEffect(Effect effect) {
    switch (effect) {
        case Effect::normalClick:
            return NormalClick();
        case Effect::vibration:
            return Vibration();
        case Effect::messageIn:
            return Message(true);
        case Effect::messageOut:
            return Message(false);
        case Effect::construction:
            return Construction();
        case Effect::unlockSkinPopup:
            return UnlockSkinPopup();
        case Effect::get_gold:
            return GetGold();
        case Effect::get_ruby:
            return GetRuby();
        case Effect::get_reward_01:
            return GetReward01();
        case Effect::get_reward_02:
            return GetReward02();
        case Effect::show_gold_reward:
            return ShowGoldReward();
        case Effect::show_item_reward:
            return ShowItemReward();
        case Effect::showResult:
            return ShowResult();
        case Effect::countingNumbers:
            return CountingNumbers();
        case Effect::thumbsUp:
            return ThumbsUp();
        case Effect::buildingComplete:
            return BuildingComplete();
        default:
            return {};
    }
}
