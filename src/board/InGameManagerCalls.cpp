/*
 * Routes the puzzle controller's requests to the HUD, the object pool, the skin catalogue, sound,
 * missions and score, and keeps no pointer of its own: scene objects are looked up again on each
 * call. HUD commands and the preview query go through BoardHud::Present(), while the crediting,
 * the drawer and popup counts and the armed checks go through BoardHud::Connected(). With no
 * receiver a query answers null, zero or false. Popups, the continue and the game-over trigger
 * have a fallback instead, because the game has to move on even without a HUD.
 */
#include "board/InGameManagerCalls.h"

#include "board/BoardHud.h"
#include "board/BrickManager.h"
#include "board/CObjectPoolingManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/ScoreManager.h"
#include "core/CDefine.h"
#include "core/CSingletonMono.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PopupManager.h"
#include "engine/util/Log.h"
#include "meta/SkinData.h"
#include "meta/SkinDataManager.h"
#include "meta/TodayMissionData.h"

namespace ingame_calls {

namespace {

// The scene's component of type T, or null: never created on demand (the controller must not
// conjure a HUD or a pool into a scene that has none).
template <typename T>
T* Existing() {
    return engine::FindObjectOfType<T>();
}

BoardHud* Hud() {
    return BoardHud::Present();
}

}  // namespace

InGameManager* Controller() {
    return Existing<InGameManager>();
}

CObjectPoolingManager* Pool(bool logMissing) {
    CObjectPoolingManager* pool = Existing<CObjectPoolingManager>();
    if (!pool && logMissing) engine::log::Error("the puzzle scene has no object pool");
    return pool;
}

// The caller has to hand the object back through ReturnToPool when its effect is over, as the
// EndOf...Animation methods do, and has to cope with null.
engine::GameObject* TakeFromPool(const std::string& name, engine::Vec3 position) {
    CObjectPoolingManager* pool = Pool(true);
    return pool ? pool->UseAPooledObject(name, position, 0.0f) : nullptr;
}

void ReturnToPool(engine::GameObject& obj) {
    if (CObjectPoolingManager* pool = Pool(true)) pool->InactivateAnObjectInPool(&obj);
}

engine::SpriteRenderer* BrickImage(BrickManager& brick) {
    return brick.brickSpriteImage.Get();
}

engine::SpriteRenderer* BrickBackground(BrickManager& brick) {
    return brick.brickLevelBackGround.Get();
}

// The catalogue is loaded before it is asked for, so a brick drawn early still finds its sprite;
// null when there is no catalogue at all.
engine::SpritePtr BrickSprite(int value) {
    SkinDataManager::EnsureLoaded();
    SkinDataManager* skins = CSingletonMono<SkinDataManager>::newInstance();
    return skins ? skins->ReturnBrickSpriteImage(value) : nullptr;
}

// Clearing comes before emitting starts, otherwise a brick that was moved while idle could draw a
// streak from its old place to the new one.
void SetTrail(engine::GameObject& brick, bool on) {
    auto* trail = brick.GetComponentInChildren<engine::TrailRenderer>(true);
    if (!trail) return;
    trail->Clear();
    trail->SetEmitting(on);
    trail->SetEnabled(on);
}

// Has to run before the brick is destroyed, since both the position and the picture are read from
// it; DestroyBrickLinesToContinue keeps that order.
void PlayDebrisEffect(BrickManager& brick) {
    engine::GameObject* effect =
        TakeFromPool(CDefine::HAMMER_EFFECT, brick.GetTransform().WorldPosition());
    if (!effect) return;
    engine::SpriteRenderer* image = BrickImage(brick);
    if (!image) return;
    // The effect object is reused, so each of its particle systems gets this brick's sprite in
    // place of the one left by the brick before.
    for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->SetSprite(image->GetSprite());
    }
}

SkinData* SelectedBrickSkin() {
    SkinDataManager::EnsureLoaded();
    return SkinDataManager::ReturnSelectedBrickSkinData();
}

// A null skin is accepted, so the result of SelectedBrickSkin can be passed on unchecked.
void ReportSkinProgress(SkinData* skin, int level) {
    if (skin) skin->SetSelectedSkinProgressValue(level);
}

void ResetCombo() {
    ScoreManager::InitializeComboCountValue();
}

void MissionUseItems() {
    TodayMissionData::AddTodayMissionValue(TodayMissionData::e_TodayMissionType::useItems, 0);
}

void PlaySound(Sound sound, float volume) {
    if (auto* manager = CSingletonMono<SettingStatusManager>::newInstance()) {
        manager->PlaySoundEffect(sound, volume);
    }
}

void Vibrate(int code) {
    if (auto* manager = CSingletonMono<SettingStatusManager>::newInstance()) {
        manager->VibrateExecution(code);
    }
}

// ---- The HUD ----

void HudTurnOnAllButtons() {
    if (BoardHud* hud = Hud()) hud->TurnOnAllButtons();
}

void HudTurnOffAllButtons() {
    if (BoardHud* hud = Hud()) hud->TurnOffAllButtons();
}

void HudTurnOffAllButtonsBut(e_ItemType kind) {
    if (BoardHud* hud = Hud()) hud->TurnOffAllButtonsBut(kind);
}

void HudShowPopup(const std::string& name) {
    if (BoardHud* hud = Hud()) {
        hud->ShowPopup(name);
    } else {
        engine::ui::PopupManager::ShowPopup(name, true);
    }
}

// Without a HUD this falls back to the same plain popup as HudShowPopup.
void HudShowPopupWithOverlay(const std::string& name) {
    if (BoardHud* hud = Hud()) {
        hud->ShowPopupWithOverlay(name);
    } else {
        engine::ui::PopupManager::ShowPopup(name, true);
    }
}

void HudShowGameResult() {
    if (BoardHud* hud = Hud()) hud->ShowGameResult();
}

// ContinueGame calls this inside its store transaction. Without a HUD the continue is marked as
// used directly, so it cannot be taken a second time.
void HudContinueUIPreceed() {
    if (BoardHud* hud = Hud()) {
        hud->ContinueUIPreceed();
    } else {
        InGameData::SetContinueGameImpossible();
    }
}

void HudUpdatePlayTimer() {
    if (BoardHud* hud = Hud()) hud->UpdatePlayTimer();
}

bool HudIsShowingPreview() {
    BoardHud* hud = Hud();
    return hud && hud->IsShowingPreview();
}

void HudUpdateAdRemainTimer() {
    if (BoardHud* hud = Hud()) hud->UpdateAdRemainTimer();
}

void HudResetAdRemainTimer() {
    if (BoardHud* hud = Hud()) hud->ResetAdRemainTimer();
}

void HudSetGameoverCheckerUnchecked() {
    if (BoardHud* hud = Hud()) hud->SetGameoverCheckerUnchecked();
}

// The fallback passes isRetry as false, so GameOvered takes its final path: it asks for the
// credit, clears the saved game and asks for the result screen.
void HudGameOverCheckerTriggered() {
    if (BoardHud* hud = Hud()) {
        hud->GameOverCheckerTriggered();
    } else if (InGameManager* controller = Controller()) {
        // Without a HUD there is nobody to offer the continue: the game ends.
        controller->GameOvered(false);
    }
}

void HudShakeCamera(float duration, float magnitude) {
    if (BoardHud* hud = Hud()) hud->ShakeCamera(duration, magnitude);
}

void HudCheckCollider() {
    if (BoardHud* hud = Hud()) hud->CheckCollider();
}

void HudCloseItemDrawer(e_ItemType kind) {
    if (BoardHud* hud = Hud()) hud->CloseItemDrawer(kind);
}

void HudEndOfUsingItem(e_ItemType kind) {
    if (BoardHud* hud = Hud()) hud->EndOfUsingItem(kind);
}

void HudShowPreviewLock() {
    if (BoardHud* hud = Hud()) hud->ShowPreviewLock();
}

// Called from within GameOvered's transaction, so the credit and the clearing of the board are
// stored together. With no connected HUD only the credit is dropped; the game still ends.
void HudCreditFinishedGame() {
    if (BoardHud* hud = BoardHud::Connected()) {
        hud->CreditFinishedGame();
    } else {
        engine::log::Error("no HUD connected to the board: the ended game is not credited");
    }
}

int HudDrawerCounter() {
    const BoardHud* hud = BoardHud::Connected();
    return hud ? hud->DrawerCounter() : 0;
}

// The three armed checks answer false without a connected HUD, so UseItemOnTouchedBrick then
// spends nothing on a tap.
bool HudSkipArmed() {
    const BoardHud* hud = BoardHud::Connected();
    return hud && hud->ItemArmed(e_ItemType::Skip);
}
bool HudMagicArmed() {
    const BoardHud* hud = BoardHud::Connected();
    return hud && hud->ItemArmed(e_ItemType::Magic);
}
bool HudHammerArmed() {
    const BoardHud* hud = BoardHud::Connected();
    return hud && hud->ItemArmed(e_ItemType::Hammer);
}

// Zero without a connected HUD, which keeps the touch handling in InGameManager::Update running in
// a scene that has none.
int PopupQueueCount() {
    const BoardHud* hud = BoardHud::Connected();
    return hud ? hud->PopupQueueCount() : 0;
}

}  // namespace ingame_calls
