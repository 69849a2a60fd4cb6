#pragma once

#include <cstdint>
#include <vector>

// What a finished game pays: the bonuses of the result screen, computed once when the game ends
// without a continue and credited in the same transaction that clears the saved board. The
// result screen only shows the credited record.
struct GameResultInput {
    std::int64_t i_brickValueSum = 0;  // the sum of the brick values left on the board
    int i_shootCount = 0;              // shots this game
    int i_highestCombo = 0;            // highest combo this game
    int i_skinBonus = 0;               // gold bonus of the owned skins
    int i_tutorialProgress = 0;        // tutorial progress count at the end of the game
};

struct GameResult {
    // The tutorial's game pays a special bonus once, at this progress count.
    static constexpr int kSpecialBonusProgress = 24;
    static constexpr int kSpecialBonusGold = 600;

    int i_finalBrickBonusValue = 0;  // gold: floor(0.1 x brick values)
    int i_finaBrickShootlValue = 0;  // gold: floor(0.1 x shots)
    int i_comboResultValue = 0;      // ruby: highest combo - 3, not below 0
    int i_finalSkinBonusValue = 0;   // gold: the skin bonus
    int i_tutorialBonusValue = 0;    // gold: 600 at tutorial progress 24, else 0
    int i_finalGoldValue = 0;        // the gold total
    int i_finalRubyValue = 0;        // the ruby total

    // The bonuses of one game. The tenths are single-precision products rounded down, as the
    // result screen has always counted them; totals saturate instead of overflowing.
    static GameResult Compute(const GameResultInput& input);
    // Credits a result in one transaction (joining the caller's, which also clears the board):
    // gold and ruby as free gains, one more game played, today's "play" mission, and, for the
    // tutorial's game, the tutorial's step past the special bonus, so it is never paid twice.
    static void Credit(const GameResult& result);

    bool HasSpecialBonus() const { return i_tutorialBonusValue > 0; }
    bool operator==(const GameResult&) const = default;
};

// How the result screen splits the gold it shows into flying coins: pieces of 20 below 141 gold,
// else of 70; the last piece carries the remainder. 0 gold makes no coins.
std::vector<int> SplitResultCoins(int totalGold);
