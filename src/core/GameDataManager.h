#pragma once

#include <vector>

#include "core/CSVReader.h"
#include "engine/scene/Behaviour.h"

// The app-wide data manager of the lobby. For now it holds what the puzzle needs: the brick
// generation table and the draw of a brick exponent; its lobby duties come with the lobby.
class GameDataManager : public engine::Behaviour {
  public:
    // The rows of "Brick_Chance_Table" (columns "No", "Min_value", "Max_value"), shared by every
    // instance; empty until read.
    static inline std::vector<CSVRow> brickChanceTableList;
    // True once the table has been read in this run (a table without rows counts as read).
    static inline bool b_brickChanceTableRead = false;

    // Reads "Brick_Chance_Table" into brickChanceTableList.
    static void InitBrickGenerationChance();
    // An exponent drawn from the table: r uniform in [MIN_CHANCE, MAX_CHANCE] (both ends
    // possible); the first row with Min_value < r <= Max_value gives its "No"; 0 when no row
    // matches. Reads the table first when it has not been read.
    static int ReturnRandValue();
    // The same draw for a given r (tests and tools).
    static int ReturnValueForDraw(float r);
};
