#pragma once

#include <string>

#include "app/SettingStatusManager.h"
#include "core/CDefineEnums.h"
#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class BrickManager;
class CObjectPoolingManager;
class InGameManager;
class SkinData;

// The puzzle controller's calls into its neighbours (the HUD, the sound manager, the skin
// catalogue, missions, the pool and the bricks), gathered in one place. Each call finds its
// manager through the single-instance accessors and does nothing (logged once where it matters)
// when the scene lacks it, so the controller runs in a partial scene too. Private to the
// controller's sources.
namespace ingame_calls {

using Sound = SettingStatusManager::e_NoramlSoundEffect;

// ---- The controller itself and the pool ----
InGameManager* Controller();
// The pool; null (logged when logMissing) when the scene has none.
CObjectPoolingManager* Pool(bool logMissing);
// An object of that pool name at a world position, no rotation; null when none.
engine::GameObject* TakeFromPool(const std::string& name, engine::Vec3 position);
// Returns an object to the pool.
void ReturnToPool(engine::GameObject& obj);

// ---- Bricks ----
// The brick's image and its backdrop (null when the brick lacks them).
engine::SpriteRenderer* BrickImage(BrickManager& brick);
engine::SpriteRenderer* BrickBackground(BrickManager& brick);
// The sprite of a brick value in the selected brick skin.
engine::SpritePtr BrickSprite(int value);
// Switches a brick's trail on or off; either way its old points are forgotten.
void SetTrail(engine::GameObject& brick, bool on);
// The debris effect of a destroyed brick: "HammerEffect" at the brick, showing its picture.
void PlayDebrisEffect(BrickManager& brick);

// ---- Skin, score, missions, sound ----
SkinData* SelectedBrickSkin();
void ReportSkinProgress(SkinData* skin, int level);
void ResetCombo();
void MissionUseItems();
void PlaySound(Sound sound, float volume);
void Vibrate(int code);

// ---- The HUD ----
void HudTurnOnAllButtons();
void HudTurnOffAllButtons();
// Every HUD button off except the item button of that kind.
void HudTurnOffAllButtonsBut(e_ItemType kind);
void HudShowPopup(const std::string& name);
void HudShowPopupWithOverlay(const std::string& name);
void HudShowGameResult();
void HudContinueUIPreceed();
void HudUpdatePlayTimer();
bool HudIsShowingPreview();
void HudUpdateAdRemainTimer();
void HudResetAdRemainTimer();
void HudSetGameoverCheckerUnchecked();
void HudGameOverCheckerTriggered();
void HudShakeCamera(float duration, float magnitude);
void HudCheckCollider();
void HudCloseItemDrawer(e_ItemType kind);
// The HUD's end of an item use (clears its selection flag).
void HudEndOfUsingItem(e_ItemType kind);
// The preview's lock display.
void HudShowPreviewLock();
// The ended game's result credited (see BoardHud::CreditFinishedGame).
void HudCreditFinishedGame();
// HUD drawers open now.
int HudDrawerCounter();
// Which item waits for its target.
bool HudSkipArmed();
bool HudMagicArmed();
bool HudHammerArmed();
// Popups waiting in the popup queue.
int PopupQueueCount();

}  // namespace ingame_calls
