#pragma once

#include <memory>
#include <vector>

#include "board/BrickMergeData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The component of every brick (pool name "A_brick", tag "BrickObj"): its image, its cell and its
// movement status, and the board's own rules that run on bricks: the merge scan of a brick that
// came to rest, the merges of two to five equal bricks with their timelines, the falls that fill
// emptied cells, and the item effects on one brick. Merges and falls feed each other: a merge
// empties cells, the bricks behind them fall, a fallen brick scans again, until a scan finds
// nothing.
//
// The scene builds the brick and sets the reference fields. Board bricks are children of the
// board transform (InGameManager.t_brickPosition, whose child k is the anchor of cell k); a brick
// without a controller in the scene takes its parent as the board. Every method runs on the main
// thread, from a frame, a tween callback or a routine; nothing returned is owned by the caller.
//
// Source files: BrickManager.cpp (fields, scan, items), BrickManagerMerge.cpp (the merge family
// and its timelines), BrickManagerFall.cpp (falls and delayed scans).
class BrickManager : public engine::Behaviour {
  public:
    // ---- Fields (set by the scene; the status starts at rest) ----
    // The brick's image (its value's sprite).
    engine::Ref<engine::SpriteRenderer> brickSpriteImage;
    // The cell the brick occupies.
    int i_brickManagerIndex = 0;
    // Backdrop drawn just below the image.
    engine::Ref<engine::SpriteRenderer> brickLevelBackGround;
    e_BrickMoveStatus e_myMovingStatus = e_BrickMoveStatus::CanMove;
    // The last combo effect this brick spawned.
    engine::Ref<engine::GameObject> comboEffect;
    // Child "GameOverBar" with a trigger box collider: on while the brick rests on the board.
    engine::Ref<engine::GameObject> gameOverCheckBar;
    // This brick's own merge record.
    BrickMergeData brickMergeData;

    // How far (world y) a before-merge effect rises as it plays.
    static constexpr float kBeforeMergeEffectRise = 0.07f;

    // ---- Pending moves this brick answers for ----
    // A move of this brick (its shot, its fall) adds one pending-move entry that the brick holds
    // until the scan that ends the move removes it; a merge takes the entries over. A scan that
    // merely looks at a brick at rest (the whole-board rescan, a neighbour's hand-over, the magic
    // item's rescan) holds nothing and so removes nothing: another move's entry stays counted
    // while that move still plays.
    // Adds one entry on this brick's behalf.
    void HoldPendingMove();
    // Removes every entry this brick holds (none: nothing happens).
    void ReleasePendingMoves();
    // Hands this brick's entries to another brick (the survivor of a merge it moves into).
    void HandPendingMovesTo(BrickManager& other);
    // Entries this brick holds.
    int HeldPendingMoves() const { return m_heldMoves; }
    // A brick leaving the board (into the pool) takes its entries with it.
    void OnDisable() override;

    // ---- Merge scan ----
    // Clears the merge record, then scans from cell i (ScanBrickMatrixMerge). Returns the record.
    BrickMergeData SetupBrickMatrixMerge(int i);
    // The scan of this brick at cell i: finds equal resting neighbours and starts one merge; an
    // empty down-side cell starts this brick's fall instead; an equal upper neighbour alone is
    // handed its own scan. Without a merge the brick rests: its game-over bar goes on, its cell
    // stays as the cell door saved it and one pending move is removed. Returns a copy of the
    // record.
    BrickMergeData ScanBrickMatrixMerge(int i);
    // min(value(i) * 2^count, 16384).
    int ReturnMergeResultValue(int i, int count);

    // ---- Merges (start; the timeline ends in the matching Complete) ----
    // Named entry points over one merge that takes its targets as a list.
    // Two bricks, way Left, Right or Down (Down: the target at i + 5 survives).
    void MergeAndDestroyBricks(e_BrickDirection mergedWay, int i, int target, int count);
    // Three bricks, ways 5 to 10; this brick survives.
    void MergeAndDestroyBricks(e_BrickDirection mergedWay, int i, int target1, int target2,
                               int count);
    // Four bricks, ways 11 to 14.
    void MergeAndDestroyBricks(e_BrickDirection mergedWay, int i, int target1, int target2,
                               int target3, int count);
    // Five bricks, way 15.
    void MergeAndDestroyBricks(e_BrickDirection mergedWay, int i, int target1, int target2,
                               int target3, int target4, int count);
    // The ends of the merges: score, highest level, the board updated and saved, the emptied
    // cells refilled, then the survivor scans again (or falls) as the merge's size says.
    void MergeAndDestroyBricksComplete(e_BrickDirection mergedWay, int i, int target,
                                       int i_mergeResultValue);
    void MergeAndDestroyBricksComplete(e_BrickDirection mergedWay, int i, int target1, int target2,
                                       int i_mergeResultValue);
    void MergeAndDestroyBricksComplete(e_BrickDirection mergedWay, int i, int target1, int target2,
                                       int target3, int i_mergeResultValue);
    void MergeAndDestroyBricksComplete(e_BrickDirection mergedWay, int i, int target1, int target2,
                                       int target3, int target4, int i_mergeResultValue);

    // ---- Game-over bar ----
    void TurnOnGameOverChecker();
    void TurnOffGameOverChecker();
    // True when the bar's collider is enabled.
    bool GetGameOverCheckerCollider() const;

    // ---- Effects ----
    // Each effect back to local scale 1 and into the pool.
    void ResetBrickEffect(const std::vector<engine::Ref<engine::GameObject>>& effectArray);
    // The floating points (and combo) text of a merge: "ComboEffect" from the pool beside the
    // survivor at p, 0.3 to the right for a scanning brick in columns 0-2, else to the left.
    void ShowComboEffect(engine::Vec2 v2TargetPosition, int i_myBrickIndex, int i_gotScore);

    // ---- Items, on the brick at its own cell ----
    // Magic: the value doubles, the sprite follows, and the brick scans again 0.4 s later.
    void UpgradeBrickWithIndex();
    // Hammer (and continue): the brick vanishes from its cell; 0.3 s later the bricks on its upper
    // side fall and it returns to the pool.
    void DestroyBrickWithIndex();

    // ---- Falls ----
    // Cell e was emptied: the brick at e - 5 falls as far as its column is free, and the bricks
    // behind it follow. Bricks in row 0 never fall.
    void MoveDownBrick(int i_eventOccuredBrickIndex);
    // Waits f_delay seconds (game time), then MoveDownBrick(e) on this brick.
    engine::Routine CoMoveDownBrick(int i_eventOccuredBrickIndex, float f_delay);
    // Continues a falling stack: the brick at i - 5 falls by the same count.
    void MoveDownBrick(int i_myBrickIndex, int i_moveDownCount);
    // Waits f_delay seconds, then MoveDownBrick(i, n) on this brick.
    engine::Routine CoMoveDownBrick(int i_myBrickIndex, int i_moveDownCount, float f_delay);
    // Ends one brick's fall from cell u to cell t: the cell moves, is saved, and the brick scans.
    void MoveDownBrickCompelte(int i_myBrickIndex, int i_targetBrickIndex, int i_moveCount);
    // Waits delayTime, MoveDownBrick(e) on this brick, then returns this brick to the pool.
    engine::Routine MoveDownBrickWithDelay(int i_eventOccuredBrickIndex, float delayTime);
    // Waits delayTime, then scans from cell i without clearing the merge record first.
    engine::Routine SetupBrickMatrixMergeWithDealy(int i_myBrickIndex, float delayTime);

  private:
    struct MergePlan;
    int m_heldMoves = 0;
    // The board transform: the controller's, else this brick's parent; null when neither.
    engine::Transform* Board() const;
    // Local position of cell k's anchor on the board (this brick's own when there is none).
    engine::Vec3 AnchorLocalPosition(int k) const;
    // Image order and backdrop order (one below).
    void SetSortingOrder(int imageOrder);
    // Shows the sprite of a value in the selected brick skin.
    void ShowValue(int value);
    // Starts CoMoveDownBrick(e, f_brickDownDelay) on this brick.
    void StartFallInto(int e);
    // The first half of the scan of cell i: counts the equal neighbours at rest into the merge
    // record and returns them as a pattern (left 1, right 2, down 4, upper 8); on the way it
    // starts this brick's fall into an empty cell below (no merge then) or hands an equal upper
    // neighbour its own scan.
    unsigned FindMergePattern(int i);
    // Starts the merge a pattern of equal neighbours makes (its way and targets from a table).
    void StartMergeOf(unsigned pattern, int i);
    // The common start of every merge: effects, statuses, counter, before-merge wait, main merge.
    void BeginMerge(e_BrickDirection way, int i, const std::vector<int>& targets, int count);
    // The main merge's timeline (see BrickManagerMerge.cpp).
    void RunMainMerge(const std::shared_ptr<MergePlan>& plan);
    // True while every brick of the merge still holds the cell it merged from.
    static bool MergeStillOnBoard(const MergePlan& plan);
    // A merge that lost bricks (a continue cleared them) changes nothing: the bricks still on
    // the board go back to rest where they are.
    static void AbandonMerge(const MergePlan& plan);
    // The one end of every merge, the targets as a list: a pair or a family.
    void CompleteMerge(e_BrickDirection way, int i, const std::vector<int>& targets, int result);
    // The end of a merge of two bricks (t: the other brick's cell).
    void CompletePairMerge(e_BrickDirection mergedWay, int i, int t, int result);
    // The end of a merge of three to five bricks.
    void CompleteFamilyMerge(e_BrickDirection way, int i, const std::vector<int>& targets,
                             int result);
};

// The brick component of a cell's object, or null.
BrickManager* BrickAtIndex(int i);
