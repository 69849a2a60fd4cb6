/*
 * Plays effects, music and vibration behind three stored switches. The getters read the preference
 * store again on each call, so the int fields are only the last values seen. Awake has to run
 * before anything plays: it registers the sounds, builds one object per effect and prepares the
 * music source. Effects then go from the switch check through a name lookup to a free source,
 * which is created if all are busy. Both music tracks share one static source, which the fades and
 * the music switch also act on.
 */
#include "app/SettingStatusManager.h"

#include <algorithm>

#include "app/HapticFeedback.h"
#include "app/sound/GameSoundBank.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/ExtentionMethod.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Prefabs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace {

using Effect = SettingStatusManager::e_NoramlSoundEffect;

// A key that was never stored reads as 1, so a new player starts with everything switched on.
int ReadSwitch(const char* key) {
    return CPrefs::Store().GetInt(key, 1);
}

}  // namespace

// ---- Start-up ----

void SettingStatusManager::Awake() {
    if (GetTransform().Parent() == nullptr) GetGameObject().DontDestroyOnLoad();
    // Has to come first: the template names and the main track used below are looked up among what
    // is registered here.
    GameSoundBank::RegisterAll();
    if (soundEffectArray.empty()) {
        // Pushed in enum order, because CreateSoundObject uses the effect's value as the index
        // into this array.
        for (int i = 0; i < kSoundEffectCount; ++i)
            soundEffectArray.push_back(GameSoundBank::EffectTemplateName(static_cast<Effect>(i)));
    }
    if (musicAudioClipArray.empty()) {
        // The intro track is made when the intro first asks for it.
        musicAudioClipArray = {nullptr, engine::AudioLibrary::Find(GameSoundBank::kMainMusic)};
    }
    ResetSoundEffectList();

    if (!MusicManager) {
        engine::AudioSource* own = GetComponent<engine::AudioSource>();
        if (!own) own = &GetGameObject().AddComponent<engine::AudioSource>();
        MusicManager = engine::Ref<engine::AudioSource>(own);
    }
    m_Audio = MusicManager;
    // Gives the source its clip before the switch is applied, so that Play has something to play.
    InitBGM();

    // A source added while its scene is still being built wakes after the tree is complete;
    // the switch is then applied when the manager starts.
    engine::AudioSource* music = MusicManager.Get();
    // An inactive source cannot play yet, so Start applies the switch instead; exactly one of the
    // two does it.
    m_musicSwitchPending = music && !music->IsActiveAndEnabled();
    if (!m_musicSwitchPending) ApplyMusicSwitch();
}

void SettingStatusManager::Start() {
    if (m_musicSwitchPending) ApplyMusicSwitch();
    m_musicSwitchPending = false;
}

// Acts on the stored value: 0 stops, 1 plays, and anything else is logged and leaves the source as
// it is.
void SettingStatusManager::ApplyMusicSwitch() {
    i_musicOnOffValue = ReadSwitch(CDefine::MUSICONOFF_KEY);
    engine::AudioSource* music = MusicManager.Get();
    if (i_musicOnOffValue == 0) {
        if (music) music->Stop();
    } else if (i_musicOnOffValue == 1) {
        if (music) music->Play();
    } else {
        engine::log::Error("sound: stored music switch {} is neither on (1) nor off (0)",
                           i_musicOnOffValue);
    }
}

void SettingStatusManager::ResetSoundEffectList() {
    loadedSoundEffectList.clear();
    for (int i = 0; i < static_cast<int>(soundEffectArray.size()); ++i) {
        // A template that cannot be made is skipped, so positions in this list need not match
        // effect values; lookups go by name.
        if (engine::GameObject* made = CreateSoundObject(i))
            loadedSoundEffectList.emplace_back(*made);
    }
}

engine::GameObject* SettingStatusManager::CreateSoundObject(int index) {
    if (index < 0 || index >= static_cast<int>(soundEffectArray.size())) {
        engine::log::Warn("sound: no sound template for effect {}", index);
        return nullptr;
    }
    engine::GameObject* made =
        engine::Prefabs::Make(soundEffectArray[static_cast<std::size_t>(index)],
                              GetGameObject().GetScene(), &GetTransform());
    if (!made) return nullptr;
    // Copies carry exactly their effect's name, so a lookup by name finds every copy.
    std::string_view name = SoundEffectName(static_cast<Effect>(index));
    // An index beyond the enumeration has no name, and the object then keeps the one it was made
    // with.
    if (!name.empty()) made->SetName(std::string(name));
    return made;
}

// ---- Effects ----

void SettingStatusManager::PlaySoundEffect(e_NoramlSoundEffect soundEffect, float /*volume*/) {
    if (!GetSoundSettingStatus()) return;
    int index = static_cast<int>(soundEffect);
    std::string_view name = SoundEffectName(soundEffect);
    if (name.empty()) {
        engine::log::Warn("sound: no sound effect {}", index);
        return;
    }
    engine::AudioSource* source = FreeSoundSource(index, name);
    if (!source) return;
    // Merges take their own path because their clip changes with the chain step; other effects
    // play the clip their object already carries.
    if (soundEffect == e_NoramlSoundEffect::mergeBrick) {
        PlayMergeBrick(*source);
        return;
    }
    source->Play();
}

void SettingStatusManager::PlaySoundEffect(std::string_view soundEffectName, float volume) {
    // Checked before the conversion, so an unknown name never reaches ToEnum.
    if (!ExtentionMethod::IsEnumName<e_NoramlSoundEffect>(soundEffectName)) {
        engine::log::Warn("sound: no sound effect named \"{}\"", soundEffectName);
        return;
    }
    PlaySoundEffect(ExtentionMethod::ToEnum<e_NoramlSoundEffect>(soundEffectName), volume);
}

// Returns an idle source for the effect, adding an object only when every copy is busy. Three
// overlapping get_gold plays use the start-up object and two new ones; later plays reuse these
// three. Null means that no object could be made or that the new one has no audio source.
engine::AudioSource* SettingStatusManager::FreeSoundSource(int index, std::string_view name) {
    for (const engine::Ref<engine::GameObject>& ref : loadedSoundEffectList) {
        engine::GameObject* object = ref.Get();
        // Refs can outlive their objects, so dead or dying entries are passed over and stay in the
        // list.
        if (!object || object->IsDestroying() || object->GetName() != name) continue;
        engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
        if (source && !source->IsPlaying()) return source;
    }
    engine::GameObject* made = CreateSoundObject(index);
    if (!made) return nullptr;
    loadedSoundEffectList.emplace_back(*made);
    return made->GetComponent<engine::AudioSource>();
}

void SettingStatusManager::PlayMergeBrick(engine::AudioSource& source) {
    double now = engine::Time::UnscaledTimeSinceStart();
    // Merges at 0, 1.0, 2.0 and 3.5 s take steps 0, 1, 2 and 0: the last gap of 1.5 s exceeds the
    // 1.2 s window. The initial step of -1 makes the first merge start at 0, and a long chain
    // stays on the top step. Unscaled time keeps the window in real seconds when game time is
    // slowed or stopped.
    bool chained = m_mergeStep >= 0 && now - m_lastMergeTime <= kMergeChainWindow;
    m_mergeStep = chained ? std::min(m_mergeStep + 1, GameSoundBank::kMergeSteps - 1) : 0;
    m_lastMergeTime = now;
    // Set on every merge, since a reused source still holds the clip of an earlier step; if the
    // lookup fails, it plays that one.
    if (engine::AudioClipPtr clip =
            engine::AudioLibrary::Find(GameSoundBank::MergeStepClipName(m_mergeStep)))
        source.SetClip(std::move(clip));
    source.Play();
}

// ---- Vibration ----

void SettingStatusManager::VibrateExecution(int time) {
    if (!GetVibrationSettingStatus()) return;
    switch (time) {
        case 3:
            HapticFeedback::Play(HapticFeedback::e_HapticPulse::lightImpact);
            break;
        case 7:
            HapticFeedback::Play(HapticFeedback::e_HapticPulse::selection);
            break;
        case 10:
            HapticFeedback::Play(HapticFeedback::e_HapticPulse::vibrate);
            break;
        default:
            break;
    }
}

// ---- Music ----

namespace {
// Both checks come before the source is touched, so a missing track leaves the current music
// playing. Loop and volume are set on each start, whatever level the source was at.
void PlayTrack(engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clips,
               std::size_t index) {
    if (!source) {
        engine::log::Warn("sound: no music source");
        return;
    }
    if (index >= clips.size() || !clips[index]) {
        engine::log::Warn("sound: no music track {}", index);
        return;
    }
    source->SetClip(clips[index]);
    source->SetLoop(true);
    source->SetVolume(SettingStatusManager::kMusicVolume);
    source->Play();
}
}  // namespace

void SettingStatusManager::PlayIntroMusic() {
    // Two slots keep the main track's place at index 1 even when only the intro is available.
    if (musicAudioClipArray.empty()) musicAudioClipArray.resize(2);
    if (!musicAudioClipArray[0]) musicAudioClipArray[0] = GameSoundBank::IntroMusic();
    PlayTrack(MusicManager.Get(), musicAudioClipArray, 0);
}

void SettingStatusManager::PlayMainMusic() {
    if (!GetMusicSettingStatus()) return;
    PlayTrack(MusicManager.Get(), musicAudioClipArray, 1);
}

void SettingStatusManager::InitBGM() {
    engine::AudioSource* source = MusicManager.Get();
    // A source that already has a clip keeps its clip, loop flag and volume untouched.
    if (!source || source->GetClip()) return;
    if (musicAudioClipArray.size() > 1 && musicAudioClipArray[1])
        source->SetClip(musicAudioClipArray[1]);
    source->SetLoop(true);
    source->SetVolume(kMusicVolume);
}

void SettingStatusManager::FadeoutMusic(float f_delay) {
    StartCoroutine(FadeOut(MusicManager, f_delay));
}

engine::Routine SettingStatusManager::FadeOut(engine::Ref<engine::AudioSource> audioSource,
                                              float FadeTime) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) co_return;
    const float start = source->Volume();
    // Starting at 0.2 with FadeTime 2, a 0.1 s frame takes off 0.01, so silence comes after about
    // 20 frames. A FadeTime of zero or less skips the loop, which also avoids the division, and
    // stops at once.
    while (FadeTime > 0.0f && source->Volume() > 0.0f) {
        source->SetVolume(source->Volume() - start * engine::Time::UnscaledDeltaTime() / FadeTime);
        co_await engine::NextFrame{};
        // The source may be destroyed between frames, so the pointer is fetched again after each
        // wait.
        source = audioSource.Get();
        if (!source) co_return;
    }
    source->Stop();
    // Restored only after the stop, so the jump back is not heard and the next Play has its former
    // level.
    source->SetVolume(start);
}

engine::Routine SettingStatusManager::FadeIn(engine::Ref<engine::AudioSource> audioSource,
                                             float FadeTime) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) co_return;
    source->SetVolume(0.0f);
    source->Play();
    while (FadeTime > 0.0f && source->Volume() < 1.0f) {
        // The step does not depend on the target: with FadeTime 2 the volume gains 0.1 per second
        // and reaches 1 after about 10 s.
        source->SetVolume(source->Volume() + 0.2f * engine::Time::UnscaledDeltaTime() / FadeTime);
        co_await engine::NextFrame{};
        source = audioSource.Get();
        if (!source) co_return;
    }
    source->SetVolume(1.0f);
}

// ---- Switches ----

bool SettingStatusManager::GetSoundSettingStatus() {
    i_soundOnOffValue = ReadSwitch(CDefine::SOUNDONOFF_KEY);
    return i_soundOnOffValue == 1;
}

void SettingStatusManager::SetSoundTurnOn() {
    CPrefs::Store().SetInt(CDefine::SOUNDONOFF_KEY, 1);
    i_soundOnOffValue = 1;
}

// Only gates later effects; one that is already sounding plays to its end.
void SettingStatusManager::SetSoundTurnOff() {
    CPrefs::Store().SetInt(CDefine::SOUNDONOFF_KEY, 0);
    i_soundOnOffValue = 0;
}

bool SettingStatusManager::GetMusicSettingStatus() {
    i_musicOnOffValue = ReadSwitch(CDefine::MUSICONOFF_KEY);
    return i_musicOnOffValue == 1;
}

void SettingStatusManager::SetMusicTurnOn() {
    CPrefs::Store().SetInt(CDefine::MUSICONOFF_KEY, 1);
    i_musicOnOffValue = 1;
    // Needed when the source still has no clip; otherwise Play starts whichever track was set
    // last.
    InitBGM();
    if (engine::AudioSource* music = MusicManager.Get()) music->Play();
}

void SettingStatusManager::SetMusicTurnOff() {
    CPrefs::Store().SetInt(CDefine::MUSICONOFF_KEY, 0);
    i_musicOnOffValue = 0;
    if (engine::AudioSource* music = MusicManager.Get()) music->Stop();
}

bool SettingStatusManager::GetVibrationSettingStatus() {
    i_vibrationOnOffValue = ReadSwitch(CDefine::VIBRATIONONOFF_KEY);
    return i_vibrationOnOffValue == 1;
}

void SettingStatusManager::SetVibrationTrunOn() {
    CPrefs::Store().SetInt(CDefine::VIBRATIONONOFF_KEY, 1);
    i_vibrationOnOffValue = 1;
}

void SettingStatusManager::SetVibrationTrunOff() {
    CPrefs::Store().SetInt(CDefine::VIBRATIONONOFF_KEY, 0);
    i_vibrationOnOffValue = 0;
}

// PlaySoundEffect and CreateSoundObject rely on the empty result to recognise values without a
// member, so a new effect also needs its row in the EnumNames table.
std::string_view SettingStatusManager::SoundEffectName(e_NoramlSoundEffect soundEffect) {
    return EnumName(soundEffect);
}
