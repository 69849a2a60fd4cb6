#pragma once

#include <vector>

// A simple, deterministic way to play: shoot where the waiting brick merges at once with the
// most equal neighbours; otherwise where it lands farthest from the launcher, next to a brick it
// can grow into, and never into a column that is nearly full.
namespace bot {

// The landing cell of a shot into a column (first empty cell from row 6 towards row 0), or -1
// when the column is full.
int LandingCell(const std::vector<int>& cells, int column);

// How good a shot of `waiting` into `column` looks (higher is better; a full column is the
// lowest possible).
int ScoreColumn(const std::vector<int>& cells, int waiting, int column);

// The best column for the waiting brick (ties go to the column nearest the middle).
int ChooseColumn(const std::vector<int>& cells, int waiting);

}  // namespace bot
