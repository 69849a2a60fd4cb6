#pragma once

#include <string>

// The puzzle's object templates, registered as prefab factories (engine::Prefabs) under their
// pool names: "A_brick", "brickEffect", "MergeEffect", "ComboEffect", one before-merge effect
// per effect skin (named like the skin), the four skip paws "SkipItemDirection_0".."_3",
// "MagicItemDirection", "MagicEffectGroup", "HammerItemDirection", "HammerEffect", and the pool
// itself ("ObjectPool"), which holds copies of all of them.
namespace scenes {

// The name the pool template is registered under (InGameManager::s_objectPoolTemplateName).
inline constexpr const char* kObjectPoolPrefab = "ObjectPool";

// Seconds a before-merge effect plays; the merge waits this long before its main animation.
inline constexpr float kBeforeMergeSeconds = 0.24f;

// Registers every template (idempotent; called at start-up, before any scene is built).
void RegisterInGamePrefabs();

// Copies the pool makes of the template at start; bricks enough for a full board, the waiting
// brick and every merge's movers, effects for several merges at once. A kind that runs out
// grows on demand.
int PoolCopiesOf(const std::string& templateName);

}  // namespace scenes
