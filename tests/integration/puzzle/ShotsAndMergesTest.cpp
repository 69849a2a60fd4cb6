// Shots and merges as a player makes them: a board left by an earlier run is resumed with its
// queue, the player shoots the waiting brick into a column, and the board is read once it has
// come to rest with the next brick loaded.
#include <map>

#include "PuzzleFixture.h"

namespace {

struct ShotCase {
    const char* name;
    std::map<int, int> before;  // cell -> value
    int waiting;
    int column;
    std::map<int, int> after;  // the whole board at rest
    int score;                 // the current score afterwards
};

std::array<int, 35> BoardOf(const std::map<int, int>& cells) {
    std::array<int, 35> b{};
    for (auto [i, v] : cells)
        b[static_cast<size_t>(i)] = v;
    return b;
}

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

class ShotTest : public PuzzleTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotTest, TheBoardComesToRestAsTheRulesSay) {
    const ShotCase& c = GetParam();
    SavedGame saved;
    for (auto [i, v] : c.before)
        saved.Cell(i, v);
    saved.queue = {c.waiting, 2, 2, 2, 2};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    ASSERT_EQ(BoardState()["waiting"], c.waiting);
    ShootAndSettle(c.column);
    EXPECT_EQ(Cells(), BoardOf(c.after)) << "got\n"
                                         << Rows(Cells()) << "wanted\n"
                                         << Rows(BoardOf(c.after));
    EXPECT_EQ(Score(), c.score);
    // Every cell at rest is in the store as it is on the board.
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(TextPref("MKV" + std::to_string(i)),
                  std::to_string(Cells()[static_cast<size_t>(i)]))
            << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Shots, ShotTest,
    ::testing::Values(
        // Landing cells.
        ShotCase{"EmptyColumnLandsInRow6", {}, 2, 3, {{33, 2}}, 0},
        ShotCase{"RowsSixToThreeFullLandsInRow2",
                 {{31, 4096}, {26, 2048}, {21, 1024}, {16, 512}},
                 2,
                 1,
                 {{31, 4096}, {26, 2048}, {21, 1024}, {16, 512}, {11, 2}},
                 0},
        // A shot onto an equal brick in its column: the lower brick survives.
        ShotCase{"VerticalMerge", {{31, 4}}, 4, 1, {{31, 8}}, 8},
        // Between two equal bricks: the landing brick survives; the two emptied cells are
        // refilled by the bricks above them.
        ShotCase{"LeftRightMergeAndRefill",
                 {{30, 4}, {32, 4}, {25, 64}, {27, 128}},
                 4,
                 1,
                 {{30, 64}, {31, 16}, {32, 128}},
                 16},
        // Left and down equal: the survivor then falls into the freed cell below it.
        ShotCase{
            "LeftDownMergeThenFall", {{30, 64}, {25, 4}, {31, 4}}, 4, 1, {{30, 64}, {31, 16}}, 16},
        // Two equal merges chain: 4 + 4 = 8 at combo 1, then 8 + 8 = 16 at combo 2.
        ShotCase{"ChainScoresWithTheCombo", {{30, 8}, {31, 4}}, 4, 1, {{31, 16}}, 8 * 1 + 16 * 2},
        ShotCase{"TwoBricksOf8192Make16384", {{30, 8192}}, 8192, 1, {{31, 16384}}, 16384},
        ShotCase{"ThreeBricksOf8192AreCappedAt16384",
                 {{30, 8192}, {32, 8192}},
                 8192,
                 1,
                 {{31, 16384}},
                 16384},
        ShotCase{
            "BricksOf16384NeverMerge", {{30, 16384}}, 16384, 1, {{30, 16384}, {31, 16384}}, 0}),
    [](const ::testing::TestParamInfo<ShotCase>& tested) {
        return std::string(tested.param.name);
    });

TEST_F(PuzzleTest, ChainRaisesTheGamesHighestCombo) {
    SavedGame saved;
    saved.Cell(30, 8).Cell(31, 4);
    saved.queue = {4, 2, 2, 2, 2};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ShootAndSettle(1);
    EXPECT_EQ(IntPref("INGAME_HIGHEST_COMBO"), 2);
    EXPECT_EQ(IntPref("INGAME_BRICK_MERGE_COUNT"), 2);
    // The next release starts a new combo.
    ShootInto(3);
    EXPECT_EQ(BoardState()["combo"], 0);
}

TEST_F(PuzzleTest, FivePlusShapeMergesIntoOneBrickSixteenTimesAsBig) {
    // Left behind by a kill in the middle of play: the rescan at start begins with the cell
    // acted on last, which has equal bricks on all four sides.
    SavedGame saved;
    saved.Cell(21, 8).Cell(25, 8).Cell(26, 8).Cell(27, 8).Cell(31, 8).Cell(30, 2).Cell(32, 2);
    saved.lastActioned = 26;
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    // The survivor falls from row 5 into the freed cell of row 6.
    EXPECT_EQ(Cells(), BoardOf({{30, 2}, {31, 128}, {32, 2}})) << Rows(Cells());
    EXPECT_EQ(Score(), 128);
}

TEST_F(PuzzleTest, StackAboveAFreedCellFallsTogether) {
    // Column 1 holds rows 6 to 3; its row-5 brick merges sideways into the shot brick.
    SavedGame saved;
    saved.Cell(30, 64).Cell(31, 2).Cell(26, 4).Cell(21, 32).Cell(16, 128);
    saved.queue = {4, 2, 2, 2, 2};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ShootInto(0);
    // Watch the cell of row 5: emptied by the merge, then filled by the fall.
    int emptiedAt = -1;
    int filledAt = -1;
    for (int frame = 0; frame < 240 && filledAt < 0; ++frame) {
        game->Frames(1);
        const int v = Cells()[26];
        if (emptiedAt < 0 && v == 0) emptiedAt = frame;
        if (emptiedAt >= 0 && v == 32) filledAt = frame;
    }
    ASSERT_GE(emptiedAt, 0);
    ASSERT_GE(filledAt, 0);
    // The fall: a 0.0075 s delay, a 0.012 s wait, 0.2 s for one cell and a 0.15 s bounce.
    const double seconds = (filledAt - emptiedAt) / 60.0;
    EXPECT_NEAR(seconds, 0.0075 + 0.012 + 0.2 + 0.15, 2.5 / 60.0);
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_EQ(Cells(), BoardOf({{30, 64}, {25, 8}, {31, 2}, {26, 32}, {21, 128}})) << Rows(Cells());
}

TEST_F(PuzzleTest, ShotFliesAtTheSpeedOfItsDistanceAndBounces) {
    SavedGame saved;
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ShootInto(2);
    // Landing writes the shot count; the bounce that follows lasts 0.162 s before the scan.
    int landedAt = -1;
    int restedAt = -1;
    for (int frame = 0; frame < 120 && restedAt < 0; ++frame) {
        game->Frames(1);
        Json b = BoardState();
        if (landedAt < 0 && b["shots"] == 1) landedAt = frame;
        if (landedAt >= 0 && b["pending_moves"] == 0) restedAt = frame;
    }
    ASSERT_GE(landedAt, 0);
    ASSERT_GE(restedAt, 0);
    // From the launcher (y -3.44) to row 6 (y 3.20): 6.64 units at 0.0275 s per unit.
    EXPECT_NEAR((landedAt + 2) / 60.0, 6.64 * 0.0275, 2.0 / 60.0);
    EXPECT_NEAR((restedAt - landedAt) / 60.0, 0.075 * 2 + 0.012, 2.0 / 60.0);
}

TEST_F(PuzzleTest, ShootTakesOneShotAtATime) {
    Open(SavedGame{});
    ASSERT_TRUE(game->WaitUntilAtRest());
    Json bad = game->Command({{"cmd", "shoot"}, {"column", 5}});
    EXPECT_FALSE(bad.value("ok", true));
    EXPECT_NE(bad.value("error", std::string()).find("column"), std::string::npos);
    Json first = game->Shoot(0);
    EXPECT_TRUE(first.value("accepted", false));
    EXPECT_EQ(first["cell"], 30);
    // While it flies nothing else is shot, and the board holds no waiting brick.
    EXPECT_FALSE(game->Shoot(4).value("accepted", true));
    EXPECT_EQ(BoardState()["waiting"], 0);
    EXPECT_EQ(BoardState()["pending_moves"], 1);
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_EQ(Cells()[34], 0);
}

}  // namespace
