#include <string>

#include "board/BrickManager.h"
#include "board/BrickManagerCalls.h"
#include "board/InGameData.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

// Design notes: falls.
//
// Gravity pulls towards row 6 (index + 5). When a cell is emptied, the brick on its upper side
// falls by n cells, n being the number of empty cells from its row to row 6 in its column: the
// bricks below it that are falling too have travelled less far and land first, so the stack ends
// as one unbroken run. The first brick of a stack and its upper neighbour start in the same
// frame, every further brick 0.0075 s after the one below it. A falling brick is WillMoveDown
// until its fall completes, so a second request to move it does nothing, and it is neither
// merged nor moved by anything else meanwhile. Row 0 is the overflow row: its bricks never fall.
//
// Each fall adds one pending move, held by the falling brick; the fallen brick's scan removes it
// (nothing found) or hands it to the merge it starts.

namespace {

constexpr int kLine = CDefine::i_lineSize;

int Value(int i) {
    return i >= 0 && i < InGameData::GetIntBrickListSize() ? InGameData::GetBrickValueAtIndex(i)
                                                           : 0;
}

// Empty cells of u's column from u's row to row 6.
int EmptyCellsBelow(int u) {
    int n = 0;
    for (int k = u; k < CDefine::i_sizeOfDefaultList; k += kLine) {
        if (Value(k) == 0) ++n;
    }
    return n;
}

engine::TweenManager& Tweens() {
    return *engine::TweenManager::Current();
}

engine::TweenHandle LocalMove(engine::Ref<BrickManager> brick, engine::Vec3 to, float duration) {
    return Tweens().To<engine::Vec3>(
        [brick] { return brick ? brick->GetTransform().LocalPosition() : engine::Vec3(); },
        [brick](engine::Vec3 p) {
            if (brick) brick->GetTransform().SetLocalPosition(p);
        },
        to, duration);
}

engine::TweenHandle LocalY(engine::Ref<BrickManager> brick, float y, float duration) {
    return Tweens().To<float>(
        [brick] { return brick ? brick->GetTransform().LocalPosition().y : 0.0f; },
        [brick](float v) {
            if (!brick) return;
            engine::Vec3 p = brick->GetTransform().LocalPosition();
            p.y = v;
            brick->GetTransform().SetLocalPosition(p);
        },
        y, duration);
}

// The dip of a brick arriving in its cell, then MoveDownBrickCompelte(u, t, n) on it.
void Land(engine::Ref<BrickManager> brick, int u, int t, int n) {
    if (!brick) return;
    const float y = brick->GetTransform().LocalPosition().y;
    engine::Sequence landing = Tweens().CreateSequence();
    landing
        .Append(
            LocalY(brick, y - CDefine::f_brickBouncingMoveValue, CDefine::f_brickBouncingDuration))
        .Append(LocalY(brick, y, CDefine::f_brickBouncingDuration));
    landing.SetLink(brick->GetGameObject().Watch())
        .OnStart([] { brick_calls::PlaySound(brick_calls::Sound::moveCompleteBrick, 1.0f); })
        .OnComplete([brick, u, t, n] {
            if (brick) brick->MoveDownBrickCompelte(u, t, n);
        });
}

}  // namespace

void BrickManager::MoveDownBrick(int i_eventOccuredBrickIndex) {
    const int u = i_eventOccuredBrickIndex - kLine;
    if (u < kLine || u >= InGameData::GetIntBrickListSize() || Value(u) == 0) return;
    const int n = EmptyCellsBelow(u);
    if (n == 0) {
        // Nothing can fall: this brick is at rest. A brick already back in the pool keeps its
        // bar off.
        if (!GetGameOverCheckerCollider() && GetGameObject().ActiveInHierarchy()) {
            TurnOnGameOverChecker();
        }
        return;
    }
    BrickManager* faller = BrickAtIndex(u);
    if (!faller || faller->e_myMovingStatus != e_BrickMoveStatus::CanMove) return;
    faller->e_myMovingStatus = e_BrickMoveStatus::WillMoveDown;
    faller->HoldPendingMove();
    const int t = u + kLine * n;
    engine::Ref<BrickManager> brick(*faller);
    engine::Sequence fall = Tweens().CreateSequence();
    fall.AppendInterval(CDefine::f_mergeInterval)
        .Append(LocalMove(brick, AnchorLocalPosition(t),
                          CDefine::f_brickMoveMergeSpeed * static_cast<float>(n)));
    fall.SetEase(engine::Ease::OutCubic)
        .SetLink(faller->GetGameObject().Watch())
        .OnComplete([brick, u, t, n] { Land(brick, u, t, n); });
    faller->MoveDownBrick(u, n);
}

namespace {

// A fall asked for but not yet begun counts as a move in flight: between a merge's end and the
// fall into the cell it freed there is a frame in which nothing else is pending, and a shot
// released then would land in the cell the falling brick is about to take. The entry lives as
// long as the waiting routine, so a routine stopped with its brick leaves no entry behind.
struct ScheduledFall {
    ScheduledFall() { InGameData::AddMovingBrick(); }
    ~ScheduledFall() { InGameData::RemoveMovingBrick(); }
    ScheduledFall(const ScheduledFall&) = delete;
    ScheduledFall& operator=(const ScheduledFall&) = delete;
};

}  // namespace

engine::Routine BrickManager::CoMoveDownBrick(int i_eventOccuredBrickIndex, float f_delay) {
    ScheduledFall pending;
    co_await engine::WaitForSeconds(f_delay);
    // The fall itself adds its own entry before this one goes.
    MoveDownBrick(i_eventOccuredBrickIndex);
}

void BrickManager::MoveDownBrick(int i_myBrickIndex, int i_moveDownCount) {
    const int n = i_moveDownCount;
    const int u2 = i_myBrickIndex - kLine;
    if (n <= 0 || u2 < kLine || u2 >= InGameData::GetIntBrickListSize() || Value(u2) == 0) return;
    BrickManager* faller = BrickAtIndex(u2);
    // A brick about to merge stays where it is, and so does everything behind it.
    if (!faller || faller->e_myMovingStatus != e_BrickMoveStatus::CanMove) return;
    faller->e_myMovingStatus = e_BrickMoveStatus::WillMoveDown;
    faller->HoldPendingMove();
    const int t = u2 + kLine * n;
    engine::Ref<BrickManager> brick(*faller);
    engine::Sequence fall = Tweens().CreateSequence();
    fall.Append(LocalMove(brick, AnchorLocalPosition(t),
                          CDefine::f_brickMoveMergeSpeed * static_cast<float>(n)))
        .AppendInterval(CDefine::f_mergeInterval);
    fall.SetEase(engine::Ease::OutCubic)
        .SetLink(faller->GetGameObject().Watch())
        .OnComplete([brick, u2, t, n] { Land(brick, u2, t, n); });
    if (Value(u2) != 0) {
        faller->StartCoroutine(faller->CoMoveDownBrick(u2, n, CDefine::f_brickDownDelay));
    }
}

engine::Routine BrickManager::CoMoveDownBrick(int i_myBrickIndex, int i_moveDownCount,
                                              float f_delay) {
    co_await engine::WaitForSeconds(f_delay);
    MoveDownBrick(i_myBrickIndex, i_moveDownCount);
}

void BrickManager::MoveDownBrickCompelte(int i_myBrickIndex, int i_targetBrickIndex,
                                         int /*i_moveCount*/) {
    const int u = i_myBrickIndex;
    const int t = i_targetBrickIndex;
    if (BrickManager* from = BrickAtIndex(u)) from->e_myMovingStatus = e_BrickMoveStatus::CanMove;
    if (BrickManager* to = BrickAtIndex(t)) to->e_myMovingStatus = e_BrickMoveStatus::CanMove;
    const int value = Value(u);
    if (value == 0) {
        // The source cell was emptied while the brick fell (the hammer or a continue took it):
        // the board stays as it is, but this fall's pending move ends here, since no scan will
        // follow to remove it and the next brick would never be loaded.
        ReleasePendingMoves();
        return;
    }
    InGameData::MoveCell(u, t);
    BrickManager* moved = BrickAtIndex(t);
    if (moved) {
        moved->i_brickManagerIndex = t;
        moved->SetSortingOrder(1000 - 10 * t);
    }
    CPrefs::SaveLastActionedPos(t);
    if (moved) {
        HandPendingMovesTo(*moved);
        moved->SetupBrickMatrixMerge(t);
    } else {
        ReleasePendingMoves();
    }
}

engine::Routine BrickManager::MoveDownBrickWithDelay(int i_eventOccuredBrickIndex,
                                                     float delayTime) {
    // The emptied cell is about to be refilled from its upper side: no shot may land in it now.
    ScheduledFall pending;
    co_await engine::WaitForSeconds(delayTime);
    MoveDownBrick(i_eventOccuredBrickIndex);
    brick_calls::ReturnToPool(GetGameObject());
}

engine::Routine BrickManager::SetupBrickMatrixMergeWithDealy(int i_myBrickIndex, float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    ScanBrickMatrixMerge(i_myBrickIndex);
}
