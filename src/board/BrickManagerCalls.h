#pragma once

#include <string>
#include <string_view>

#include "app/SettingStatusManager.h"
#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

namespace engine {
class GameObject;
}

class CObjectPoolingManager;
class InGameManager;
class ScoreManager;

// The bricks' calls into their neighbours (the controller, the pool, the skin catalogue, the
// sound manager, missions), gathered in one place. Each finds its manager through the scene or
// the single-instance accessors and does nothing when there is none, so the board's rules also
// run in a partial scene. Private to the brick sources.
namespace brick_calls {

using Sound = SettingStatusManager::e_NoramlSoundEffect;

// The scene's puzzle controller, never created on demand; null when the scene has none.
InGameManager* Controller();
// The pool; null (logged) when the scene has none.
CObjectPoolingManager* Pool();
// An object of that pool name at a world position, no rotation; null when none.
engine::GameObject* TakeFromPool(const std::string& name, engine::Vec3 position);
// Returns an object to the pool.
void ReturnToPool(engine::GameObject& obj);
// The score manager (made on demand).
ScoreManager* Score();

// The sprite of a brick value in the selected brick skin.
engine::SpritePtr BrickSprite(int value);
// The selected effect skin's name: the pool name of the before-merge effect.
std::string EffectSkinName();

void PlaySound(Sound sound, float volume);
// A sound by its member name ("BeforeMerge_Fire_Effect_Sound"); unknown names only log.
void PlaySound(std::string_view name, float volume);
void Vibrate(int code);
// Reports a merge result to today's mission.
void MissionMakeBrick(int value);

}  // namespace brick_calls
