/*
 * Checks a resting board against its rules and reports each breach as a line of text. CheckAtRest
 * first makes sure the cell list has its full size, because the helpers index into it, and then
 * passes one shared list through them, so a single call can report several breaches. Most helpers
 * go from the cells to the bricks; the pool check goes the other way, from the objects back to
 * their cells.
 */
#include "board/BoardInvariants.h"

#include <fmt/format.h>

#include "board/BrickManager.h"
#include "board/CObjectPoolingManager.h"
#include "board/InGameData.h"
#include "core/CDefine.h"
#include "engine/scene/GameObject.h"

namespace BoardInvariants {

namespace {

constexpr int kCells = CDefine::i_sizeOfDefaultList;
constexpr int kLine = CDefine::i_lineSize;

void CheckCells(std::vector<std::string>& broken) {
    for (int i = 0; i < kCells; ++i) {
        const int value = InGameData::GetBrickValueAtIndex(i);
        engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(i);
        // Both sides are compared as yes or no. A cell with value 64 and no object is reported
        // here and then skipped, since the checks below need the two to agree.
        if ((value != 0) != (obj != nullptr)) {
            broken.push_back(
                fmt::format("cell {}: value {} but {}", i, value, obj ? "a brick" : "no brick"));
            continue;
        }
        if (value != 0 && !InGameData::IsBrickValue(value))
            broken.push_back(fmt::format("cell {}: {} is no brick value", i, value));
        // Value and object agree from here on, so a null object means a properly empty cell.
        if (!obj) continue;
        BrickManager* brick = obj->GetComponent<BrickManager>();
        if (!brick) {
            broken.push_back(fmt::format("cell {}: the object is no brick", i));
            continue;
        }
        if (!obj->ActiveInHierarchy()) broken.push_back(fmt::format("cell {}: brick pooled", i));
        if (brick->i_brickManagerIndex != i)
            broken.push_back(fmt::format("cell {}: the brick thinks it is at {}", i,
                                         brick->i_brickManagerIndex));
        if (brick->e_myMovingStatus != e_BrickMoveStatus::CanMove)
            broken.push_back(fmt::format("cell {}: the brick is not at rest (status {})", i,
                                         static_cast<int>(brick->e_myMovingStatus)));
        if (brick->HeldPendingMoves() != 0)
            broken.push_back(fmt::format("cell {}: the brick holds {} pending moves", i,
                                         brick->HeldPendingMoves()));
        if (!brick->GetGameOverCheckerCollider())
            broken.push_back(fmt::format("cell {}: the game-over bar is off", i));
    }
}

void CheckColumns(std::vector<std::string>& broken) {
    for (int column = 0; column < kLine; ++column) {
        // The walk goes from the lowest row upwards. Once an empty cell is met, any brick higher
        // up has a hole beneath it. With bricks in rows 6, 5 and 3, row 4 sets gap and row 3 is
        // reported; the break keeps it to one line per column.
        bool gap = false;
        for (int row = CDefine::i_rowMax; row >= 1; --row) {
            const int value = InGameData::GetBrickValueAtIndex(row * kLine + column);
            if (value == 0) {
                gap = true;
            } else if (gap) {
                broken.push_back(fmt::format("column {}: a hole under row {}", column, row));
                break;
            }
        }
    }
}

void CheckNoMergeLeft(std::vector<std::string>& broken) {
    for (int i = 0; i < kCells; ++i) {
        const int v = InGameData::GetBrickValueAtIndex(i);
        // Empty cells are equal to each other without being a breach, and bricks from
        // NOT_MERGE_VALUE up may touch their equals.
        if (v == 0 || v >= CDefine::NOT_MERGE_VALUE) continue;
        // Only the right and the lower neighbour are compared, so a touching pair is reported
        // once. The last column is left out because i + 1 would be the first cell of the next row.
        if (i % kLine != kLine - 1 && InGameData::GetBrickValueAtIndex(i + 1) == v)
            broken.push_back(fmt::format("cells {} and {}: equal bricks side by side", i, i + 1));
        if (i + kLine < kCells && InGameData::GetBrickValueAtIndex(i + kLine) == v)
            broken.push_back(
                fmt::format("cells {} and {}: equal bricks one above the other", i, i + kLine));
    }
}

void CheckPool(const engine::GameObject* waitingBrick, std::vector<std::string>& broken) {
    CObjectPoolingManager* pool = CObjectPoolingManager::instance();
    if (!pool) return;
    for (const auto& ref : pool->poolingObjectsList) {
        const engine::GameObject* obj = ref.Get();
        if (!obj || obj->GetName() != CDefine::NEW_BRICK || !obj->ActiveSelf()) continue;
        if (obj == waitingBrick) continue;
        const BrickManager* brick = obj->GetComponent<BrickManager>();
        // An object without a BrickManager gets -1, which fails the range test below, so it is
        // reported as well.
        const int at = brick ? brick->i_brickManagerIndex : -1;
        // The brick's own index is not enough: the cell must hold this same object. If two bricks
        // both claim cell 10, the one that cell does not hold is reported.
        const bool inCell = at >= 0 && at < kCells && InGameData::GetBrickObjectAtIndex(at) == obj;
        if (!inCell)
            broken.push_back(
                fmt::format("a brick is out of the pool without a cell (it says {})", at));
    }
}

}  // namespace

std::vector<std::string> CheckAtRest(const engine::GameObject* waitingBrick) {
    std::vector<std::string> broken;
    if (InGameData::GetIntBrickListSize() != kCells) {
        broken.push_back("the board has no cells");
        return broken;
    }
    if (!InGameData::GetBrickCanMove())
        broken.push_back(fmt::format("{} moves still pending", InGameData::GetBoolBrickValue()));
    CheckCells(broken);
    for (std::string& line : InGameData::SavedCellsOutOfStep())
        broken.push_back(std::move(line));
    CheckColumns(broken);
    CheckNoMergeLeft(broken);
    CheckPool(waitingBrick, broken);
    return broken;
}

}  // namespace BoardInvariants
