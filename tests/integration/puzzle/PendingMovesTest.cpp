// No shot is taken while any brick flies, merges or falls, however the moves were started: the
// whole-board rescan of a resumed game starts merges and falls of its own, and the scans of the
// bricks at rest around them must not count those moves as finished. The fixture's check of the
// board at rest runs after every frame in which a shot would be taken.
#include "PuzzleFixture.h"

namespace {

// Sends a shot into the column every frame until one is taken; returns the board as it stood
// when the shot was accepted (the shot brick is still on its way, in no cell).
std::array<int, 35> ShootAsSoonAsTaken(bot::PuzzleDriver& game, int column, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (!game.Shoot(column).value("accepted", false)) continue;
        std::array<int, 35> atShot{};
        const std::vector<int> cells = game.Cells();
        for (size_t i = 0; i < atShot.size() && i < cells.size(); ++i)
            atShot[i] = cells[i];
        return atShot;
    }
    ADD_FAILURE() << "no shot was taken in " << maxFrames << " frames";
    return {};
}

TEST_F(PuzzleTest, AResumedHoleIsFilledBeforeAShotCanTakeItsCell) {
    // A quit in the middle of a fall: column 0 holds a 2 in row 6 and a 4 in row 4, row 5 empty.
    SavedGame saved;
    saved.Cell(30, 2).Cell(20, 4);
    saved.queue = {8, 16, 32, 64, 128};
    Open(saved);
    const Board atShot = ShootAsSoonAsTaken(*game, 0, 120);
    Board fallen{};
    fallen[30] = 2;
    fallen[25] = 4;
    EXPECT_EQ(atShot, fallen) << "the shot was taken while the 4 still fell:\n" << Rows(atShot);
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    Board expected = fallen;
    expected[20] = 8;
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
}

TEST_F(PuzzleTest, AResumedMergeOfFiveBricksEndsBeforeAShotIsTaken) {
    // Five 4s in a plus around cell 22, resting on columns of other values; the rescan starts
    // with the last-actioned cell, so the centre takes all four neighbours at once.
    SavedGame saved;
    saved.Cell(31, 16).Cell(26, 32).Cell(21, 4);
    saved.Cell(32, 8).Cell(27, 4).Cell(22, 4).Cell(17, 4);
    saved.Cell(33, 64).Cell(28, 128).Cell(23, 4);
    saved.lastActioned = 22;
    saved.queue = {2, 2, 2, 2, 2};
    Open(saved);
    // The merged 64 falls from cell 22 into the freed cell 27.
    Board merged{};
    merged[31] = 16;
    merged[26] = 32;
    merged[32] = 8;
    merged[27] = 64;
    merged[33] = 64;
    merged[28] = 128;
    const Board atShot = ShootAsSoonAsTaken(*game, 4, 240);
    EXPECT_EQ(atShot, merged) << "the shot was taken during the merge:\n" << Rows(atShot);
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    Board expected = merged;
    expected[34] = 2;
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
}

TEST_F(PuzzleTest, ShotsSentEveryFrameNeverLandDuringAChain) {
    // A chain on a fresh board: every frame a shot is tried; the board's rules at rest hold in
    // every frame the game takes one, and every brick shot is on the board or merged into it.
    OpenFresh(11);
    int taken = 0;
    for (int frame = 0; frame < 1800 && !BoardState()["game_over"].get<bool>(); ++frame) {
        if (!game->Popups().empty()) break;
        if (game->Shoot(frame % 5).value("accepted", false)) ++taken;
    }
    EXPECT_GT(taken, 10);
    EXPECT_EQ(BoardState()["shots"].get<int>(), taken);
}

}  // namespace
