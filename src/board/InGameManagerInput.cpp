// The controller's frame step, the back key and the pads; the shot itself is ShotStateMachine.

#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "core/CDefine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiDrawer.h"

// Once the game is over neither the back key nor touches are handled, until
// DestroyBrickLinesToContinue clears b_isGameOvered at the end of a continue.
void InGameManager::Update() {
    if (b_isGameOvered) return;
    if (ingamePopupCanvas && ingamePopupCanvas->ChildCount() == 1 && IsResultDrawerClosed()) {
        BackButtonAction();
    }
    // Touches wait while a continue raises the board and removes its bricks, and while popups are
    // queued, so no shot starts on a board that is about to change.
    if (!completeBrickPositionChangeAndDestroy && ingame_calls::PopupQueueCount() == 0) {
        TouchProcessFunction();
    }
}

// A missing result drawer, or one without a UiDrawer, counts as closed, so it cannot block the
// back key.
bool InGameManager::IsResultDrawerClosed() const {
    if (!gameResultDrawer) return true;
    const auto* drawer = gameResultDrawer->GetGameObject().GetComponent<engine::ui::UiDrawer>();
    return !drawer || !drawer->IsOpen();
}

// Only opens the question whether to quit; nothing is left or saved here. The scene name is
// compared so that the key does nothing when another scene is the active one.
void InGameManager::BackButtonAction() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::Scene* active = scenes ? scenes->GetActiveScene() : nullptr;
    if (!active || active->Name() != CDefine::InGameSceneName) return;
    ingame_calls::PlaySound(ingame_calls::Sound::normalClick, 1.0f);
    ingame_calls::HudShowPopup("Popup - WantQuit");
}

bool InGameManager::BricksMoving() {
    // A shot brick stays referenced until the next one loads, so "no waiting brick" also covers
    // the time from its landing bounce on.
    return InGameData::GetBoolBrickValue() != 0 || !b_loadedNewBrick || !newBrick;
}

void InGameManager::TurnOnTouchPannelCollider() {
    for (int i = 0; i < static_cast<int>(BrickTouchPannel.size()); ++i) {
        TurnOnTouchPannelColliderByIndex(i);
    }
}

void InGameManager::TurnOffTouchPannelCollider() {
    for (int i = 0; i < static_cast<int>(BrickTouchPannel.size()); ++i) {
        TurnOffTouchPannelColliderByIndex(i);
    }
}

// An index out of range or an empty slot is ignored, so callers may pass any number.
void InGameManager::TurnOnTouchPannelColliderByIndex(int i) {
    if (i < 0 || i >= static_cast<int>(BrickTouchPannel.size()) || !BrickTouchPannel[i]) return;
    if (auto* c = BrickTouchPannel[i]->GetGameObject().GetComponent<engine::BoxCollider2D>()) {
        c->SetEnabled(true);
    }
}

void InGameManager::TurnOffTouchPannelColliderByIndex(int i) {
    if (i < 0 || i >= static_cast<int>(BrickTouchPannel.size()) || !BrickTouchPannel[i]) return;
    if (auto* c = BrickTouchPannel[i]->GetGameObject().GetComponent<engine::BoxCollider2D>()) {
        c->SetEnabled(false);
    }
}

// From here on BricksMoving answers true, whatever the other conditions say, until
// b_loadedNewBrick is set again.
void InGameManager::NotLoadANewBrickOnShootPosition() {
    b_loadedNewBrick = false;
}
