/*
 * Maps each effect to a clip name, a volume and a function that makes its samples, and hands the
 * results to the audio library and the prefab registry. Designs gathers the whole list without
 * rendering anything; RegisterAll passes it on, holding back the intro track, and then adds one
 * template per effect. Clips and templates meet only through their names, so both sides must build
 * them with the functions here.
 */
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
    // Step 12 becomes 7 and gives "sfx/mergeBrick_7"; step -1 becomes 0 and shares the plain
    // effect clip.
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
    // An empty buffer means the effect belongs to another group, so the search ends at the first
    // group that returns samples.
    for (auto make : {&MakePuzzleEffect, &MakeUiEffect, &MakeStoryEffect, &MakeBeforeMergeEffect}) {
        synth::Buffer made = make(effect);
        if (!made.empty()) return made;
    }
    engine::log::Error("sound: effect {} has no design",
                       SettingStatusManager::SoundEffectName(effect));
    return {};
}

std::vector<GameSoundBank::Design> GameSoundBank::Designs() {
    // What MakeClip did to a sound before it was registered: a one-shot gets faded edges.
    auto finished = [](auto make, bool loop) {
        // Captured by value, because the returned function is called long after this one has
        // ended.
        return [make, loop] {
            synth::Buffer buffer = make();
            // A loop keeps its edges, since a fade would be heard as a dip at each repeat.
            if (!loop) synth::FadeEdges(buffer);
            return buffer;
        };
    };
    std::vector<Design> designs;
    // The cast relies on the enum values running from 0 to kEffectCount - 1 without gaps.
    for (int i = 0; i < kEffectCount; ++i) {
        Effect effect = static_cast<Effect>(i);
        bool loop = effect == Effect::forestLoop;
        designs.push_back({EffectClipName(effect), loop,
                           finished([effect] { return MakeEffect(effect); }, loop)});
    }
    // Starts at 1 because step 0 is the mergeBrick clip, already added above.
    for (int step = 1; step < kMergeSteps; ++step)
        designs.push_back({MergeStepClipName(step), false,
                           finished([step] { return MakeMergePop(step); }, false)});
    designs.push_back({kMainMusic, true, &MakeMainMusic});
    designs.push_back({kIntroMusic, true, &MakeIntroMusic});
    return designs;
}

void GameSoundBank::RegisterAll() {
    // Three clips stand for the whole set, one each from the music, the merge steps and the
    // effects. If one is gone, the full list is registered again.
    const bool present =
        engine::AudioLibrary::Has(kMainMusic) &&
        engine::AudioLibrary::Has(MergeStepClipName(kMergeSteps - 1)) &&
        engine::AudioLibrary::Has(EffectClipName(static_cast<Effect>(kEffectCount - 1)));
    if (!present) {
        for (Design& design : Designs())
            if (design.clip != kIntroMusic)
                engine::AudioLibrary::RegisterFile(design.clip, std::move(design.make));
    }
    // Runs even when the clips are present, as templates are checked one by one by name.
    RegisterTemplates();
}

engine::AudioClipPtr GameSoundBank::IntroMusic() {
    if (engine::AudioLibrary::Has(kIntroMusic)) return engine::AudioLibrary::Find(kIntroMusic);
    return engine::AudioLibrary::RegisterFile(kIntroMusic, &MakeIntroMusic);
}

void GameSoundBank::RegisterTemplates() {
    for (int i = 0; i < kEffectCount; ++i) {
        Effect effect = static_cast<Effect>(i);
        std::string name = EffectTemplateName(effect);
        if (engine::Prefabs::Has(name)) continue;
        // Only the effect is captured; the clip is looked up each time an object is built.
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
