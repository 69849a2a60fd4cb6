/*
 * Gathers the faults of the live board as lines of text; an empty list means that no rule was
 * found broken. One pass compares each cell's value with its brick object and its saved value, a
 * second looks for holes in the columns, and a third looks for equal neighbours. Cells are
 * numbered row by row, five to a row, so cell 17 is row 3, column 2.
 */
#include "BoardInvariants.h"

#include <fmt/format.h>

#include "board/BrickManager.h"
#include "board/InGameData.h"
#include "core/CPrefs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"

namespace bot {

std::vector<std::string> CheckAtRest() {
    std::vector<std::string> broken;
    constexpr int kCells = 35;
    // The passes below use indexes up to 34, so a board of another size ends the check here with
    // this one line.
    if (InGameData::GetIntBrickListSize() != kCells) {
        broken.push_back("the board has no cells");
        return broken;
    }
    if (!InGameData::GetBrickCanMove())
        broken.push_back(fmt::format("{} moves still pending", InGameData::GetBoolBrickValue()));
    for (int i = 0; i < kCells; ++i) {
        const int value = InGameData::GetBrickValueAtIndex(i);
        engine::GameObject* obj = InGameData::GetBrickObjectAtIndex(i);
        // Value and object must be both present or both absent: a value of 4 with a null object is
        // reported, and the cell's other checks are skipped.
        if ((value != 0) != (obj != nullptr)) {
            broken.push_back(
                fmt::format("cell {}: value {} but {}", i, value, obj ? "a brick" : "no brick"));
            continue;
        }
        // This comes before the null check so that empty cells are compared too: a saved 8 under
        // an empty cell is a fault.
        if (CPrefs::ReturnIndexValue(i) != value)
            broken.push_back(fmt::format("cell {}: value {} but saved {}", i, value,
                                         CPrefs::ReturnIndexValue(i)));
        if (!obj) continue;
        BrickManager* brick = obj->GetComponent<BrickManager>();
        if (!brick) {
            broken.push_back(fmt::format("cell {}: the object is no brick", i));
            continue;
        }
        if (brick->i_brickManagerIndex != i)
            broken.push_back(fmt::format("cell {}: the brick thinks it is at {}", i,
                                         brick->i_brickManagerIndex));
        if (brick->e_myMovingStatus != e_BrickMoveStatus::CanMove)
            broken.push_back(fmt::format("cell {}: the brick is not at rest (status {})", i,
                                         static_cast<int>(brick->e_myMovingStatus)));
        if (!brick->GetGameOverCheckerCollider())
            broken.push_back(fmt::format("cell {}: the game-over bar is off", i));
    }
    for (int column = 0; column < 5; ++column) {
        bool gap = false;
        // Goes from row 6 upwards, so a brick met after an empty cell has a hole beneath it. With
        // 4 in row 6, 0 in row 5 and 8 in row 4, row 4 is named. The break keeps it to one line
        // per column.
        for (int row = 6; row >= 1; --row) {
            const int value = InGameData::GetBrickValueAtIndex(row * 5 + column);
            if (value == 0) {
                gap = true;
            } else if (gap) {
                broken.push_back(fmt::format("column {}: a hole under row {}", column, row));
                break;
            }
        }
    }
    for (int i = 0; i < kCells; ++i) {
        const int v = InGameData::GetBrickValueAtIndex(i);
        if (v == 0 || v >= 16384) continue;
        // Looking only right and down meets each pair once. Column 4 has no right neighbour: cells
        // 4 and 5 follow each other in number but lie in different rows.
        if (i % 5 != 4 && InGameData::GetBrickValueAtIndex(i + 1) == v)
            broken.push_back(fmt::format("cells {} and {}: equal bricks side by side", i, i + 1));
        if (i + 5 < kCells && InGameData::GetBrickValueAtIndex(i + 5) == v)
            broken.push_back(
                fmt::format("cells {} and {}: equal bricks one above the other", i, i + 5));
    }
    return broken;
}

}  // namespace bot
