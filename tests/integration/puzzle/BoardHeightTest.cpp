// The descending board: steps towards the launcher after shots without a merge, lifts after
// merges (capped at its starting height, with a small shake), ends the game when a resting brick
// reaches the game-over area, and offers the one continue of a game.
#include <cmath>

#include "PuzzleFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float kTop = -3.04f;

TEST_F(PuzzleTest, ShotsWithoutAMergeStepTheBoardDown) {
    OpenFresh();
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_FLOAT_EQ(BoardState()["y"].get<float>(), kTop);
    // Columns 0, 2 and 4 never touch, so nothing merges whatever the queue holds.
    for (int column : {0, 2, 4})
        ShootAndSettle(column);
    EXPECT_NEAR(BoardState()["y"].get<float>(), kTop - 3 * 0.28f, 1e-4);
    EXPECT_NEAR(FloatPref("LAST_BRICK_POS_KEY"), kTop - 3 * 0.28f, 1e-4);
}

TEST_F(PuzzleTest, MergeLiftsTheBoardByItsCombo) {
    SavedGame saved;
    saved.y = -3.88f;
    saved.Cell(30, 4);
    saved.queue = {4, 2, 2, 2, 2};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_NEAR(BoardState()["y"].get<float>(), -3.88f, 1e-4);
    ShootAndSettle(1);
    EXPECT_NEAR(BoardState()["y"].get<float>(), -3.88f + 0.16f, 1e-4);
    EXPECT_NEAR(FloatPref("LAST_BRICK_POS_KEY"), -3.72f, 1e-4);
}

TEST_F(PuzzleTest, LiftPastTheTopIsCappedWithAShortShake) {
    SavedGame saved;
    saved.y = -3.1f;
    saved.Cell(30, 4);
    saved.queue = {4, 2, 2, 2, 2};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    engine::Transform& camera = engine::Camera::Main()->GetTransform();
    ShootInto(1);
    float largest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        game->Frames(1);
        const engine::Vec3 p = camera.WorldPosition();
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    }
    ASSERT_TRUE(game->WaitUntilAtRest());
    // The shake of 0.1 s at 0.025 (damped to 0.02) moved the camera, and left it at rest.
    EXPECT_GT(largest, 0.0f);
    EXPECT_LE(largest, 0.025f * 0.8f + 1e-5f);
    EXPECT_EQ(camera.WorldPosition().x, 0.0f);
    EXPECT_EQ(camera.WorldPosition().y, 0.0f);
    EXPECT_NEAR(BoardState()["y"].get<float>(), kTop, 1e-4);
}

// Column 0 full up to row 0: the brick in the overflow row rests in the game-over area.
SavedGame FullFirstColumn() {
    SavedGame saved;
    const int values[] = {64, 128, 256, 512, 1024, 2048, 4096};  // rows 0..6
    for (int row = 0; row < 7; ++row)
        saved.Cell(row * 5, values[row]);
    saved.queue = {8, 16, 32, 2, 2};
    return saved;
}

TEST_F(PuzzleTest, BrickInTheOverflowRowOffersTheContinue) {
    SavedGame saved = FullFirstColumn();
    saved.Int("CASH_RUBY_KEY", 10);
    Open(saved);
    game->Advance(0.5);
    ASSERT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
    EXPECT_FALSE(game->PopupVisible("Popup - GameOver"));

    ASSERT_TRUE(game->Tap("Popup - Continue/RubyButton"));
    ASSERT_TRUE(game->WaitUntilAtRest()) << game->State().dump();
    // One brick in the nearest row: that row and the next are cleared.
    Board expected{};
    for (int row = 2; row < 7; ++row)
        expected[static_cast<size_t>(row * 5)] = Cells()[static_cast<size_t>(row * 5)];
    EXPECT_EQ(Cells()[0], 0);
    EXPECT_EQ(Cells()[5], 0);
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
    EXPECT_EQ(Cells()[10], 256);
    EXPECT_EQ(IntPref("CASH_RUBY_KEY"), 0);
    EXPECT_EQ(IntPref("INGAME_CONTINUE_COUNT_KEY"), 1);
    EXPECT_TRUE(game->Popups().empty());

    // The next overflow ends the game: no second continue.
    ShootAndSettle(0);  // 8 lands in row 1
    EXPECT_EQ(Cells()[5], 8);
    ShootInto(0);  // 16 lands in row 0, in the game-over area
    game->Advance(1.0);
    EXPECT_TRUE(game->PopupVisible("Popup - GameOver")) << game->State().dump();
    EXPECT_FALSE(game->PopupVisible("Popup - Continue"));
    EXPECT_TRUE(BoardState()["game_over"].get<bool>());
    // The game is over in the store: status ended, saved board and queue cleared.
    EXPECT_EQ(IntPref("GAME_PLAYING_STATUS"), 0);
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(TextPref("MKV" + std::to_string(i)), "0") << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TextPref("PVK" + std::to_string(i)), "0") << i;
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(IntPref("HIGHEST_BRICK_LEVEL_KEY"), 0);
}

TEST_F(PuzzleTest, ABrickComingToRestAtOrBelowTheLineEndsTheGameHoweverLowTheBoard) {
    // Column 0 filled from row 6 down to the row above the landing row; values never merge.
    struct Case {
        float y;
        int landingRow;
    };
    const Case cases[] = {{-3.6f, 0}, {-3.88f, 0}, {-4.44f, 1}, {-5.28f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SavedGame saved;
        for (int row = c.landingRow + 1; row < 7; ++row)
            saved.Cell(row * 5, 4 << row);
        saved.y = c.y;
        saved.queue = {2, 2, 2, 2, 2};
        Open(saved);
        ASSERT_TRUE(game->WaitUntilReady()) << game->State().dump();
        ShootInto(0);
        game->Advance(1.0);
        EXPECT_EQ(Cells()[static_cast<size_t>(c.landingRow * 5)], 2);
        EXPECT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
    }
}

TEST_F(PuzzleTest, AtTheLowestHeightAnyRestingBrickEndsTheGame) {
    // The lowest board height: the bar of a brick in row 6 touches the line.
    SavedGame saved;
    saved.Cell(32, 8);
    saved.y = -8.58f;
    Open(saved);
    game->Advance(0.5);
    EXPECT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
    EXPECT_NEAR(BoardState()["y"].get<float>(), -8.58f, 1e-4);
}

TEST_F(PuzzleTest, QuittingWhileTheContinueAnimatesResumesTheContinuedGame) {
    SavedGame saved = FullFirstColumn();
    saved.y = -3.3f;  // low enough to rise, high enough for row 0 to touch the line
    saved.Int("CASH_RUBY_KEY", 10);
    Open(saved);
    game->Advance(0.5);
    ASSERT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
    ASSERT_TRUE(game->Tap("Popup - Continue/RubyButton"));
    game->Frames(10);  // the board is on its way back up
    ASSERT_LT(BoardState()["y"].get<float>(), kTop - 0.01f);
    // Everything the continue changes is already stored, as paid.
    EXPECT_EQ(IntPref("CASH_RUBY_KEY"), 0);
    EXPECT_EQ(IntPref("INGAME_CONTINUE_COUNT_KEY"), 1);
    EXPECT_NEAR(FloatPref("LAST_BRICK_POS_KEY"), kTop, 1e-4);
    EXPECT_EQ(TextPref("MKV0"), "0");
    EXPECT_EQ(TextPref("MKV5"), "0");
    EXPECT_EQ(TextPref("MKV10"), "256");

    Reopen();
    game->Advance(1.0);
    EXPECT_TRUE(game->Popups().empty()) << game->State().dump();
    ASSERT_TRUE(game->WaitUntilAtRest()) << game->State().dump();
    EXPECT_EQ(Cells()[0], 0);
    EXPECT_EQ(Cells()[5], 0);
    EXPECT_EQ(Cells()[10], 256);
    EXPECT_NEAR(BoardState()["y"].get<float>(), kTop, 1e-4);
    EXPECT_EQ(IntPref("CASH_RUBY_KEY"), 0);
    EXPECT_EQ(IntPref("INGAME_CONTINUE_COUNT_KEY"), 1);
}

TEST_F(PuzzleTest, AFullBoardOffersTheContinueOnlyOnceTheMergesHaveEnded) {
    // Columns 0 and 1 full to row 0, whose two bricks are equal: the rescan of the resumed game
    // merges them; the game ends when the board is at rest, never in the middle of the merge (a
    // continue would clear that row while it plays).
    SavedGame saved;
    const int column0[] = {2, 128, 256, 512, 1024, 2048, 4096};
    const int column1[] = {2, 4, 8, 4, 8, 4, 8};
    for (int row = 0; row < 7; ++row) {
        saved.Cell(row * 5, column0[row]);
        saved.Cell(row * 5 + 1, column1[row]);
    }
    saved.lastActioned = 0;
    saved.Int("CASH_RUBY_KEY", 10);
    Open(saved);
    for (int frame = 0; frame < 120 && !game->PopupVisible("Popup - Continue"); ++frame)
        game->Frames(1);
    ASSERT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
    EXPECT_EQ(Cells()[0], 4) << Rows(Cells());
    EXPECT_EQ(Cells()[1], 0) << Rows(Cells());
    EXPECT_EQ(BoardState()["pending_moves"], 0);

    ASSERT_TRUE(game->Tap("Popup - Continue/RubyButton"));
    ASSERT_TRUE(game->WaitUntilAtRest()) << game->State().dump();
    // One brick in the nearest row: rows 0 and 1 go.
    Board expected{};
    for (int row = 2; row < 7; ++row) {
        expected[static_cast<size_t>(row * 5)] = column0[row];
        expected[static_cast<size_t>(row * 5 + 1)] = column1[row];
    }
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
}

TEST_F(PuzzleTest, ContinueWithThreeBricksInTheNearestRowClearsThatRowOnly) {
    // Columns 0 to 2 filled from row 6 to row 1 (2s and 4s in a checkerboard, so nothing
    // merges), the board low enough for row 1 to reach the game-over area.
    SavedGame saved;
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 3; ++column)
            saved.Cell(row * 5 + column, (row + column) % 2 ? 2 : 4);
    saved.y = -4.2f;
    saved.Int("CASH_RUBY_KEY", 25);
    saved.queue = {32, 64, 2, 2, 2};
    Open(saved);
    const Board before = Cells();
    game->Advance(0.5);
    ASSERT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
    ASSERT_TRUE(game->Tap("Popup - Continue/RubyButton"));
    ASSERT_TRUE(game->WaitUntilAtRest()) << game->State().dump();
    Board expected = before;
    for (int i = 5; i < 10; ++i)
        expected[static_cast<size_t>(i)] = 0;
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
    EXPECT_NEAR(BoardState()["y"].get<float>(), kTop, 1e-4);
    EXPECT_EQ(IntPref("CASH_RUBY_KEY"), 15);
}

TEST_F(PuzzleTest, RefusingTheContinueShowsTheResult) {
    Open(FullFirstColumn());
    game->Advance(0.5);
    ASSERT_TRUE(game->PopupVisible("Popup - Continue"));
    ASSERT_TRUE(game->Tap("Popup - Continue/CloseButton"));
    game->Advance(0.5);
    EXPECT_TRUE(game->PopupVisible("Popup - GameOver")) << game->State().dump();
    // Through the result screen to its lobby button: the loading screen takes the finished
    // puzzle away, and the next game starts on an empty board.
    ASSERT_TRUE(game->Tap("Popup - GameOver/OkButton"));
    game->Advance(4.5);
    ASSERT_TRUE(game->Tap("NextButton")) << game->State().dump();
    game->Advance(1.0);
    ASSERT_TRUE(game->Tap("ToLobbyButton")) << game->State().dump();
    game->Advance(4.0);
    EXPECT_TRUE(game->Board().is_null()) << game->State().dump();
    EXPECT_EQ(IntPref("GAME_PLAYING_STATUS"), 0);
    ASSERT_TRUE(game->PlayAgain());
    game->Advance(1.0);
    ASSERT_TRUE(game->CloseStartOffer()) << game->State().dump();
    ASSERT_TRUE(game->WaitUntilAtRest()) << game->State().dump();
    EXPECT_EQ(Cells(), Board{});
    EXPECT_EQ(IntPref("GAME_PLAYING_STATUS"), 1);
}

}  // namespace
