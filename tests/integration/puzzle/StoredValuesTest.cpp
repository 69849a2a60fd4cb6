// A saved game is read back with suspicion: a board height no game can reach, or a cell or queue
// value that is no brick, is damage and reads as the default (logged), and a fresh game leaves
// nothing of an earlier one in the store.
#include "PuzzleFixture.h"

namespace {

constexpr float kTop = -3.04f;

TEST_F(PuzzleTest, AStoredHeightOutOfReachReadsAsTheTop) {
    struct Case {
        float stored;
        float expected;
    };
    const Case cases[] = {{-99.0f, kTop}, {99.0f, kTop}, {-2.5f, kTop}, {-3.88f, -3.88f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SavedGame saved;
        saved.Cell(30, 2);
        saved.y = c.stored;
        Open(saved);
        ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
        EXPECT_NEAR(BoardState()["y"].get<float>(), c.expected, 1e-4);
        EXPECT_EQ(Cells()[30], 2);
    }
}

TEST_F(PuzzleTest, StoredValuesThatAreNoBrickReadAsEmptyCellsAndFreshDraws) {
    SavedGame saved;
    // Column 0 from row 6: a 2, then damage; column 1: damage in row 6, a 4 above it.
    saved.Cell(30, 2).Cell(25, 3).Cell(20, 6).Cell(31, -4).Cell(26, 4).Cell(32, 32768);
    saved.Cell(33, 65536).Cell(34, 1);
    saved.queue = {6, 3, 16, 65536, -4};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    // The 4 of column 1 falls into the emptied row 6; every damaged cell is empty.
    Board expected{};
    expected[30] = 2;
    expected[31] = 4;
    EXPECT_EQ(Cells(), expected) << Rows(Cells());
    const Json board = BoardState();
    auto isBrick = [](int v) { return v >= 2 && v <= 16384 && (v & (v - 1)) == 0; };
    EXPECT_TRUE(isBrick(board["waiting"].get<int>())) << board.dump();
    for (const Json& v : board["previews"])
        EXPECT_TRUE(isBrick(v.get<int>())) << board.dump();
    EXPECT_EQ(board["previews"][1].get<int>(), 16);
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(TextPref("MKV" + std::to_string(i)),
                  std::to_string(expected[static_cast<size_t>(i)]))
            << i;
    }
}

TEST_F(PuzzleTest, AFreshGameClearsTheSavedBoardAndQueueOfAnEarlierOne) {
    // Values left in the store by a game that ended without clearing them (status not playing).
    std::vector<Json> prefs;
    for (int i = 0; i < 35; ++i)
        prefs.push_back({{"key", "MKV" + std::to_string(i)}, {"type", "string"}, {"value", "8"}});
    for (int i = 0; i < 5; ++i)
        prefs.push_back({{"key", "PVK" + std::to_string(i)}, {"type", "string"}, {"value", "4"}});
    Open(prefs);
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    EXPECT_EQ(Cells(), Board{});
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(TextPref("MKV" + std::to_string(i)), "0") << i;
    // The restart that follows a kill resumes the fresh game, not the old bricks.
    Reopen();
    ASSERT_TRUE(game->WaitUntilAtRest()) << BoardState().dump();
    EXPECT_EQ(Cells(), Board{});
}

}  // namespace
