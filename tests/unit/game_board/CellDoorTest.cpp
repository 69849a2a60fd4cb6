#include "BoardFixture.h"

// The cell door: a cell's value, its brick and its saved text change together, and the merge
// ends that write two cells keep the store in step even when a brick went missing under them.

using CellDoorTest = BoardTest;

TEST_F(CellDoorTest, ACellIsWrittenWithItsBrickAndItsSavedText) {
    BrickManager* brick = Put(32, 8);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(32), 8);
    EXPECT_EQ(InGameData::GetBrickObjectAtIndex(32), &brick->GetGameObject());
    EXPECT_EQ(CPrefs::ReturnIndexValue(32), 8);

    InGameData::MoveCell(32, 27);
    EXPECT_EQ(InGameData::GetBrickObjectAtIndex(27), &brick->GetGameObject());
    EXPECT_EQ(InGameData::GetBrickObjectAtIndex(32), nullptr);
    EXPECT_EQ(CPrefs::ReturnIndexValue(27), 8);
    EXPECT_EQ(CPrefs::ReturnIndexValue(32), 0);

    InGameData::ClearCell(27);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(27), 0);
    EXPECT_EQ(InGameData::GetBrickObjectAtIndex(27), nullptr);
    EXPECT_EQ(CPrefs::ReturnIndexValue(27), 0);
    EXPECT_TRUE(InGameData::SavedCellsOutOfStep().empty());
}

TEST_F(CellDoorTest, ASavedCellWrittenBehindTheDoorsBackIsReported) {
    Put(32, 8);
    CPrefs::SaveIndexValue(32, "16");
    CPrefs::SaveIndexValue(3, "2");
    const std::vector<std::string> lines = InGameData::SavedCellsOutOfStep();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "cell 3: value 0 but saved 2");
    EXPECT_EQ(lines[1], "cell 32: value 8 but saved 16");
}

TEST_F(CellDoorTest, AMergeWhoseMovingBrickIsGoneStillSavesTheBoardItLeaves) {
    // Sideways: the survivor in 32 takes 8, the mover's cell 31 is empty, in memory and saved.
    BrickManager* survivor = Put(32, 4);
    Put(31, 4);
    InGameData::SetCell(31, 4, nullptr);  // the mover's object went missing
    survivor->MergeAndDestroyBricksComplete(e_BrickDirection::Left, 32, 31, 8);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(32), 8);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 0);
    EXPECT_TRUE(InGameData::SavedCellsOutOfStep().empty());

    // Down: the target in 33 survives with 8, the mover's cell 28 is empty.
    Put(33, 4);
    BrickManager* mover = Put(28, 4);
    InGameData::SetCell(28, 4, nullptr);
    mover->MergeAndDestroyBricksComplete(e_BrickDirection::Down, 28, 33, 8);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(33), 8);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(28), 0);
    EXPECT_TRUE(InGameData::SavedCellsOutOfStep().empty());
}
