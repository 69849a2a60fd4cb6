/*
 * Routes both button sounds through one helper that stays silent when the owner is being destroyed
 * or no manager is available.
 */
#include "app/SoundEffectManager.h"

#include "app/SettingStatusManager.h"
#include "core/CSingletonMono.h"

namespace {
void Play(const SoundEffectManager& self, SettingStatusManager::e_NoramlSoundEffect effect) {
    // Tested before the manager is fetched, so an owner on its way out never reaches
    // newInstance().
    if (self.IsDestroying() || self.GetGameObject().IsDestroying()) return;
    if (SettingStatusManager* sound = CSingletonMono<SettingStatusManager>::newInstance())
        sound->PlaySoundEffect(effect, 1.0f);
}
}  // namespace

void SoundEffectManager::PlayNormalSoundEffect() {
    Play(*this, SettingStatusManager::e_NoramlSoundEffect::normalClick);
}

void SoundEffectManager::PlayGetGoldOnBuildingEffect() {
    Play(*this, SettingStatusManager::e_NoramlSoundEffect::get_reward_02);
}
