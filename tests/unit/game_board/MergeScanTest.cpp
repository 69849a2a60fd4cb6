/*
 * Places boards, starts a scan by a landing or a rescan, and compares the returned merge record
 * and the settled board with expected ones. The record is ready when the scan returns, while the
 * cells reach their final state only after time has run. Statuses and the pending-move count are
 * therefore checked before Run, and values, surviving objects and AtRest after it. Loops over
 * cases rebuild the fixture each time, because score and merge counts would otherwise carry over.
 */
#include "BoardFixture.h"
#include "core/StatisticsData.h"

// The merge scan: every shape it can find, who survives, where the result ends, the hand-over
// to an equal upper neighbour, and the 16384 cap. Boards are written as {cell, value} with
// cell = row * 5 + column; row 6 is where bricks settle first.

using MergeScanTest = BoardTest;

namespace {

// The centre brick of the shape boards and its four neighbours.
constexpr int kCentre = 22;
// Cell 22 is row 4, column 2. A step sideways changes the index by 1 and a step in the column by
// 5; down means the higher index, towards row 6.
constexpr int kLeft = 21;
constexpr int kRight = 23;
constexpr int kDown = 27;
constexpr int kUpper = 17;

// A resting board around cell 22 (a 2): each neighbour named in `equal` is a 2 too, the others
// hold values that match nothing; columns 1-3 are supported from row 6 by unrelated bricks.
Cells ShapeBoard(bool left, bool right, bool down, bool upper) {
    // The fillers also stay clear of the results: the 32 in cell 23 could only meet a result of 32
    // in the plus, where that cell holds a 2 instead.
    Cells cells = MakeCells({{31, 128}, {26, 256}, {32, 1024}, {33, 8}, {28, 8192}});
    cells[kCentre] = 2;
    cells[kLeft] = left ? 2 : 512;
    cells[kRight] = right ? 2 : 32;
    cells[kDown] = down ? 2 : 2048;
    // Unlike the other three neighbours, an upper cell that is not equal stays empty, so no brick
    // waits behind the centre to fall after it.
    if (upper) cells[kUpper] = 2;
    return cells;
}

// Works on its own copy, so the starting board can be reused; a change to 0 empties the cell.
Cells With(Cells cells, std::initializer_list<std::pair<int, int>> changes) {
    for (const auto& [cell, value] : changes)
        cells[cell] = value;
    return cells;
}

}  // namespace

TEST_F(MergeScanTest, EveryShapeMergesIntoTheRightCell) {
    struct Shape {
        const char* way;
        bool left, right, down, upper;
        std::initializer_list<std::pair<int, int>> changes;  // the board after it settled
        int survivorFrom;  // the cell whose brick holds the result in the end
        int resultCell;
    };
    // Without a down neighbour the result stays in 22. With the down neighbour alone, that brick
    // survives in 27. With down and others, the centre brick takes the result and then drops into
    // the emptied 27. An equal upper neighbour alone is not listed, since its own scan handles it
    // in a separate test.
    const Shape shapes[] = {
        {"1 Left", true, false, false, false, {{21, 0}, {22, 4}}, kCentre, 22},
        {"2 Right", false, true, false, false, {{23, 0}, {22, 4}}, kCentre, 22},
        {"3 Down (the down brick survives)",
         false,
         false,
         true,
         false,
         {{22, 0}, {27, 4}},
         kDown,
         27},
        {"5 LeftDown (then falls)",
         true,
         false,
         true,
         false,
         {{21, 0}, {22, 0}, {27, 8}},
         kCentre,
         27},
        {"6 RightDown (then falls)",
         false,
         true,
         true,
         false,
         {{23, 0}, {22, 0}, {27, 8}},
         kCentre,
         27},
        {"7 LeftUpper", true, false, false, true, {{21, 0}, {17, 0}, {22, 8}}, kCentre, 22},
        {"8 RightUpper", false, true, false, true, {{23, 0}, {17, 0}, {22, 8}}, kCentre, 22},
        {"9 UpperDown (rescan, then falls)",
         false,
         false,
         true,
         true,
         {{17, 0}, {22, 0}, {27, 8}},
         kCentre,
         27},
        {"10 LeftRight", true, true, false, false, {{21, 0}, {23, 0}, {22, 8}}, kCentre, 22},
        {"11 RightLeftDown",
         true,
         true,
         true,
         false,
         {{21, 0}, {23, 0}, {22, 0}, {27, 16}},
         kCentre,
         27},
        {"12 RightLeftUpper (nothing to fall into)",
         true,
         true,
         false,
         true,
         {{21, 0}, {23, 0}, {17, 0}, {22, 16}},
         kCentre,
         22},
        {"13 RightUpperDown",
         false,
         true,
         true,
         true,
         {{23, 0}, {17, 0}, {22, 0}, {27, 16}},
         kCentre,
         27},
        {"14 LeftUpperDown",
         true,
         false,
         true,
         true,
         {{21, 0}, {17, 0}, {22, 0}, {27, 16}},
         kCentre,
         27},
        {"15 the plus",
         true,
         true,
         true,
         true,
         {{21, 0}, {23, 0}, {17, 0}, {22, 0}, {27, 32}},
         kCentre,
         27},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.way);
        TearDown();
        SetUp();
        const Cells start = ShapeBoard(s.left, s.right, s.down, s.upper);
        Place(start);
        // Taken before the scan, because the falls and merges change which object each cell holds.
        engine::GameObject* survivor = ObjectAt(s.survivorFrom);
        const int found = int(s.left) + int(s.right) + int(s.down) + int(s.upper);

        const BrickMergeData record = Rescan(kCentre);
        EXPECT_EQ(record.i_mergeCount, found);
        // The 2 doubles once per neighbour found, and the level is the power of two: three
        // neighbours give 2 << 3 = 16, level 4.
        EXPECT_EQ(record.i_mergeValue, 2 << found);
        EXPECT_EQ(record.i_mergeLevel, found + 1);
        Run(2.0f);

        EXPECT_EQ(Values(), With(start, s.changes));
        EXPECT_EQ(ObjectAt(s.resultCell), survivor) << "the survivor keeps its own object";
        EXPECT_TRUE(AtRest());
        // However many bricks join, it is a single merge, so the plus scores 32 once.
        EXPECT_EQ(StatisticsData::GetCurrentScore(), 2 << found) << "one merge at combo 1";
        EXPECT_EQ(InGameData::GetInGameBrickMergeCount(), 1);
        EXPECT_EQ(LiveBricks(), Occupied(Values())) << "no brick left behind or lost";
    }
}

TEST_F(MergeScanTest, AShotOntoAnEqualBrickMergesDownIntoIt) {
    Place(MakeCells({{32, 4}, {31, 16}}));
    engine::GameObject* lower = ObjectAt(32);
    const BrickMergeData record = Land(27, 4);
    EXPECT_EQ(record.i_mergeCount, 1);
    EXPECT_FALSE(BrickAtIndex(32)->GetGameOverCheckerCollider())
        << "the surviving target of a vertical merge has its bar off while it merges";
    // In a vertical merge the shot is the mover and the brick below stands still, which is why the
    // object in 32 is the one that remains.
    EXPECT_EQ(BrickAtIndex(27)->e_myMovingStatus, e_BrickMoveStatus::WillMoveDown);
    EXPECT_EQ(BrickAtIndex(32)->e_myMovingStatus, e_BrickMoveStatus::DontMove);
    Run(2.0f);
    EXPECT_EQ(Values(), MakeCells({{32, 8}, {31, 16}}));
    EXPECT_EQ(ObjectAt(32), lower);
    EXPECT_TRUE(AtRest());
}

TEST_F(MergeScanTest, AShotBetweenTwoEqualBricksTakesBothAndTheirColumnsRefill) {
    // Each side column has a brick behind its 4, so both freed cells refill: 128 goes from 21 to
    // 26 and 1024 from 23 to 28. The shot doubles twice, from 4 to 16.
    Place(MakeCells({{31, 64}, {26, 4}, {21, 128}, {32, 256}, {33, 512}, {28, 4}, {23, 1024}}));
    const BrickMergeData record = Land(27, 4);
    EXPECT_EQ(record.i_mergeCount, 2);
    EXPECT_EQ(BrickAtIndex(26)->e_myMovingStatus, e_BrickMoveStatus::WillBeMerge);
    EXPECT_EQ(BrickAtIndex(28)->e_myMovingStatus, e_BrickMoveStatus::WillBeMerge);
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 2) << "the shot's entry becomes one per target";
    Run(2.0f);
    EXPECT_EQ(Values(),
              MakeCells({{31, 64}, {26, 128}, {32, 256}, {27, 16}, {33, 512}, {28, 1024}}));
    EXPECT_TRUE(AtRest());
}

TEST_F(MergeScanTest, AnEqualUpperNeighbourAloneMergesDownThroughItsOwnScan) {
    Place(MakeCells({{32, 64}, {27, 8}, {22, 8}}));
    engine::GameObject* lower = ObjectAt(27);
    engine::GameObject* upper = ObjectAt(22);
    // The returned record belongs to the scanned brick in 27. The merge is recorded on the brick
    // in 22, which sees 27 as its down neighbour, so the lower object survives with 16.
    const BrickMergeData record = Rescan(27);
    EXPECT_EQ(record.i_mergeCount, 0) << "the lower brick starts no merge of its own";
    EXPECT_EQ(BrickAtIndex(22)->brickMergeData.i_mergeCount, 1);
    EXPECT_EQ(BrickAtIndex(22)->e_myMovingStatus, e_BrickMoveStatus::WillMoveDown);
    Run(2.0f);
    EXPECT_EQ(Values(), MakeCells({{32, 64}, {27, 16}}));
    EXPECT_EQ(ObjectAt(27), lower);
    EXPECT_FALSE(upper->ActiveSelf()) << "the upper brick went back to the pool";
    EXPECT_TRUE(AtRest());
}

TEST_F(MergeScanTest, ALandingBesideAndAboveEqualBricksMergesThenFallsIntoTheFreedCell) {
    Place(MakeCells({{31, 64}, {26, 2}, {32, 2}}));
    const BrickMergeData record = Land(27, 2);
    engine::GameObject* landed = ObjectAt(27);
    EXPECT_EQ(record.i_mergeCount, 2);
    Run(2.0f);
    // The landed 2 doubles twice to 8 in cell 27, then falls into 32, which its own merge has just
    // emptied.
    EXPECT_EQ(Values(), MakeCells({{31, 64}, {32, 8}}));
    EXPECT_EQ(ObjectAt(32), landed);
    EXPECT_TRUE(AtRest());
}

TEST_F(MergeScanTest, AnEmptyDownSideCellWinsOverAnEqualSideNeighbour) {
    Place(MakeCells({{31, 64}, {26, 2}}));
    Put(27, 2);  // hangs over an empty cell 32
    const BrickMergeData record = Rescan(27);
    EXPECT_EQ(record.i_mergeCount, 0) << "the brick falls first";
    Run(2.0f);
    // Once fallen, the brick lies beside the 64 and only diagonally from the 2 in cell 26, so the
    // pair no longer merges.
    EXPECT_EQ(Values(), MakeCells({{31, 64}, {26, 2}, {32, 2}}));
    EXPECT_TRUE(AtRest());
}

TEST_F(MergeScanTest, MergesStopAt16384) {
    struct Case {
        const char* story;
        std::initializer_list<std::pair<int, int>> board;
        int landing;
        int value;
        std::initializer_list<std::pair<int, int>> after;
    };
    // Three 8192 would double twice to 32768, so that case shows the cap on the result, while the
    // first shows that a brick already at the cap starts no merge.
    const Case cases[] = {
        {"two 16384 never merge", {{32, 16384}}, 31, 16384, {{32, 16384}, {31, 16384}}},
        {"two 8192 make 16384", {{32, 8192}}, 31, 8192, {{31, 16384}}},
        {"three 8192 are capped at 16384", {{30, 8192}, {32, 8192}}, 31, 8192, {{31, 16384}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        TearDown();
        SetUp();
        Place(MakeCells(c.board));
        Land(c.landing, c.value);
        Run(2.0f);
        EXPECT_EQ(Values(), MakeCells(c.after));
        EXPECT_TRUE(AtRest());
    }
}

TEST_F(MergeScanTest, TheResultDoublesOncePerNeighbour) {
    Put(32, 8);
    BrickManager* brick = BrickAtIndex(32);
    EXPECT_EQ(brick->ReturnMergeResultValue(32, 1), 16);
    EXPECT_EQ(brick->ReturnMergeResultValue(32, 2), 32);
    EXPECT_EQ(brick->ReturnMergeResultValue(32, 3), 64);
    EXPECT_EQ(brick->ReturnMergeResultValue(32, 4), 128);
    // Only the cell's value changes and the brick stays the same, so the result is computed from
    // the cell. Uncapped, 8192 doubled four times would be 131072.
    InGameData::SetCell(32, 8192, InGameData::GetBrickObjectAtIndex(32));
    EXPECT_EQ(brick->ReturnMergeResultValue(32, 4), 16384);
}

TEST_F(MergeScanTest, AMergeScoresItsResultTimesTheRaisedCombo) {
    Place(MakeCells({{32, 2}, {31, 2}}));
    ScoreManager::comboCount = 2;  // two merges of this shot came before
    Rescan(32);
    Run(2.0f);
    EXPECT_EQ(ScoreManager::comboCount, 3);
    // The combo goes from 2 to 3 before the points are counted, so the result of 4 scores 12 and
    // not 8.
    EXPECT_EQ(StatisticsData::GetCurrentScore(), 4 * 3);
    EXPECT_EQ(InGameData::GetInGameHighestCombo(), 3);
}

TEST_F(MergeScanTest, BricksThatAreNotAtRestDoNotMerge) {
    Place(MakeCells({{32, 4}, {31, 4}, {33, 4}}));
    // Both neighbours are equal and adjacent, so their status is the only thing that keeps them
    // out of the merge.
    BrickAtIndex(31)->e_myMovingStatus = e_BrickMoveStatus::WillMoveDown;
    BrickAtIndex(33)->e_myMovingStatus = e_BrickMoveStatus::DontMove;
    EXPECT_EQ(Rescan(32).i_mergeCount, 0);
    // A scan that finds nothing must leave no pending move, or the board would stay busy.
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 0);
    EXPECT_EQ(CPrefs::ReturnIndexValue(32), 4);
    // With the 4 in cell 31 back at rest there is a valid partner again, so only the status of the
    // brick in 32 can stop this second scan.
    BrickAtIndex(31)->e_myMovingStatus = e_BrickMoveStatus::CanMove;
    BrickAtIndex(32)->e_myMovingStatus = e_BrickMoveStatus::WillBeMerge;
    EXPECT_EQ(Rescan(32).i_mergeCount, 0) << "the scanning brick itself must be at rest";
}
