#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The one sound manager: sound effects, the two music tracks and haptic feedback, each behind a
// switch the player sets in the settings and that lives in the preference store (int, default 1;
// 1 on, 0 off; anything else counts as off and is logged at start-up):
//   "SoundStatus"      sound effects
//   "MusicStatus"      music
//   "VibrationStatus"  vibration
// Every other part of the game asks it for a sound by e_NoramlSoundEffect and for a vibration by
// a code (3 light impact, 7 selection, 10 plain vibration). It lives on a root object kept across
// scene loads; reach it through CSingletonMono<SettingStatusManager>::newInstance().
//
// Each effect plays on a live sound object named exactly like its member and carrying an audio
// source with its clip; overlapping plays of one effect use separate objects, so the list of
// live objects only grows. The clips are synthesized once per run (GameSoundBank).
class SettingStatusManager : public engine::Behaviour {
  public:
    enum class e_NoramlSoundEffect : int {
        normalClick = 0,
        shootBrick = 1,
        moveCompleteBrick = 2,
        mergeBrick = 3,
        introNoise = 4,
        sigh = 5,
        vibration = 6,
        messageIn = 7,
        messageOut = 8,
        forestLoop = 9,
        whoosh = 10,
        construction = 11,
        unlockSkinPopup = 12,
        cat_hit = 13,
        cat_scratch = 14,
        magic_hit = 15,
        magic_effect = 16,
        hammer_hit = 17,
        hammer_effect = 18,
        get_gold = 19,
        get_ruby = 20,
        get_reward_01 = 21,
        get_reward_02 = 22,
        show_gold_reward = 23,
        show_item_reward = 24,
        showResult = 25,
        countingNumbers = 26,
        thumbsUp = 27,
        easyStart = 28,
        tobeContinued = 29,
        buildingComplete = 30,
        bubbleGift = 31,
        BeforeMerge_Electric_Effect_Sound = 32,
        BeforeMerge_Wind_Effect_Sound = 33,
        BeforeMerge_Cutting_Effect_Sound = 34,
        BeforeMerge_Teleport_Effect_Sound = 35,
        BeforeMerge_Fire_Effect_Sound = 36,
        BeforeMerge_Holy_Effect_Sound = 37,
        BeforeMerge_Poison_Effect_Sound = 38,
        BeforeMerge_Friction_Effect_Sound = 39,
        BeforeMerge_Smoke_Effect_Sound = 40,
        BeforeMerge_ShieldBreak_Effect_Sound = 41,
        BeforeMerge_Sonic_Effect_Sound = 42,
        BeforeMerge_Portal_Effect_Sound = 43,
    };
    static constexpr int kSoundEffectCount = 44;

    // Declared for the brick's own sounds; nothing plays them.
    enum class e_BrickEffectSound : int {
        normalClick = 0,
        yesClick = 1,
        noClick = 2,
        shootBrick = 3,
        moveCompleteBrick = 4,
        mergeBrick = 5,
    };

    // The volume both music tracks play at.
    static constexpr float kMusicVolume = 0.2f;
    // Merges sounding within this many seconds of the previous one climb one step of the
    // pentatonic scale (a chain of merges rises in pitch); a pause starts again at the bottom.
    static constexpr double kMergeChainWindow = 1.2;

    // Template (prefab) name of each effect's sound object, indexed by effect value; filled with
    // the game's synthesized templates when left empty.
    std::vector<std::string> soundEffectArray;
    // The live sound objects, in creation order (owned by the manager's object as children).
    std::vector<engine::Ref<engine::GameObject>> loadedSoundEffectList;
    // Index 0 the intro music, index 1 the main music; filled with the synthesized tracks when
    // left empty (the intro's when it first plays).
    std::vector<engine::AudioClipPtr> musicAudioClipArray;
    // Declared for the brick's own sounds; nothing reads it.
    std::vector<engine::AudioClipPtr> mergeEffectSoundArray;
    // The music source: the manager's own audio source.
    static inline engine::Ref<engine::AudioSource> MusicManager;
    static inline engine::Ref<engine::AudioSource> m_Audio;
    // Switch values as last read.
    int i_soundOnOffValue = 1;
    int i_musicOnOffValue = 1;
    int i_vibrationOnOffValue = 1;

    // Start-up: kept across scene loads (when it is a root object), the clips made, one live
    // sound object per template, the music source found, and the music switch applied.
    void Awake() override;
    // Applies the music switch when the music source was not yet live at Awake.
    void Start() override;

    // Plays one effect when the sound switch is on; the volume is accepted and the effect plays
    // at its own source's volume.
    void PlaySoundEffect(e_NoramlSoundEffect soundEffect, float volume = 1.0f);
    // The same by member name ("BeforeMerge_Fire_Effect_Sound"); an unknown name is logged.
    void PlaySoundEffect(std::string_view soundEffectName, float volume = 1.0f);
    // 3 a light impact, 7 a selection, 10 a plain vibration, when the vibration switch is on;
    // any other code does nothing.
    void VibrateExecution(int time);

    // Intro music (clip 0) at kMusicVolume, whatever the music switch says.
    void PlayIntroMusic();
    // Main music (clip 1) at kMusicVolume, only while the music switch is on.
    void PlayMainMusic();
    // Fades the music source out over f_delay seconds, then stops it at its former volume.
    void FadeoutMusic(float f_delay);
    // Volume 0 and play; then up by 0.2 × frame time / FadeTime each frame until it reaches 1.
    engine::Routine FadeIn(engine::Ref<engine::AudioSource> audioSource, float FadeTime);
    // Down by v × frame time / FadeTime each frame from the volume v it had; then stopped and
    // set back to v. Frame time is unscaled, so a fade ends even while game time is stopped.
    engine::Routine FadeOut(engine::Ref<engine::AudioSource> audioSource, float FadeTime);
    // Gives the music source the main track (looping, kMusicVolume) when it has no clip.
    void InitBGM();
    // Empties the list of live sound objects and makes one per template again.
    void ResetSoundEffectList();

    // ---- Switches (read from the store at every use) ----
    bool GetSoundSettingStatus();
    void SetSoundTurnOn();
    void SetSoundTurnOff();
    bool GetMusicSettingStatus();
    // Store 1 and play the music source / store 0 and stop it.
    void SetMusicTurnOn();
    void SetMusicTurnOff();
    bool GetVibrationSettingStatus();
    void SetVibrationTrunOn();
    void SetVibrationTrunOff();

    // The member name of an effect ("mergeBrick"); empty for a value outside the enumeration.
    static std::string_view SoundEffectName(e_NoramlSoundEffect soundEffect);
    // The pentatonic step the next merge sound will take (tests and the log).
    int MergeChainStep() const { return m_mergeStep; }

  private:
    engine::GameObject* CreateSoundObject(int index);
    engine::AudioSource* FreeSoundSource(int index, std::string_view name);
    void PlayMergeBrick(engine::AudioSource& source);
    void ApplyMusicSwitch();

    bool m_musicSwitchPending = false;

    int m_mergeStep = -1;
    double m_lastMergeTime = -1000.0;
};

template <>
struct EnumNames<SettingStatusManager::e_NoramlSoundEffect> {
    using T = SettingStatusManager::e_NoramlSoundEffect;
    static constexpr std::array<EnumMember<T>, 44> kMembers{{
        {"normalClick", T::normalClick},
        {"shootBrick", T::shootBrick},
        {"moveCompleteBrick", T::moveCompleteBrick},
        {"mergeBrick", T::mergeBrick},
        {"introNoise", T::introNoise},
        {"sigh", T::sigh},
        {"vibration", T::vibration},
        {"messageIn", T::messageIn},
        {"messageOut", T::messageOut},
        {"forestLoop", T::forestLoop},
        {"whoosh", T::whoosh},
        {"construction", T::construction},
        {"unlockSkinPopup", T::unlockSkinPopup},
        {"cat_hit", T::cat_hit},
        {"cat_scratch", T::cat_scratch},
        {"magic_hit", T::magic_hit},
        {"magic_effect", T::magic_effect},
        {"hammer_hit", T::hammer_hit},
        {"hammer_effect", T::hammer_effect},
        {"get_gold", T::get_gold},
        {"get_ruby", T::get_ruby},
        {"get_reward_01", T::get_reward_01},
        {"get_reward_02", T::get_reward_02},
        {"show_gold_reward", T::show_gold_reward},
        {"show_item_reward", T::show_item_reward},
        {"showResult", T::showResult},
        {"countingNumbers", T::countingNumbers},
        {"thumbsUp", T::thumbsUp},
        {"easyStart", T::easyStart},
        {"tobeContinued", T::tobeContinued},
        {"buildingComplete", T::buildingComplete},
        {"bubbleGift", T::bubbleGift},
        {"BeforeMerge_Electric_Effect_Sound", T::BeforeMerge_Electric_Effect_Sound},
        {"BeforeMerge_Wind_Effect_Sound", T::BeforeMerge_Wind_Effect_Sound},
        {"BeforeMerge_Cutting_Effect_Sound", T::BeforeMerge_Cutting_Effect_Sound},
        {"BeforeMerge_Teleport_Effect_Sound", T::BeforeMerge_Teleport_Effect_Sound},
        {"BeforeMerge_Fire_Effect_Sound", T::BeforeMerge_Fire_Effect_Sound},
        {"BeforeMerge_Holy_Effect_Sound", T::BeforeMerge_Holy_Effect_Sound},
        {"BeforeMerge_Poison_Effect_Sound", T::BeforeMerge_Poison_Effect_Sound},
        {"BeforeMerge_Friction_Effect_Sound", T::BeforeMerge_Friction_Effect_Sound},
        {"BeforeMerge_Smoke_Effect_Sound", T::BeforeMerge_Smoke_Effect_Sound},
        {"BeforeMerge_ShieldBreak_Effect_Sound", T::BeforeMerge_ShieldBreak_Effect_Sound},
        {"BeforeMerge_Sonic_Effect_Sound", T::BeforeMerge_Sonic_Effect_Sound},
        {"BeforeMerge_Portal_Effect_Sound", T::BeforeMerge_Portal_Effect_Sound},
    }};
};
