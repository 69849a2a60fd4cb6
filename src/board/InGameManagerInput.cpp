// The input loop over the column pads, the shot's flight and its landing.
//
// One shot: idle with a waiting brick (pads on) -> pressed / held (the brick follows the pads)
// -> released on the pad touched last -> flying (pads and HUD buttons off, one move pending)
// -> landing bounce (b_loadedNewBrick false) -> the landed brick's scan and its merges -> no move
// pending -> rescan of the whole board and the next waiting brick (pads and buttons on).
//
// The pending-move counter ties it together: the flight adds one entry, held by the shot brick;
// the landed brick's scan or the merges it starts remove it again, and the loop loads the next
// brick only when the counter is back at 0 and no brick is about to fall.
#include <string>

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "board/TouchPadManager.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiDrawer.h"
#include "engine/util/Log.h"

namespace {

bool IsPad(const engine::BoxCollider2D* hit) {
    return hit && hit->GetGameObject().CompareTag("TouchPad");
}

}  // namespace

void InGameManager::Update() {
    if (b_isGameOvered) return;
    if (ingamePopupCanvas && ingamePopupCanvas->ChildCount() == 1 && IsResultDrawerClosed()) {
        BackButtonAction();
    }
    if (!completeBrickPositionChangeAndDestroy && ingame_calls::PopupQueueCount() == 0) {
        TouchProcessFunction();
    }
}

bool InGameManager::IsResultDrawerClosed() const {
    if (!gameResultDrawer) return true;
    const auto* drawer = gameResultDrawer->GetGameObject().GetComponent<engine::ui::UiDrawer>();
    return !drawer || !drawer->IsOpen();
}

void InGameManager::BackButtonAction() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::Scene* active = scenes ? scenes->GetActiveScene() : nullptr;
    if (!active || active->Name() != CDefine::InGameSceneName) return;
    ingame_calls::PlaySound(ingame_calls::Sound::normalClick, 1.0f);
    ingame_calls::HudShowPopup("Popup - WantQuit");
}

void InGameManager::TouchProcessFunction() {
    if (b_isGameOvered || ingame_calls::HudDrawerCounter() != 0) return;

    engine::Camera* camera = inGameCam ? inGameCam.Get() : engine::Camera::Main();
    if (!camera) return;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool held = engine::Input::GetMouseButton(0);
    const bool released = engine::Input::GetMouseButtonUp(0);
    const bool touching = pressed || held || released;

    // Only a finger on the screen is aimed anywhere: a mouse pointer merely resting over a HUD
    // button (there is no hover on a phone) must not hold the next brick back, and frames with
    // nothing pressed skip the ray cast and the walk over the UI.
    engine::BoxCollider2D* hit = nullptr;
    if (touching) {
        const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::MousePosition());
        hit = engine::Physics2D::RaycastPoint(world.XY());
        if (!StatisticsData::IsPlayingTutorial() && engine::Input::IsPointerOverUi()) return;
    }

    if (pressed && hit && hit->GetGameObject().CompareTag("GiftBubble")) {
        ingame_calls::Vibrate(7);
        ingame_calls::PlaySound(ingame_calls::Sound::bubbleGift, 1.0f);
        ingame_calls::HudShowPopup("Popup - Ads_Get_Gift");
    }

    if (hit && held) TouchingTouchPad(hit);

    if (InGameData::GetBrickCanMove() && !b_loadedNewBrick) {
        if (InGameData::ReturnMovableBrickNumber() > 0) return;
        ingame_calls::HudTurnOnAllButtons();
        CheckLastAction();
        LoadANewBrick(e_GameStatus::isPlaying, e_BrickStatus::Update);
        return;
    }

    if (!InGameData::GetBrickCanMove() || !b_loadedNewBrick || BricksMoving() || !newBrick) return;
    if (!hit) return;
    const bool itemArmed = ingame_calls::HudHammerArmed() || ingame_calls::HudMagicArmed();
    if (pressed) {
        if (IsPad(hit) && !itemArmed) TouchDownTouchPad(hit);
    } else if (held) {
        if (IsPad(hit) && !itemArmed) TouchingTouchPad(hit);
    } else if (released) {
        ingame_calls::ResetCombo();
        if (IsPad(hit) && !itemArmed) {
            TouchUpTouchpad(hit);
        } else {
            UseItemOnTouchedBrick(hit);
        }
    }
}

void InGameManager::MoveWaitingBrickToPad(engine::Transform& pad) {
    // The pads are off while a shot flies, so only a brick at the launcher follows the finger.
    if (!newBrick) return;
    engine::Transform& brick = newBrick->GetTransform();
    const engine::Vec3 p = brick.WorldPosition();
    brick.SetWorldPosition(engine::Vec3(pad.WorldPosition().x, p.y, p.z));
}

void InGameManager::TouchDownTouchPad(engine::BoxCollider2D* hit) {
    if (!hit) return;
    ingame_calls::Vibrate(7);
    touchTransform = &hit->GetTransform();
    if (IsPad(hit)) MoveWaitingBrickToPad(hit->GetTransform());
}

void InGameManager::TouchingTouchPad(engine::BoxCollider2D* hit) {
    if (!hit) return;
    if (touchTransform && touchTransform.Get() != &hit->GetTransform()) ingame_calls::Vibrate(7);
    touchTransform = &hit->GetTransform();
    if (IsPad(hit) && newBrick) MoveWaitingBrickToPad(hit->GetTransform());
}

void InGameManager::TouchUpTouchpad(engine::BoxCollider2D* hit) {
    if (!hit || touchTransform.Get() != &hit->GetTransform()) return;
    engine::GameObject& pad = hit->GetGameObject();
    int column = -1;
    try {
        column = std::stoi(pad.GetName());
    } catch (...) {
        column = -1;
    }
    if (column < 0 || column >= CDefine::i_lineSize) {
        engine::log::Error("the pad \"{}\" is not named by a column", pad.GetName());
        return;
    }
    const int target = InGameData::ReturnBrickIndex(column);
    touchTransform.Reset();
    if (auto* padManager = pad.GetComponent<TouchPadManager>()) padManager->TouchPadTouchUp();
    ingame_calls::HudTurnOffAllButtons();
    MoveBrickToBrickPosition(target);
}

void InGameManager::MoveBrickToBrickPosition(int i_brickIndex) {
    TurnOffTouchPannelCollider();
    if (i_brickIndex < 0 || i_brickIndex >= CDefine::i_sizeOfDefaultList || !t_brickPosition ||
        !newBrick || i_brickIndex >= t_brickPosition->ChildCount()) {
        TurnOnTouchPannelCollider();
        ingame_calls::HudTurnOnAllButtons();
        return;
    }
    if (InGameData::GetBrickValueAtIndex(i_brickIndex) != 0) {
        // A full column refuses the shot: the brick stays loaded and the pads come back, so the
        // player can aim at another column.
        TurnOnTouchPannelCollider();
        ingame_calls::HudTurnOnAllButtons();
        return;
    }
    ingame_calls::PlaySound(ingame_calls::Sound::shootBrick, 0.1f);
    ingame_calls::SetTrail(*newBrick, true);
    // The shot brick holds its move until its landing scan ends it (or hands it to a merge).
    if (auto* shot = newBrick->GetComponent<BrickManager>()) {
        shot->HoldPendingMove();
    } else {
        InGameData::AddMovingBrick();
    }

    engine::Transform& brick = newBrick->GetTransform();
    brick.SetParent(t_brickPosition.Get(), true);
    const float targetY = t_brickPosition->GetChild(i_brickIndex).LocalPosition().y;
    const float duration =
        std::abs(targetY - brick.LocalPosition().y) * CDefine::f_brickFirstMoveSpeed;
    engine::Ref<engine::Transform> moving(brick);
    engine::TweenManager::Current()
        ->To<float>([moving] { return moving ? moving->LocalPosition().y : 0.0f; },
                    [moving](float y) {
                        if (!moving) return;
                        engine::Vec3 p = moving->LocalPosition();
                        p.y = y;
                        moving->SetLocalPosition(p);
                    },
                    targetY, duration)
        .SetEase(engine::Ease::OutCubic)
        .SetLink(newBrick->Watch())
        .OnComplete([this, moving, i_brickIndex] {
            if (moving) MoveBrickComplete(*moving, i_brickIndex);
        });
}

void InGameManager::MoveBrickComplete(engine::Transform& brickTrf, int i_brickIndex) {
    ingame_calls::PlaySound(ingame_calls::Sound::moveCompleteBrick, 1.0f);
    InGameData::AddBrickShootCount();
    engine::GameObject& obj = brickTrf.GetGameObject();
    ingame_calls::SetTrail(obj, false);
    InGameData::SetCell(i_brickIndex, newBrickValue, &obj);
    if (auto* brick = obj.GetComponent<BrickManager>()) brick->i_brickManagerIndex = i_brickIndex;

    const float y = brickTrf.LocalPosition().y;
    engine::Ref<engine::Transform> moving(brickTrf);
    auto setY = [moving](float v) {
        if (!moving) return;
        engine::Vec3 p = moving->LocalPosition();
        p.y = v;
        moving->SetLocalPosition(p);
    };
    auto getY = [moving] { return moving ? moving->LocalPosition().y : 0.0f; };
    engine::TweenManager& tweens = *engine::TweenManager::Current();
    engine::Sequence bounce = tweens.CreateSequence();
    bounce
        .Append(tweens.To<float>(getY, setY, y - CDefine::f_brickBouncingMoveValue,
                                 CDefine::f_brickBouncingDuration))
        .Append(tweens.To<float>(getY, setY, y, CDefine::f_brickBouncingDuration))
        .AppendInterval(CDefine::f_moveInterval);
    bounce.SetLink(obj.Watch())
        .OnStart([this] { b_loadedNewBrick = false; })
        .OnComplete(
            [this, i_brickIndex] { MoveBrickToBrickPositionSequenceComplete(i_brickIndex); });
}

void InGameManager::MoveBrickToBrickPositionSequenceComplete(int i_brickIndex) {
    const int step = StatisticsData::GetTutorialProgressCount();
    if (StatisticsData::IsPlayingTutorial()) m_tutorial.AfterLanding(step, true);
    engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(i_brickIndex);
    BrickManager* brick = obj ? obj->GetComponent<BrickManager>() : nullptr;
    if (!brick) {
        // The cell was emptied while the brick bounced (a continue); its move is over.
        if (BrickManager* shot = newBrick ? newBrick->GetComponent<BrickManager>() : nullptr) {
            shot->ReleasePendingMoves();
        } else {
            InGameData::RemoveMovingBrick();
        }
        return;
    }
    const BrickMergeData record = brick->SetupBrickMatrixMerge(i_brickIndex);
    if (StatisticsData::IsPlayingTutorial()) {
        m_tutorial.AfterLanding(StatisticsData::GetTutorialProgressCount(), false);
    }
    if (record.i_mergeCount == 0) MoveDownBrickPosition(CDefine::BRICK_MOVEDOWN_VALUE);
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

void InGameManager::NotLoadANewBrickOnShootPosition() {
    b_loadedNewBrick = false;
}
