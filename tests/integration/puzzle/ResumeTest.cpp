// Closing the app in the middle of a game and opening it again resumes exactly that game.
#include "BotStrategy.h"
#include "PuzzleFixture.h"
#include "board/InGameData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

TEST_F(PuzzleTest, ResumeRebuildsTheStoredBricksAndQueue) {
    SavedGame saved;
    saved.Cell(30, 2).Cell(31, 4);
    saved.queue = {8, 2, 2, 4, 16};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    Json board = BoardState();
    EXPECT_EQ(board["waiting"], 8);
    EXPECT_EQ(board["previews"], Json::array({2, 2, 4, 16}));
    Board expected{};
    expected[30] = 2;
    expected[31] = 4;
    EXPECT_EQ(Cells(), expected);
    // The bricks stand on their cells' anchors.
    engine::GameObject* boardObject = engine::GameObject::Find("BrickPosition");
    ASSERT_NE(boardObject, nullptr);
    for (int cell : {30, 31}) {
        engine::GameObject* brick = InGameData::GetBrickObjectAtIndex(cell);
        ASSERT_NE(brick, nullptr);
        const engine::Vec3 anchor = boardObject->GetTransform().GetChild(cell).WorldPosition();
        EXPECT_NEAR(brick->GetTransform().WorldPosition().x, anchor.x, 1e-4) << cell;
        EXPECT_NEAR(brick->GetTransform().WorldPosition().y, anchor.y, 1e-4) << cell;
    }
}

TEST_F(PuzzleTest, EqualBricksLeftSideBySideMergeRightAfterTheRestart) {
    SavedGame saved;
    saved.Cell(30, 2).Cell(31, 2);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    Board expected{};
    expected[30] = 4;
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
    EXPECT_EQ(BoardState()["shots"], 0);
    EXPECT_EQ(Score(), 4);
}

TEST_F(PuzzleTest, NoShotIsTakenWhileAMergeLeftByTheRestartStillRuns) {
    SavedGame saved;
    saved.Cell(30, 2).Cell(31, 2);
    saved.lastActioned = 30;
    Open(saved);
    // The first frames build the scene, and its rescan starts the merge of the two 2s; the
    // rest of that rescan must not count the merging bricks as resting ones.
    game->Frames(2);
    EXPECT_GT(BoardState()["pending_moves"].get<int>(), 0);
    Json answer = game->Shoot(4);
    EXPECT_FALSE(answer.value("accepted", true)) << answer.dump();
    ASSERT_TRUE(game->WaitUntilAtRest());
    Board expected{};
    expected[30] = 4;
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
    ShootInto(4);
}

TEST_F(PuzzleTest, TheStoredBoardHeightComesBackOnlyWithTheGame) {
    SavedGame saved;
    saved.y = -3.6f;
    saved.Cell(32, 8);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_NEAR(BoardState()["y"].get<float>(), -3.6f, 1e-4);

    // A finished game leaves its height behind, but a fresh game starts at the top.
    Open({{{"key", "GAME_PLAYING_STATUS"}, {"type", "int"}, {"value", 0}},
          {{"key", "LAST_BRICK_POS_KEY"}, {"type", "float"}, {"value", -3.6}}});
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_NEAR(BoardState()["y"].get<float>(), -3.04f, 1e-4);
    EXPECT_EQ(Cells(), Board{});
}

TEST_F(PuzzleTest, QuittingMidGameAndReopeningResumesTheSameGame) {
    OpenFresh();
    ASSERT_TRUE(game->WaitUntilAtRest());
    for (int shot = 0; shot < 8; ++shot) {
        Json b = BoardState();
        ShootAndSettle(bot::ChooseColumn(b["cells"].get<std::vector<int>>(), b["waiting"]));
    }
    const Json before = BoardState();
    const int score = Score();
    const int shots = IntPref("BRICK_SHOOT_COUNT");
    ASSERT_EQ(shots, 8);

    Reopen();
    ASSERT_TRUE(game->WaitUntilAtRest());
    const Json after = BoardState();
    EXPECT_EQ(after["cells"], before["cells"]);
    EXPECT_EQ(after["waiting"], before["waiting"]);
    EXPECT_EQ(after["previews"], before["previews"]);
    EXPECT_NEAR(after["y"].get<float>(), before["y"].get<float>(), 1e-4);
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(IntPref("BRICK_SHOOT_COUNT"), shots);
    // And the game goes on from there.
    Json b = BoardState();
    ShootAndSettle(bot::ChooseColumn(b["cells"].get<std::vector<int>>(), b["waiting"]));
    EXPECT_EQ(IntPref("BRICK_SHOOT_COUNT"), shots + 1);
}

}  // namespace
