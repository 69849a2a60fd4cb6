// The shipped program played through the control protocol, from the scene it opens on: a shot,
// a merge, and a game killed and opened again. These scenarios carry the flows that come in front
// of the puzzle (start scene, lobby, tutorial) as the game grows: they start where a player
// starts.
#include <string>
#include <vector>

#include "ShippedGame.h"

namespace {

using Json = nlohmann::json;

// Frames (1/60 s each) from a shot until the board is at rest again, as the game times them; a
// change here changes how the game feels.
// A shot into an empty column that merges nothing: the flight, the landing and the board's step
// towards the launcher.
constexpr int kShotFrames = 26;
// A shot that lands on an equal brick and chains into a second merge: the flight, then both
// merges one after the other, each with its effect before it.
constexpr int kChainFrames = 100;

// The cell a shot into an empty column lands in: row 6 of that column.
constexpr int Row6(int column) {
    return 30 + column;
}

// A game in progress, stored as the game stores it, for the program to resume when it opens:
// written before the first frame, as a client may.
void StoreGame(ShippedGame& game, const std::vector<std::pair<int, int>>& cells,
               const std::vector<int>& queue) {
    game.SetInt("GAME_PLAYING_STATUS", 1);
    for (int i = 0; i < 35; ++i)
        game.SetText("MKV" + std::to_string(i), "0");
    for (const auto& [cell, value] : cells)
        game.SetText("MKV" + std::to_string(cell), std::to_string(value));
    for (int i = 0; i < 5; ++i)
        game.SetText("PVK" + std::to_string(i), std::to_string(queue[static_cast<size_t>(i)]));
    // The highest brick level already announced: no new-building popup interrupts.
    game.SetInt("HIGHEST_BRICK_LEVEL_KEY", 14);
}

TEST_F(ScenarioTest, AShotOnAFreshInstallLandsInRowSixAndIsSaved) {
    ShippedGame game(Data(), 11);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.ReachThePuzzle()) << game.Log();
    const Json before = game.Board();
    const int waiting = before["waiting"].get<int>();
    ASSERT_EQ(before["cells"], Json(std::vector<int>(35, 0)));

    ASSERT_TRUE(game.Shoot(2));
    EXPECT_EQ(game.FramesUntilAtRest(), kShotFrames);
    std::vector<int> expected(35, 0);
    expected[Row6(2)] = waiting;
    EXPECT_EQ(game.Cells(), expected);
    const Json after = game.Board();
    EXPECT_EQ(after["shots"], 1);
    // The queue moved up by one: the first preview waits now.
    EXPECT_EQ(after["waiting"], before["previews"][0]);
    EXPECT_EQ(game.Pref("MKV" + std::to_string(Row6(2))), std::to_string(waiting));
    EXPECT_EQ(game.State()["popups"], Json::array());
    EXPECT_EQ(game.Quit(), 0);
}

// The checks run in the shipped program too, so every scenario here is also played against the
// board's rules: a saved cell that no longer matches the board is reported within a frame.
TEST_F(ScenarioTest, TheShippedProgramReportsABoardThatBreaksItsRules) {
    ShippedGame game(Data(), 11);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.ReachThePuzzle()) << game.Log();
    EXPECT_EQ(game.BrokenRules(), "");
    game.SetText("MKV" + std::to_string(Row6(2)), "8");
    game.Frames(1);
    const std::string broken = game.BrokenRules();
    EXPECT_NE(broken.find("cell " + std::to_string(Row6(2)) + ": value 0 but saved 8"),
              std::string::npos)
        << broken;
    // Ended without a quit: the quit fails a test on a broken rule, and this one broke it.
    game.Kill();
}

TEST_F(ScenarioTest, AShotOntoAnEqualBrickMergesAndChains) {
    ShippedGame game(Data(), 11);
    ASSERT_TRUE(game.Started());
    // An 8 in row 6 of column 0, a 4 next to it; a 4 waits.
    StoreGame(game, {{Row6(0), 8}, {Row6(1), 4}}, {4, 2, 2, 2, 2});
    ASSERT_TRUE(game.ReachThePuzzle()) << game.Log();
    ASSERT_EQ(game.Board()["waiting"], 4);

    ASSERT_TRUE(game.Shoot(1));
    // The 4 lands on the 4 (8 at combo 1), the 8 it makes meets the 8 beside it (16 at combo 2).
    EXPECT_EQ(game.FramesUntilAtRest(), kChainFrames);
    std::vector<int> expected(35, 0);
    expected[Row6(1)] = 16;
    EXPECT_EQ(game.Cells(), expected);
    EXPECT_EQ(game.State()["score"], 8 * 1 + 16 * 2);
    EXPECT_EQ(game.Pref("MKV" + std::to_string(Row6(0))), "0");
    EXPECT_EQ(game.Pref("MKV" + std::to_string(Row6(1))), "16");
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(ScenarioTest, AGameKilledBetweenShotsResumesWhereItStood) {
    Json board;
    Json score;
    {
        ShippedGame game(Data(), 23);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.ReachThePuzzle()) << game.Log();
        for (int column : {0, 4, 2, 2}) {
            ASSERT_TRUE(game.Shoot(column)) << game.Board().dump();
            ASSERT_GE(game.FramesUntilAtRest(), 0) << game.Board().dump();
        }
        board = game.Board();
        score = game.State()["score"];
        // Killed as the system kills an app: no quit callback runs.
        game.Kill();
    }
    ShippedGame game(Data(), 99);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.ReachThePuzzle()) << game.Log();
    const Json resumed = game.Board();
    EXPECT_EQ(resumed["cells"], board["cells"]);
    EXPECT_EQ(resumed["waiting"], board["waiting"]);
    EXPECT_EQ(resumed["previews"], board["previews"]);
    EXPECT_EQ(resumed["shots"], board["shots"]);
    EXPECT_EQ(resumed["y"], board["y"]);
    EXPECT_EQ(game.State()["score"], score);
    // And it plays on.
    EXPECT_TRUE(game.Shoot(1));
    EXPECT_GE(game.FramesUntilAtRest(), 0);
}

}  // namespace
