// A second game in the same process plays as the first: the puzzle scene's statics start afresh
// when the scene is built, whatever the game before left in them.
#include <filesystem>

#include "PuzzleFixture.h"

namespace {

// Two equal bricks left side by side merge as soon as the game opens, with no release to reset
// the combo first: the score they give depends on the combo the scene starts with.
SavedGame TwoEqualBricks() {
    SavedGame saved;
    saved.Cell(30, 2).Cell(31, 2);
    return saved;
}

TEST_F(PuzzleTest, ASecondGameInTheSameProcessScoresAsTheFirst) {
    Open(TwoEqualBricks());
    ASSERT_TRUE(game->WaitUntilAtRest());
    const int first = Score();
    ASSERT_GT(first, 0);
    // The first game's merge left a combo running; the next game opens on a fresh data folder.
    ASSERT_GT(BoardState()["combo"].get<int>(), 0);
    game.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Open(TwoEqualBricks());
    EXPECT_EQ(BoardState()["combo"], 0);
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_EQ(Score(), first);
}

}  // namespace
