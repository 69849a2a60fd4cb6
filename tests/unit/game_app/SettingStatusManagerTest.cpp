/*
 * Exercises the manager that plays the game's effects and music and passes vibrations to the
 * motor. Each test gets a manager from MakeManager() and reads the outcome from the recorded
 * device log, the preference store, the captured log or the pulses. A switch that should count at
 * start-up is stored before the manager is made; the manager's setters change the same stored
 * values later. The music source is reached through a static reference, which a test that makes
 * several managers has to reset between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/SettingStatusManager.h"
#include "app/SoundEffectManager.h"
#include "app/sound/GameSoundBank.h"
#include "core/CSingletonMono.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"

namespace {

// Adds counting helpers to the app fixture: one looks at the manager's sound objects, the other at
// the clips the device is playing.
class SettingStatusManagerTest : public AppTest {
  protected:
    // Live sound objects named like an effect.
    static int ObjectsNamed(const SettingStatusManager& manager, std::string_view name) {
        int count = 0;
        for (const auto& ref : manager.loadedSoundEffectList)
            if (ref && ref->GetName() == name) ++count;
        return count;
    }
    static std::string Clip(Effect effect) { return GameSoundBank::EffectClipName(effect); }
    // Effects sounding now (the music aside).
    int EffectsPlaying() const {
        int count = 0;
        for (const std::string& clip : device.PlayingClips())
            if (clip.rfind("sfx/", 0) == 0) ++count;
        return count;
    }
};

TEST_F(SettingStatusManagerTest, StartUpMakesOneLiveSoundObjectPerEffectNamedLikeIt) {
    SettingStatusManager& manager = MakeManager();
    // Stops the test here on a wrong size, because the loop below indexes all 44 entries.
    ASSERT_EQ(manager.loadedSoundEffectList.size(), 44u);
    // The list follows the order of Effect: entry i carries the name and the clip of effect i.
    // Adding an effect changes the 44 used throughout these tests.
    for (int i = 0; i < 44; ++i) {
        engine::GameObject* object =
            manager.loadedSoundEffectList[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetName(), SettingStatusManager::SoundEffectName(static_cast<Effect>(i)));
        // As children of the manager, the sound objects move with it and outlive a scene load too.
        EXPECT_EQ(object->GetTransform().Parent(), &manager.GetTransform());
        engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->GetClip(), nullptr);
        EXPECT_EQ(source->GetClip()->Name(), Clip(static_cast<Effect>(i)));
    }
    // The manager outlives scene loads.
    EXPECT_EQ(manager.GetGameObject().GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(SettingStatusManagerTest, OverlappingPlaysUseSeparateObjectsAndFreeOnesAreReused) {
    SettingStatusManager& manager = MakeManager();
    // Drops what start-up logged, so only the plays below are seen.
    device.ClearLog();

    manager.PlaySoundEffect(Effect::mergeBrick, 1.0f);
    // The first object is still sounding, so this play makes a second one and appends it as the
    // 45th entry.
    manager.PlaySoundEffect(Effect::mergeBrick, 1.0f);
    EXPECT_EQ(ObjectsNamed(manager, "mergeBrick"), 2);
    EXPECT_EQ(manager.loadedSoundEffectList.size(), 45u);
    EXPECT_EQ(EffectsPlaying(), 2);

    Seconds(2.0f);  // both have ended
    EXPECT_EQ(EffectsPlaying(), 0);
    manager.PlaySoundEffect(Effect::mergeBrick, 1.0f);
    EXPECT_EQ(manager.loadedSoundEffectList.size(), 45u);
    // The first object of the list is the one playing again.
    engine::GameObject* first = manager.loadedSoundEffectList[3].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetComponent<engine::AudioSource>()->IsPlaying());
    // The extra object stays idle: the search runs from the front and takes the first free one.
    EXPECT_FALSE(
        manager.loadedSoundEffectList[44]->GetComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(SettingStatusManagerTest, WithTheSoundSwitchOffNoEffectPlaysAndNoObjectIsMade) {
    store.SetInt("SoundStatus", 0);
    SettingStatusManager& manager = MakeManager();
    device.ClearLog();
    // The repeated mergeBrick would need a second object if the switch were ignored, so the
    // unchanged 44 below shows that nothing is made either.
    for (Effect e : {Effect::mergeBrick, Effect::mergeBrick, Effect::normalClick})
        manager.PlaySoundEffect(e, 1.0f);
    manager.PlaySoundEffect("BeforeMerge_Fire_Effect_Sound");
    EXPECT_TRUE(device.Log().empty());
    EXPECT_EQ(manager.loadedSoundEffectList.size(), 44u);

    // Only the stored value 1 is on.
    store.SetInt("SoundStatus", 2);
    manager.PlaySoundEffect(Effect::normalClick, 1.0f);
    EXPECT_TRUE(device.Log().empty());

    // The setter stores 1 and takes effect at once, with no frame in between.
    manager.SetSoundTurnOn();
    EXPECT_EQ(store.GetInt("SoundStatus"), 1);
    manager.PlaySoundEffect(Effect::normalClick, 1.0f);
    EXPECT_EQ(Played(), std::vector<std::string>{Clip(Effect::normalClick)});
    manager.SetSoundTurnOff();
    EXPECT_EQ(store.GetInt("SoundStatus"), 0);
    EXPECT_FALSE(manager.GetSoundSettingStatus());
}

TEST_F(SettingStatusManagerTest, BeforeMergeSoundsPlayByTheEffectSkinsName) {
    SettingStatusManager& manager = MakeManager();
    device.ClearLog();
    // The name is put together from the effect skin's name and "_Sound", so a skin's name has to
    // match an entry of Effect. An unknown name plays nothing and leaves a line in the log.
    manager.PlaySoundEffect(std::string("BeforeMerge_Fire_Effect") + "_Sound");
    manager.PlaySoundEffect("BeforeMerge_Nothing_Effect_Sound");
    EXPECT_EQ(Played(), std::vector<std::string>{Clip(Effect::BeforeMerge_Fire_Effect_Sound)});
    EXPECT_TRUE(Logged("no sound effect named \"BeforeMerge_Nothing_Effect_Sound\""));
}

TEST_F(SettingStatusManagerTest, AChainOfMergesClimbsAndAPauseStartsAtTheBottom) {
    SettingStatusManager& manager = MakeManager();
    device.ClearLog();
    // Plays 0.4 s apart belong to one chain and climb through steps 0, 1 and 2. The next play
    // comes 2.4 s after the third and starts at step 0 again.
    for (int i = 0; i < 3; ++i) {
        manager.PlaySoundEffect(Effect::mergeBrick, 1.0f);
        Seconds(0.4f);
    }
    Seconds(2.0f);
    manager.PlaySoundEffect(Effect::mergeBrick, 1.0f);
    EXPECT_EQ(Played(),
              (std::vector<std::string>{
                  GameSoundBank::MergeStepClipName(0), GameSoundBank::MergeStepClipName(1),
                  GameSoundBank::MergeStepClipName(2), GameSoundBank::MergeStepClipName(0)}));
    // A long chain stays on the top step.
    for (int i = 0; i < 12; ++i)
        manager.PlaySoundEffect(Effect::mergeBrick, 1.0f);
    // Twelve more plays would raise the step to 12; it is held at the last index, so the lookup of
    // the clip stays in range.
    EXPECT_EQ(manager.MergeChainStep(), GameSoundBank::kMergeSteps - 1);
}

TEST_F(SettingStatusManagerTest, VibrationCodesReachTheMotorOnlyWhileTheSwitchIsOn) {
    SettingStatusManager& manager = MakeManager();
    struct Case {
        int code;
        std::vector<Pulse> pulses;
    };
    // Codes 3, 7 and 10 each give one pulse; 0, 5 and the negative -3 give none and are ignored
    // without an error.
    for (const Case& c : {Case{3, {Pulse::lightImpact}}, Case{7, {Pulse::selection}},
                          Case{10, {Pulse::vibrate}}, Case{0, {}}, Case{5, {}}, Case{-3, {}}}) {
        pulses.clear();
        manager.VibrateExecution(c.code);
        EXPECT_EQ(pulses, c.pulses) << c.code;
    }
    pulses.clear();
    manager.SetVibrationTrunOff();
    EXPECT_EQ(store.GetInt("VibrationStatus"), 0);
    // Both codes gave a pulse above, so the empty list can only come from the switch.
    manager.VibrateExecution(3);
    manager.VibrateExecution(7);
    EXPECT_TRUE(pulses.empty());
    manager.SetVibrationTrunOn();
    manager.VibrateExecution(7);
    EXPECT_EQ(pulses, std::vector<Pulse>{Pulse::selection});
}

TEST_F(SettingStatusManagerTest, WithoutAMotorAVibrationIsLogged) {
    // An empty motor is allowed: the pulse then goes to the log in place of a device.
    HapticFeedback::SetMotor({});
    SettingStatusManager& manager = MakeManager();
    manager.VibrateExecution(3);
    EXPECT_TRUE(Logged("haptics: light impact"));
}

TEST_F(SettingStatusManagerTest, StartUpFollowsTheStoredMusicSwitch) {
    struct Case {
        int stored;
        bool playing;
        bool shownOn;
    };
    for (const Case& c : {Case{1, true, true}, Case{0, false, false}, Case{2, false, false}}) {
        // The reference is static and lasts from round to round. Emptied here, it can only be
        // filled by the manager made below.
        SettingStatusManager::MusicManager.Reset();
        // Has to be stored before MakeManager(), since the switch is read at start-up.
        store.SetInt("MusicStatus", c.stored);
        device.ClearLog();
        SettingStatusManager& manager = MakeManager();
        Frames(1);
        engine::AudioSource* music = SettingStatusManager::MusicManager.Get();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music, manager.GetComponent<engine::AudioSource>());
        EXPECT_EQ(music->IsPlaying(), c.playing) << c.stored;
        // Asking for the main music outright does not get round the switch: with 0 or 2 stored it
        // stays silent.
        manager.PlayMainMusic();
        EXPECT_EQ(music->IsPlaying(), c.playing) << c.stored;
        EXPECT_EQ(manager.GetMusicSettingStatus(), c.shownOn) << c.stored;
        // Any value other than 0 and 1 counts as off and is also logged.
        if (c.stored == 2) {
            EXPECT_TRUE(Logged("neither on (1) nor off (0)"));
        }
        if (c.playing) {
            EXPECT_EQ(music->GetClip()->Name(), GameSoundBank::kMainMusic);
            EXPECT_FLOAT_EQ(music->Volume(), SettingStatusManager::kMusicVolume);
        }
        // The extra frame lets the destruction finish before the next round makes its own manager.
        manager.GetGameObject().Destroy();
        Frames(1);
    }
}

TEST_F(SettingStatusManagerTest, TheMusicSwitchStartsAndStopsTheMusic) {
    store.SetInt("MusicStatus", 0);
    SettingStatusManager& manager = MakeManager();
    engine::AudioSource* music = SettingStatusManager::MusicManager.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->IsPlaying());

    manager.SetMusicTurnOn();
    EXPECT_EQ(store.GetInt("MusicStatus"), 1);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());

    manager.SetMusicTurnOff();
    EXPECT_EQ(store.GetInt("MusicStatus"), 0);
    EXPECT_FALSE(music->IsPlaying());

    // The intro plays whatever the switch says.
    manager.PlayIntroMusic();
    // The switch was stored as 0 just above, yet the intro starts and replaces the main clip on
    // the same source.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->GetClip()->Name(), GameSoundBank::kIntroMusic);
}

TEST_F(SettingStatusManagerTest, AFadeOutEndsSilentAndLeavesTheSourceStoppedAtItsVolume) {
    SettingStatusManager& manager = MakeManager();
    manager.PlayMainMusic();
    engine::AudioSource* music = SettingStatusManager::MusicManager.Get();
    ASSERT_TRUE(music->IsPlaying());
    // The fade starts from the source's current volume; the 0.1 expected halfway rests on this
    // 0.2.
    ASSERT_FLOAT_EQ(music->Volume(), 0.2f);

    manager.FadeoutMusic(0.5f);
    // Half of the 0.5 s fade leaves half of the volume.
    Seconds(0.25f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->Volume(), 0.1f, 0.01f);
    Seconds(0.3f);
    EXPECT_FALSE(music->IsPlaying());
    // After 0.55 s the fade is over. The volume goes back to 0.2 once the source has stopped; left
    // at zero, the next music would start unheard.
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
}

TEST_F(SettingStatusManagerTest, AFadeInRisesToFullVolume) {
    SettingStatusManager& manager = MakeManager();
    engine::AudioSource* music = SettingStatusManager::MusicManager.Get();
    // FadeIn only makes the coroutine and StartCoroutine runs it. Its first step happens at once,
    // so the music already plays, nearly silent, before any frame.
    manager.StartCoroutine(manager.FadeIn(SettingStatusManager::MusicManager, 0.2f));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_LT(music->Volume(), 0.05f);
    // 0.2 per FadeTime: full volume after five times the fade time.
    Seconds(0.5f);
    // With a fade time of 0.2 the volume rises by 0.2 every 0.2 s, which is 1 per second: 0.5
    // after half a second, and held at 1 after 1.1 s.
    EXPECT_NEAR(music->Volume(), 0.5f, 0.03f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SettingStatusManagerTest, ResetRebuildsTheListFromTheTemplates) {
    SettingStatusManager& manager = MakeManager();
    manager.PlaySoundEffect(Effect::whoosh, 1.0f);
    // The overlapping play adds a 45th object, which gives the reset something to remove.
    manager.PlaySoundEffect(Effect::whoosh, 1.0f);
    ASSERT_EQ(manager.loadedSoundEffectList.size(), 45u);
    manager.ResetSoundEffectList();
    EXPECT_EQ(manager.loadedSoundEffectList.size(), 44u);
    EXPECT_EQ(ObjectsNamed(manager, "whoosh"), 1);
}

TEST_F(SettingStatusManagerTest, ButtonClicksGoThroughTheManager) {
    SettingStatusManager& manager = MakeManager();
    device.ClearLog();
    engine::GameObject& button = scene->CreateObject("PlayButton");
    // The button's component is given no reference to the manager; it finds it through the
    // singleton, which the check on newInstance() below confirms.
    SoundEffectManager& clicks = button.AddComponent<SoundEffectManager>();
    clicks.PlayNormalSoundEffect();
    clicks.PlayGetGoldOnBuildingEffect();
    EXPECT_EQ(Played(),
              (std::vector<std::string>{Clip(Effect::normalClick), Clip(Effect::get_reward_02)}));
    EXPECT_EQ(CSingletonMono<SettingStatusManager>::newInstance(), &manager);
    // No frame runs before the next call, so the component can still be called, but a destroyed
    // button makes no sound and the count stays at 2.
    button.Destroy();
    clicks.PlayNormalSoundEffect();
    EXPECT_EQ(Played().size(), 2u);
}

}  // namespace
