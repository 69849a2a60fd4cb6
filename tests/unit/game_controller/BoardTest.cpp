// The board's height (steps down, merges lifting it, the cap and its shake), the end of a game
// and the one continue.
#include <array>
#include <cmath>
#include <ostream>

#include "ControllerFixture.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "ingame_ui/InGameUIManager.h"

namespace {

// A missing key reads as the default height, so a check against that default alone does not prove
// that something was stored.
float StoredBoardY(const engine::PreferenceStore& store) {
    return store.GetFloat(CDefine::LAST_BRICK_POS_KEY, CDefine::BRICK_POSITION_DEFAULT);
}

// One merge's effect on the height: the board's y before the shot, its y once everything has
// settled, and whether the camera has to move on the way.
struct LiftCase {
    float from;
    float to;
    bool shakes;
};

void PrintTo(const LiftCase& c, std::ostream* os) {
    *os << "from " << c.from << " to " << c.to;
}

class BoardLiftTest : public ControllerTest, public ::testing::WithParamInterface<LiftCase> {};

// The 4 at the head of the queue is shot up column 1 at the 4 in cell 31 and merges to 8, which
// triggers the lift. The height is checked both on the scene and in the store.
TEST_P(BoardLiftTest, AMergeLiftsTheBoardUpToItsStartingHeight) {
    const LiftCase c = GetParam();
    std::array<int, 35> cells{};
    cells[31] = 4;
    StoreGame(cells, {4, 8, 16, 32, 64}, c.from);
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    ASSERT_NEAR(BoardY(), c.from, 1e-4f);

    Shoot(1);
    float farthest = 0.0f;
    // The camera is sampled every frame because a shake is over, and the camera back at rest, by
    // the time the board is ready again.
    for (int i = 0; i < 120; ++i) {
        Frame();
        const engine::Vec3 cam = m_camera->GetTransform().WorldPosition();
        farthest = std::max({farthest, std::fabs(cam.x), std::fabs(cam.y)});
    }
    ASSERT_TRUE(RunUntilReady());
    Run(0.2f);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 8);
    EXPECT_NEAR(BoardY(), c.to, 1e-4f);
    EXPECT_NEAR(StoredBoardY(m_store), c.to, 1e-4f);
    if (c.shakes) {
        EXPECT_GT(farthest, 0.0f);
        // The shake's strength of 0.025 is scaled by 0.8, so neither axis may move more than 0.02.
        EXPECT_LE(farthest, 0.025f * 0.8f + 1e-5f);
    } else {
        EXPECT_EQ(farthest, 0.0f);
    }
    const engine::Vec3 rest = m_camera->GetTransform().WorldPosition();
    EXPECT_EQ(rest.x, 0.0f);
    EXPECT_EQ(rest.y, 0.0f);
}

// A merge is worth 0.16: -3.88 rises to -3.72 without a shake. From -3.1 the full lift would reach
// -2.94, so it is cut at -3.04 and shakes; a board already at -3.04 stays there and shakes as
// well.
INSTANTIATE_TEST_SUITE_P(Heights, BoardLiftTest,
                         ::testing::Values(LiftCase{-3.88f, -3.72f, false},
                                           LiftCase{-3.1f, -3.04f, true},
                                           LiftCase{-3.04f, -3.04f, true}));

// The board rises from -3.6 to -3.44 and the step down is lost, not queued: were it carried out
// later, the height would end at -3.72 in the first check.
TEST_F(ControllerTest, AStepDownAskedForWhileTheBoardMovesBackUpIsDropped) {
    StoreGame({}, {2, 4, 8, 16, 32}, -3.6f);
    BuildScene();
    ASSERT_TRUE(RunUntilReady());
    m_controller->MoveBackBrickPosition(0.16f);
    m_controller->MoveDownBrickPosition(0.28f);
    Run(0.3f);
    EXPECT_NEAR(BoardY(), -3.44f, 1e-4f);
    EXPECT_NEAR(StoredBoardY(m_store), -3.44f, 1e-4f);

    // Once the move back is over, steps are taken again.
    m_controller->MoveDownBrickPosition(0.28f);
    Run(0.2f);
    EXPECT_NEAR(BoardY(), -3.72f, 1e-4f);
}

TEST_F(ControllerTest, ABrickReachingTheGameOverAreaEndsAGameWithoutItsContinue) {
    // A resumed board one step down: the row-0 brick's bar lies inside the area at once.
    std::array<int, 35> cells{};
    // Fills column 2 from row 0 to row 6 with alternating 2 and 4, so no two neighbours are equal
    // and no merge can clear the column before the game ends.
    for (int row = 0; row < 7; ++row)
        cells[row * 5 + 2] = row % 2 == 0 ? 2 : 4;
    StoreGame(cells, {8, 16, 32, 64, 128}, -3.32f);
    InGameData::SetContinueGameImpossible();
    // Score and highest level start above zero so that their reset is visible; the -1 defaults in
    // the reads below tell a stored 0 from a missing key.
    StatisticsData::AddScore(500);
    m_store.SetInt(CDefine::HIGHEST_BRICK_LEVEL_KEY, 9);
    BuildScene();
    Run(0.2f);

    EXPECT_TRUE(InGameManager::b_isGameOvered);
    EXPECT_EQ(m_store.GetInt(CDefine::GAME_PLAYING_STATUS_KEY, -1), 0);
    EXPECT_EQ(SavedCells(), (std::array<int, 35>{}));
    EXPECT_EQ(StoredQueue(), (std::array<int, 5>{}));
    EXPECT_EQ(StatisticsData::GetCurrentScore(), 0);
    EXPECT_EQ(m_store.GetInt(CDefine::HIGHEST_BRICK_LEVEL_KEY, -1), 0);

    // Input stops with the game.
    const std::array<int, 35> board = Cells();
    // Column 0 is empty, so an accepted shot would put a brick there and change the cells.
    Shoot(0);
    Run(0.5f);
    EXPECT_EQ(Cells(), board);
}

// Same board and height as the test before; only the continue flag differs. The stored status must
// stay 1, so the game still counts as being played while the popup is open.
TEST_F(ControllerTest, WhileTheContinueIsAvailableTheTriggerOffersItInsteadOfEndingTheGame) {
    std::array<int, 35> cells{};
    for (int row = 0; row < 7; ++row)
        cells[row * 5 + 2] = row % 2 == 0 ? 2 : 4;
    StoreGame(cells, {8, 16, 32, 64, 128}, -3.32f);
    InGameData::SetContinueGamePossible();
    BuildScene();
    Run(0.2f);
    EXPECT_FALSE(InGameManager::b_isGameOvered);
    EXPECT_TRUE(InGameUIManager::b_continuePopupOccured);
    EXPECT_EQ(m_store.GetInt(CDefine::GAME_PLAYING_STATUS_KEY, -1), 1);
}

// A board before the continue and the same board after it; the name becomes part of the test's
// name.
struct ContinueCase {
    const char* name;
    std::array<int, 35> cells;
    std::array<int, 35> after;
};

void PrintTo(const ContinueCase& c, std::ostream* os) {
    *os << c.name;
}

// Row 6 full (2 4 8 16 32), row 5 holding 4 8 16 in columns 0-2.
std::array<int, 35> TwoRows() {
    std::array<int, 35> c{};
    const int top[5] = {2, 4, 8, 16, 32};
    for (int col = 0; col < 5; ++col)
        c[30 + col] = top[col];
    c[25] = 4;
    c[26] = 8;
    c[27] = 16;
    return c;
}

std::array<int, 35> RowSixOnly() {
    std::array<int, 35> c = TwoRows();
    c[25] = c[26] = c[27] = 0;
    return c;
}

std::array<int, 35> WithLoneBrickInRow4() {
    std::array<int, 35> c = TwoRows();
    // Cell 20 is row 4, column 0. Its 8 differs from the 4 behind it in cell 25, so the board
    // stays as stored until the continue.
    c[20] = 8;
    return c;
}

class ContinueTest : public ControllerTest, public ::testing::WithParamInterface<ContinueCase> {};

// Row 0 is nearest the launcher, so clearing starts at the lowest occupied row. Three bricks there
// use up the clearing with row 5 alone; a lone brick in row 4 takes row 5 along, and both cases
// end with just row 6.
TEST_P(ContinueTest, TheContinueLiftsTheBoardAndClearsTheRowsNearestTheLauncher) {
    const ContinueCase& c = GetParam();
    StoreGame(c.cells, {2, 4, 8, 16, 32}, -3.6f);
    InGameData::SetContinueGamePossible();
    BuildScene();
    ASSERT_TRUE(RunUntilReady());

    m_controller->ContinueGame();
    EXPECT_TRUE(m_controller->completeBrickPositionChangeAndDestroy);
    EXPECT_FALSE(InGameData::GetContinuePossiblity()) << "the one continue is used";
    // Samples at 0.4 s and 0.6 s enclose the moment when the rise ends and the rows go, showing
    // that the clearing waits for the board.
    Run(0.4f);
    EXPECT_EQ(Cells(), c.cells) << "nothing cleared while the board rises";
    Run(0.2f);
    EXPECT_NEAR(BoardY(), CDefine::BRICK_POSITION_DEFAULT, 1e-4f);
    EXPECT_NEAR(StoredBoardY(m_store), CDefine::BRICK_POSITION_DEFAULT, 1e-4f);
    EXPECT_EQ(Cells(), c.after);
    EXPECT_EQ(SavedCells(), c.after);
    EXPECT_FALSE(m_controller->completeBrickPositionChangeAndDestroy);
    EXPECT_FALSE(InGameManager::b_isGameOvered);

    // Play goes on.
    ASSERT_TRUE(RunUntilReady());
    // The first queued brick is a 2 and column 4 ends in a 32, so it cannot merge and must stop
    // one row below, in cell 29.
    Shoot(4);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_NE(InGameData::GetBrickValueAtIndex(29), 0);
}

INSTANTIATE_TEST_SUITE_P(
    NearestRow, ContinueTest,
    ::testing::Values(ContinueCase{"ThreeBricksClearOneRow", TwoRows(), RowSixOnly()},
                      ContinueCase{"OneBrickClearsTwoRows", WithLoneBrickInRow4(), RowSixOnly()}),
    [](const ::testing::TestParamInfo<ContinueCase>& tested) { return tested.param.name; });

}  // namespace
