/*
 * Bricks reach the pool, skins, sound and missions through these functions, which keep no pointer
 * between calls, so a rebuilt scene cannot leave a stale one here. A missing manager yields null
 * or no action, so callers must test what they get back.
 */
#include "board/BrickManagerCalls.h"

#include "board/CObjectPoolingManager.h"
#include "board/InGameManager.h"
#include "board/ScoreManager.h"
#include "core/CSingletonMono.h"
#include "engine/scene/SceneManager.h"
#include "meta/SkinDataManager.h"
#include "meta/TodayMissionData.h"

namespace brick_calls {

InGameManager* Controller() {
    return engine::FindObjectOfType<InGameManager>();
}

// The missing pool is logged here, once per call, so the two functions below only test for null.
CObjectPoolingManager* Pool() {
    CObjectPoolingManager* pool = CObjectPoolingManager::instance();
    if (!pool) engine::log::Error("the puzzle scene has no object pool");
    return pool;
}

engine::GameObject* TakeFromPool(const std::string& name, engine::Vec3 position) {
    CObjectPoolingManager* pool = Pool();
    return pool ? pool->UseAPooledObject(name, position, 0.0f) : nullptr;
}

// Without a pool the object is left untouched.
void ReturnToPool(engine::GameObject& obj) {
    if (CObjectPoolingManager* pool = Pool()) pool->InactivateAnObjectInPool(&obj);
}

ScoreManager* Score() {
    return CSingletonMono<ScoreManager>::newInstance();
}

// Loading comes first because the sprite is looked up in the loaded skin data.
engine::SpritePtr BrickSprite(int value) {
    SkinDataManager::EnsureLoaded();
    SkinDataManager* skins = CSingletonMono<SkinDataManager>::newInstance();
    return skins ? skins->ReturnBrickSpriteImage(value) : nullptr;
}

std::string EffectSkinName() {
    SkinDataManager::EnsureLoaded();
    return SkinDataManager::GetSelectedEffectSkinName();
}

void PlaySound(Sound sound, float volume) {
    if (auto* manager = CSingletonMono<SettingStatusManager>::newInstance()) {
        manager->PlaySoundEffect(sound, volume);
    }
}

void PlaySound(std::string_view name, float volume) {
    if (auto* manager = CSingletonMono<SettingStatusManager>::newInstance()) {
        manager->PlaySoundEffect(name, volume);
    }
}

void Vibrate(int code) {
    if (auto* manager = CSingletonMono<SettingStatusManager>::newInstance()) {
        manager->VibrateExecution(code);
    }
}

// The amount passed is the brick's value, not a count of one: two 64s merging report 128.
void MissionMakeBrick(int value) {
    TodayMissionData::AddTodayMissionValue(TodayMissionData::e_TodayMissionType::makeBrick, value);
}

}  // namespace brick_calls
