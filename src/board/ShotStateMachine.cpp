// The shot: the input loop over the column pads, the flight and the landing.
//
// One shot: idle with a waiting brick (pads on) -> pressed / held (the brick follows the pads)
// -> released on the pad touched last -> flying (pads and HUD buttons off, one move pending)
// -> landing bounce (b_loadedNewBrick false) -> the landed brick's scan and its merges -> no move
// pending -> rescan of the whole board and the next waiting brick (pads and buttons on).
//
// The pending-move counter ties it together: the flight adds one entry, held by the shot brick;
// the landed brick's scan or the merges it starts remove it again, and the loop loads the next
// brick only when the counter is back at 0 and no brick is about to fall.
#include "board/ShotStateMachine.h"

#include <string>

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "board/PuzzleTutorial.h"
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

ShotStateMachine::ShotStateMachine(InGameManager& controller, PuzzleTutorial& tutorial)
    : m_controller(controller), m_tutorial(tutorial) {}

void ShotStateMachine::Step() {
    if (InGameManager::b_isGameOvered || ingame_calls::HudDrawerCounter() != 0) return;

    engine::Camera* camera =
        m_controller.inGameCam ? m_controller.inGameCam.Get() : engine::Camera::Main();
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

    if (hit && held) Hold(hit);

    if (InGameData::GetBrickCanMove() && !m_controller.b_loadedNewBrick) {
        if (InGameData::ReturnMovableBrickNumber() > 0) return;
        ingame_calls::HudTurnOnAllButtons();
        m_controller.CheckLastAction();
        m_controller.LoadANewBrick(e_GameStatus::isPlaying, InGameManager::e_BrickStatus::Update);
        return;
    }

    if (!InGameData::GetBrickCanMove() || !m_controller.b_loadedNewBrick ||
        m_controller.BricksMoving() || !m_controller.newBrick)
        return;
    if (!hit) return;
    const bool itemArmed = ingame_calls::HudHammerArmed() || ingame_calls::HudMagicArmed();
    if (pressed) {
        if (IsPad(hit) && !itemArmed) Press(hit);
    } else if (held) {
        if (IsPad(hit) && !itemArmed) Hold(hit);
    } else if (released) {
        ingame_calls::ResetCombo();
        if (IsPad(hit) && !itemArmed) {
            Release(hit);
        } else {
            m_controller.UseItemOnTouchedBrick(hit);
        }
    }
}

void ShotStateMachine::MoveWaitingBrickToPad(engine::Transform& pad) {
    // The pads are off while a shot flies, so only a brick at the launcher follows the finger.
    if (!m_controller.newBrick) return;
    engine::Transform& brick = m_controller.newBrick->GetTransform();
    const engine::Vec3 p = brick.WorldPosition();
    brick.SetWorldPosition(engine::Vec3(pad.WorldPosition().x, p.y, p.z));
}

void ShotStateMachine::Press(engine::BoxCollider2D* hit) {
    if (!hit) return;
    ingame_calls::Vibrate(7);
    m_touched = &hit->GetTransform();
    if (IsPad(hit)) MoveWaitingBrickToPad(hit->GetTransform());
}

void ShotStateMachine::Hold(engine::BoxCollider2D* hit) {
    if (!hit) return;
    if (m_touched && m_touched.Get() != &hit->GetTransform()) ingame_calls::Vibrate(7);
    m_touched = &hit->GetTransform();
    if (IsPad(hit) && m_controller.newBrick) MoveWaitingBrickToPad(hit->GetTransform());
}

void ShotStateMachine::Release(engine::BoxCollider2D* hit) {
    if (!hit || m_touched.Get() != &hit->GetTransform()) return;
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
    m_touched.Reset();
    if (auto* padManager = pad.GetComponent<TouchPadManager>()) padManager->TouchPadTouchUp();
    ingame_calls::HudTurnOffAllButtons();
    Fly(target);
}

void ShotStateMachine::Fly(int i_brickIndex) {
    m_controller.TurnOffTouchPannelCollider();
    if (i_brickIndex < 0 || i_brickIndex >= CDefine::i_sizeOfDefaultList ||
        !m_controller.t_brickPosition || !m_controller.newBrick ||
        i_brickIndex >= m_controller.t_brickPosition->ChildCount()) {
        m_controller.TurnOnTouchPannelCollider();
        ingame_calls::HudTurnOnAllButtons();
        return;
    }
    if (InGameData::GetBrickValueAtIndex(i_brickIndex) != 0) {
        // A full column refuses the shot: the brick stays loaded and the pads come back, so the
        // player can aim at another column.
        m_controller.TurnOnTouchPannelCollider();
        ingame_calls::HudTurnOnAllButtons();
        return;
    }
    ingame_calls::PlaySound(ingame_calls::Sound::shootBrick, 0.1f);
    ingame_calls::SetTrail(*m_controller.newBrick, true);
    // The shot brick holds its move until its landing scan ends it (or hands it to a merge).
    if (auto* shot = m_controller.newBrick->GetComponent<BrickManager>()) {
        shot->HoldPendingMove();
    } else {
        InGameData::AddMovingBrick();
    }

    engine::Transform& brick = m_controller.newBrick->GetTransform();
    brick.SetParent(m_controller.t_brickPosition.Get(), true);
    const float targetY = m_controller.t_brickPosition->GetChild(i_brickIndex).LocalPosition().y;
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
        .SetLink(m_controller.newBrick->Watch())
        .OnComplete([this, moving, i_brickIndex] {
            if (moving) Land(*moving, i_brickIndex);
        });
}

void ShotStateMachine::Land(engine::Transform& brickTrf, int i_brickIndex) {
    ingame_calls::PlaySound(ingame_calls::Sound::moveCompleteBrick, 1.0f);
    InGameData::AddBrickShootCount();
    engine::GameObject& obj = brickTrf.GetGameObject();
    ingame_calls::SetTrail(obj, false);
    InGameData::SetCell(i_brickIndex, m_controller.newBrickValue, &obj);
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
        .OnStart([this] { m_controller.b_loadedNewBrick = false; })
        .OnComplete([this, i_brickIndex] { AfterBounce(i_brickIndex); });
}

void ShotStateMachine::AfterBounce(int i_brickIndex) {
    const int step = StatisticsData::GetTutorialProgressCount();
    if (StatisticsData::IsPlayingTutorial()) m_tutorial.AfterLanding(step, true);
    engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(i_brickIndex);
    BrickManager* brick = obj ? obj->GetComponent<BrickManager>() : nullptr;
    if (!brick) {
        // The cell was emptied while the brick bounced (a continue); its move is over.
        if (BrickManager* shot = m_controller.newBrick
                                     ? m_controller.newBrick->GetComponent<BrickManager>()
                                     : nullptr) {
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
    if (record.i_mergeCount == 0) m_controller.MoveDownBrickPosition(CDefine::BRICK_MOVEDOWN_VALUE);
}
