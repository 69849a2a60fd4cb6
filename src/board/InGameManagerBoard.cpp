// The board's height, the end of a game, the one continue and the rescan of the whole board.
//
// The board hangs above the launcher at f_brickPositionY: -3.04 is both where a game starts and
// the highest it can go. A shot without a merge steps it 0.28 towards the launcher; each merge
// lifts it by 0.16 + 0.04 x (combo - 1), capped at -3.04 with a small camera shake. The bricks'
// game-over bars ride along with it into the scene's game-over area, which ends the game.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "board/InGameManagerCalls.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PopupManager.h"
#include "engine/util/Log.h"

namespace {

// Rounding of the sums of steps must not shake the camera when a merge lands the board exactly
// at its cap.
constexpr float kCapTolerance = 1e-4f;

engine::TweenHandle TweenBoardLocalY(engine::Transform& board, float y, float duration) {
    engine::Ref<engine::Transform> target(board);
    return engine::TweenManager::Current()
        ->To<float>([target] { return target ? target->LocalPosition().y : 0.0f; },
                    [target](float v) {
                        if (!target) return;
                        engine::Vec3 p = target->LocalPosition();
                        p.y = v;
                        target->SetLocalPosition(p);
                    },
                    y, duration)
        .SetLink(board.GetGameObject().Watch());
}

}  // namespace

void InGameManager::SetBrickPositionAtLastPosition() {
    f_brickPositionY = InGameData::LoadPlayingGameBrickPosition();
    // Float steps of 0.28 may land a hair above the top; anything further off is damage.
    constexpr float kSlack = 0.001f;
    if (!(f_brickPositionY >= f_lowestBrickPositionY - kSlack &&
          f_brickPositionY <= CDefine::BRICK_POSITION_DEFAULT + kSlack)) {
        engine::log::Warn("stored board height {} is out of reach; read as {}", f_brickPositionY,
                          CDefine::BRICK_POSITION_DEFAULT);
        f_brickPositionY = CDefine::BRICK_POSITION_DEFAULT;
    }
    if (!t_brickPosition) return;
    const engine::Vec3 p = t_brickPosition->WorldPosition();
    t_brickPosition->SetWorldPosition(engine::Vec3(p.x, f_brickPositionY, p.z));
}

void InGameManager::MoveDownBrickPosition(float f_moveValue) {
    if (b_isGameOvered || !t_brickPosition || b_tweenerDone) return;
    moveBrickPositionTwn = TweenBoardLocalY(*t_brickPosition, f_brickPositionY - f_moveValue,
                                            CDefine::BRICK_POS_MOVE_DURATION)
                               .OnComplete([this] {
                                   b_tweenerDone = false;
                                   if (t_brickPosition)
                                       f_brickPositionY = t_brickPosition->WorldPosition().y;
                                   SaveBrickPosition();
                               });
}

void InGameManager::MoveDownBrickPosition(float f_moveValue, float f_duration) {
    if (b_isGameOvered || !t_brickPosition || b_tweenerDone) return;
    moveBrickPositionTwn =
        TweenBoardLocalY(*t_brickPosition, f_brickPositionY - f_moveValue, f_duration)
            .SetUpdate(engine::UpdateType::Unscaled)
            .OnComplete([this] {
                b_tweenerDone = false;
                if (t_brickPosition) f_brickPositionY = t_brickPosition->WorldPosition().y;
                SaveBrickPosition();
            });
}

void InGameManager::MoveBackBrickPosition(float f_value) {
    if (!t_brickPosition) return;
    InitBrickDownTweener();
    float y = f_brickPositionY + f_value;
    if (y > CDefine::BRICK_POSITION_DEFAULT + kCapTolerance) {
        y = CDefine::BRICK_POSITION_DEFAULT;
        ingame_calls::HudShakeCamera(0.1f, 0.025f);
    } else if (y > CDefine::BRICK_POSITION_DEFAULT) {
        y = CDefine::BRICK_POSITION_DEFAULT;
    }
    f_brickPositionY = y;
    b_tweenerDone = true;
    moveBrickPositionTwn =
        TweenBoardLocalY(*t_brickPosition, y, CDefine::BRICK_MOVE_DURATION).OnComplete([this] {
            b_tweenerDone = false;
            SaveBrickPosition();
        });
}

void InGameManager::InitBrickDownTweener() {
    if (moveBrickPositionTwn.IsActive()) {
        moveBrickPositionTwn.Kill(false);
    }
    moveBrickPositionTwn = engine::TweenRef();
    b_tweenerDone = false;
}

void InGameManager::SaveBrickPosition() {
    InGameData::SavePlayingGameBrickPosition(f_brickPositionY);
}

void InGameManager::GameOvered(bool isRetry) {
    b_isGameOvered = true;
    StatisticsData::ResetCurrentScore();
    engine::ui::PopupManager::ClearQueue();
    InitBrickDownTweener();
    SetHighestLevelReferenceValue(0);
    {
        // A game that ends without a continue is paid with the clearing of its board, in one
        // transaction: a kill on the game-over popup or the result screen loses nothing.
        engine::PreferenceStore::Transaction ended(CPrefs::Store());
        if (!isRetry) ingame_calls::HudCreditFinishedGame();
        InGameData::SaveInGameData(e_GameStatus::isEnded, f_brickPositionY);
        CPrefs::RemovePreviewBrickValue();
    }
    if (!isRetry) ingame_calls::HudShowGameResult();
}

int InGameManager::ContinueClearedCellLimit() {
    const int nearest = InGameData::GetLastBrickPositionIndex();
    const int row = nearest / CDefine::i_lineSize;
    const int inRow = InGameData::GetBrickCountOnLine(row);
    const int rows = inRow < 2 ? row + 2 : row + 1;
    return std::min(CDefine::i_sizeOfDefaultList, CDefine::i_lineSize * rows);
}

void InGameManager::ContinueGame() {
    {
        // The continue is done in the store the moment it is paid; what follows only shows it.
        engine::PreferenceStore::Transaction paid(CPrefs::Store());
        ingame_calls::HudContinueUIPreceed();
        i_continueClearLimit = ContinueClearedCellLimit();
        for (int i = 0; i < i_continueClearLimit; ++i)
            CPrefs::SaveIndexValue(i, "0");
        f_brickPositionY = CDefine::BRICK_POSITION_DEFAULT;
        SaveBrickPosition();
    }
    completeBrickPositionChangeAndDestroy = true;
    if (!t_brickPosition) {
        DestroyBrickLinesToContinue();
        return;
    }
    engine::Ref<engine::Transform> board(*t_brickPosition);
    engine::TweenManager& tweens = *engine::TweenManager::Current();
    engine::Sequence rise = tweens.CreateSequence();
    rise.Append(tweens.To<float>([board] { return board ? board->WorldPosition().y : 0.0f; },
                                 [board](float v) {
                                     if (!board) return;
                                     engine::Vec3 p = board->WorldPosition();
                                     p.y = v;
                                     board->SetWorldPosition(p);
                                 },
                                 CDefine::BRICK_POSITION_DEFAULT, 0.5f));
    rise.SetUpdate(engine::UpdateType::Unscaled)
        .SetLink(GetGameObject().Watch())
        .OnStart([] { ingame_calls::HudTurnOffAllButtons(); })
        .OnComplete([this] {
            if (t_brickPosition) f_brickPositionY = t_brickPosition->WorldPosition().y;
            SaveBrickPosition();
            DestroyBrickLinesToContinue();
        });
}

void InGameManager::DestroyBrickLinesToContinue() {
    const int limit = i_continueClearLimit > 0 ? i_continueClearLimit : ContinueClearedCellLimit();
    i_continueClearLimit = 0;

    std::vector<engine::Ref<engine::GameObject>> cleared;
    for (int i = 0; i < limit; ++i) {
        if (engine::GameObject* obj = InGameData::TurnOffColliderAtIndex(i))
            cleared.emplace_back(obj);
    }
    for (const engine::Ref<engine::GameObject>& ref : cleared) {
        engine::GameObject* obj = ref.Get();
        if (!obj) continue;
        BrickManager* brick = obj->GetComponent<BrickManager>();
        if (!brick) continue;
        ingame_calls::PlayDebrisEffect(*brick);
        brick->DestroyBrickWithIndex();
    }

    ingame_calls::HudTurnOnAllButtons();
    ingame_calls::HudUpdatePlayTimer();
    if (ingame_calls::HudIsShowingPreview()) ingame_calls::HudUpdateAdRemainTimer();
    ingame_calls::HudSetGameoverCheckerUnchecked();
    completeBrickPositionChangeAndDestroy = false;
    b_isGameOvered = false;
    for (int i = 0; i < 3; ++i)
        ingame_calls::PlaySound(ingame_calls::Sound::hammer_effect, 0.7f);
    b_tweenerDone = false;
}

void InGameManager::StopCoroutines() {
    StopAllCoroutines();
    CancelInvoke();
}

void InGameManager::CheckLastAction() {
    auto brickAt = [](int i) -> BrickManager* {
        if (i < 0 || i >= CDefine::i_sizeOfDefaultList) return nullptr;
        engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(i);
        return obj ? obj->GetComponent<BrickManager>() : nullptr;
    };
    const int p = CPrefs::LoadLastActionedPos();
    if (p >= 6 && p < CDefine::i_sizeOfDefaultList) {
        BrickManager* at = brickAt(p);
        BrickManager* above = brickAt(p - CDefine::i_lineSize);
        if (!at && above) {
            above->SetupBrickMatrixMerge(p - CDefine::i_lineSize);
        } else if (at) {
            at->SetupBrickMatrixMerge(p);
        }
    }
    if (p >= 1 && p <= 5) {
        if (BrickManager* at = brickAt(p)) at->SetupBrickMatrixMerge(p);
    }
    // A brick the scans above set merging or falling already belongs to a move, whose end scans
    // it again. Scanning it now would find nothing and take that move's pending entry away, and
    // the board would read as free (a new brick, a shot) while the merge still plays.
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i) {
        BrickManager* at = brickAt(i);
        if (at && at->e_myMovingStatus == e_BrickMoveStatus::CanMove) at->SetupBrickMatrixMerge(i);
    }
}
