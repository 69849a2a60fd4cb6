/*
 * Plays one shot ahead: ChooseColumn has ScoreColumn rate the five columns, and each rating rests
 * on the cell LandingCell finds and the values around it. The board is a flat list, index row * 5
 * + column, where 0 means empty. No state is kept between calls.
 */
#include "BotStrategy.h"

#include <climits>
#include <cstdlib>

namespace bot {

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 7;

// An index outside the list reads as empty, so a short or empty list acts as a board with free
// cells.
int At(const std::vector<int>& cells, int i) {
    return i >= 0 && i < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(i)] : 0;
}

}  // namespace

int LandingCell(const std::vector<int>& cells, int column) {
    for (int row = kRows - 1; row >= 0; --row) {
        const int i = row * kColumns + column;
        if (At(cells, i) == 0) return i;
    }
    return -1;
}

int ScoreColumn(const std::vector<int>& cells, int waiting, int column) {
    const int target = LandingCell(cells, column);
    if (target < 0) return INT_MIN;
    const int row = target / kColumns;
    const int col = target % kColumns;
    int equal = 0;
    int bigger = 0;
    if (col > 0 && At(cells, target - 1) == waiting) ++equal;
    if (col < kColumns - 1 && At(cells, target + 1) == waiting) ++equal;
    if (row < kRows - 1 && At(cells, target + 5) == waiting) ++equal;
    // A neighbour of twice the value grows from the merge this brick will make later.
    if (col > 0 && At(cells, target - 1) == waiting * 2) ++bigger;
    if (col < kColumns - 1 && At(cells, target + 1) == waiting * 2) ++bigger;
    if (row < kRows - 1 && At(cells, target + 5) == waiting * 2) ++bigger;
    // One equal neighbour landing on row 3 gives 100 + 18 = 118; two doubles on row 6 give only 24
    // + 36 = 60.
    int score = equal * 100 + bigger * 12 + row * 6;
    // A small brick under a big one blocks it for a long time.
    if (row < kRows - 1 && equal == 0 && At(cells, target + 5) > waiting * 4) score -= 10;
    if (row <= 1) score -= 60;
    return score;
}

int ChooseColumn(const std::vector<int>& cells, int waiting) {
    // Stays 2 when every column is full, since INT_MIN never beats INT_MIN.
    int best = 2;
    int bestScore = INT_MIN;
    const int order[kColumns] = {2, 1, 3, 0, 4};
    for (int column : order) {
        const int score = ScoreColumn(cells, waiting, column);
        if (score > bestScore) {
            bestScore = score;
            best = column;
        }
    }
    return best;
}

}  // namespace bot
