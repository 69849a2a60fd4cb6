// Save and restore: a killed game resumes with its cells, height, queue and counters; a fresh
// start resets what belongs to the last game and nothing else.
#include <array>

#include "ControllerFixture.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"

namespace {

// The shots put 2, 4 and 8 into columns 0, 1 and 3. No two are equal, so nothing merges and each
// shot lowers the board by one step of 0.28.
TEST_F(ControllerTest, AKilledGameResumesWithItsCellsHeightQueueAndCounters) {
    StoreGame({}, {2, 4, 8, 16, 32});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    for (int column : {0, 1, 3}) {
        Shoot(column);
        ASSERT_TRUE(RunUntilReady());
    }
    // The step after the last shot takes 0.1 s, so this lets the board come to rest before its
    // height is noted.
    Run(0.2f);
    const std::array<int, 35> cells = Cells();
    const std::array<int, 5> queue = StoredQueue();
    const float y = BoardY();
    // Three steps give -3.04 - 0.84 = -3.88. These are asserts because comparing against a
    // restarted game means little if the first game did not get this far.
    ASSERT_NEAR(y, -3.04f - 3 * 0.28f, 1e-4f);
    ASSERT_EQ(InGameData::GetBrickShootCount(), 3);

    // No quit callback runs, so whatever comes back must have been saved while the game was being
    // played.
    Restart();
    Frame();
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(SavedCells(), cells);
    EXPECT_EQ(StoredQueue(), queue);
    EXPECT_EQ(m_controller->newBrickValue, queue[0]);
    EXPECT_NEAR(BoardY(), y, 1e-4f);
    // The controller keeps its own copy of the height, which must agree with the board's transform
    // after a restore.
    EXPECT_NEAR(m_controller->f_brickPositionY, y, 1e-4f);
    EXPECT_EQ(InGameData::GetBrickShootCount(), 3);
    EXPECT_EQ(InGameData::GetGameStats(), e_GameStatus::isPlaying);
}

// A saved board can hold equal neighbours. Start-up has to settle them before a brick is ready:
// the 4s in cells 30 and 31 become one 8 in cell 30, in the save too, and the shot count stays 0.
TEST_F(ControllerTest, APairLeftByAKillInTheMiddleOfAMergeMergesBeforeTheFirstShot) {
    std::array<int, 35> cells{};
    cells[30] = 4;
    cells[31] = 4;
    StoreGame(cells, {2, 4, 8, 16, 32});
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    std::array<int, 35> expected{};
    expected[30] = 8;
    EXPECT_EQ(Cells(), expected);
    EXPECT_EQ(SavedCells(), expected);
    EXPECT_EQ(InGameData::GetBrickShootCount(), 0);
}

TEST_F(ControllerTest, AFreshStartClearsTheLastGameButKeepsItsContinueStateAndTheScenesBoard) {
    // What a finished game leaves behind.
    for (int i = 0; i < 35; ++i)
        CPrefs::SaveIndexValue(i, "0");
    // The 64s serve as a marker: if the old queue survived the fresh start, all five slots would
    // still read 64 at the end.
    for (int i = 0; i < 5; ++i)
        CPrefs::SavePreviewBrickValue(i, "64");
    InGameData::SavePlayingGameBrickPosition(-3.6f);
    InGameData::ShootCount(12);
    InGameData::PlayTimeValue(80);
    InGameData::InGameHighestCombo(4);
    InGameData::InGameBrickMergeValue(512.0f);
    InGameData::InGameBrickMergeCount(9);
    InGameData::SetContinueGameImpossible();
    // With this status stored, start-up begins a new game instead of resuming the one described
    // above. It must be written before BuildScene.
    m_store.SetInt(CDefine::GAME_PLAYING_STATUS_KEY, 0);
    BuildScene();

    EXPECT_EQ(InGameData::GetGameStats(), e_GameStatus::isPlaying);
    // Called without an argument, the functions used above for writing read their values back.
    EXPECT_EQ(InGameData::ShootCount(), 0);
    EXPECT_EQ(InGameData::PlayTimeValue(), 0);
    EXPECT_EQ(InGameData::InGameHighestCombo(), 0);
    EXPECT_EQ(InGameData::InGameBrickMergeValue(), 0.0f);
    EXPECT_EQ(InGameData::InGameBrickMergeCount(), 0);
    EXPECT_FALSE(InGameData::GetContinuePossiblity()) << "not changed by a fresh start";
    EXPECT_NEAR(BoardY(), CDefine::BRICK_POSITION_DEFAULT, 1e-4f);
    EXPECT_NEAR(m_controller->f_brickPositionY, CDefine::BRICK_POSITION_DEFAULT, 1e-4f);
    // The old queue is gone: the new one comes from this start-up's draws.
    EXPECT_EQ(StoredQueue()[0], m_controller->newBrickValue);
    // A single 64 may well be drawn again, so the whole queue is compared and not slot by slot.
    EXPECT_NE(StoredQueue(), (std::array<int, 5>{64, 64, 64, 64, 64}));
}

// StoreGame marks a game as in progress, which would normally be resumed. At progress 9 the
// tutorial wins over it: the stored 2 disappears from the board and a 32 waits in place of the
// queue's 8.
TEST_F(ControllerTest, TheTutorialsFirstGameStartsFreshEvenOverAStoredGame) {
    std::array<int, 35> cells{};
    cells[30] = 2;
    StoreGame(cells, {8, 2, 2, 4, 16}, -3.6f);
    StatisticsData::SetTutorialProgressCount(9);
    BuildScene();
    Frame();
    EXPECT_EQ(Cells(), (std::array<int, 35>{}));
    EXPECT_EQ(m_controller->newBrickValue, 32);
    EXPECT_FALSE(InGameData::GetContinuePossiblity()) << "no continue in the tutorial";
}

}  // namespace
