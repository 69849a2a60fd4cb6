#include "app/sound/GameSoundBank.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"

namespace synth = engine::synth;

namespace {
constexpr int kEffectCount = SettingStatusManager::kSoundEffectCount;
}

std::string GameSoundBank::EffectClipName(Effect effect) {
    return "sfx/" + std::string(SettingStatusManager::SoundEffectName(effect));
}

std::string GameSoundBank::MergeStepClipName(int step) {
    step = std::clamp(step, 0, kMergeSteps - 1);
    if (step == 0) return EffectClipName(Effect::mergeBrick);
    return EffectClipName(Effect::mergeBrick) + "_" + std::to_string(step);
}

std::string GameSoundBank::EffectTemplateName(Effect effect) {
    return "Sound - " + std::string(SettingStatusManager::SoundEffectName(effect));
}

float GameSoundBank::EffectVolume(Effect effect) {
    switch (effect) {
        case Effect::forestLoop:
            return 0.55f;
        case Effect::normalClick:
        case Effect::countingNumbers:
            return 0.8f;
        case Effect::moveCompleteBrick:
        case Effect::whoosh:
            return 0.85f;
        default:
            return 1.0f;
    }
}

synth::Buffer GameSoundBank::MakeEffect(Effect effect) {
    int value = static_cast<int>(effect);
    if (value < 0 || value >= kEffectCount) return {};
    for (auto make : {&MakePuzzleEffect, &MakeUiEffect, &MakeStoryEffect, &MakeBeforeMergeEffect}) {
        synth::Buffer made = make(effect);
        if (!made.empty()) return made;
    }
    engine::log::Error("sound: effect {} has no design",
                       SettingStatusManager::SoundEffectName(effect));
    return {};
}

void GameSoundBank::RegisterAll() {
    const bool present =
        engine::AudioLibrary::Has(kMainMusic) &&
        engine::AudioLibrary::Has(MergeStepClipName(kMergeSteps - 1)) &&
        engine::AudioLibrary::Has(EffectClipName(static_cast<Effect>(kEffectCount - 1)));
    if (!present) {
        for (int i = 0; i < kEffectCount; ++i) {
            Effect effect = static_cast<Effect>(i);
            bool loop = effect == Effect::forestLoop;
            synth::MakeClip(EffectClipName(effect), MakeEffect(effect), loop);
        }
        for (int step = 1; step < kMergeSteps; ++step)
            synth::MakeClip(MergeStepClipName(step), MakeMergePop(step));
        synth::MakeClip(kMainMusic, MakeMainMusic(), true);
    }
    RegisterTemplates();
}

engine::AudioClipPtr GameSoundBank::IntroMusic() {
    if (engine::AudioLibrary::Has(kIntroMusic)) return engine::AudioLibrary::Find(kIntroMusic);
    return synth::MakeClip(kIntroMusic, MakeIntroMusic(), true);
}

void GameSoundBank::RegisterTemplates() {
    for (int i = 0; i < kEffectCount; ++i) {
        Effect effect = static_cast<Effect>(i);
        std::string name = EffectTemplateName(effect);
        if (engine::Prefabs::Has(name)) continue;
        engine::Prefabs::Register(
            name, [effect](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& object = scene.CreateObject(
                    std::string(SettingStatusManager::SoundEffectName(effect)), parent);
                object.AddComponent<engine::AudioSource>(
                    engine::AudioLibrary::Find(EffectClipName(effect)), EffectVolume(effect));
                return object;
            });
    }
}
