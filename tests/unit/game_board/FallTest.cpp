#include "BoardFixture.h"

// Falls: stacks that travel together, the order in which they start, the overflow row, bricks
// that are busy, and falls whose brick is taken away on the way.

using FallTest = BoardTest;

TEST_F(FallTest, AStackFallsTogetherIntoTwoFreedCells) {
    Place(MakeCells({{22, 16}, {17, 32}, {12, 64}, {31, 2}}));
    engine::GameObject* b22 = ObjectAt(22);
    engine::GameObject* b17 = ObjectAt(17);
    engine::GameObject* b12 = ObjectAt(12);
    // Rows 6 and 5 of column 2 have just been emptied.
    b22->GetComponent<BrickManager>()->MoveDownBrick(27);
    EXPECT_EQ(b22->GetComponent<BrickManager>()->e_myMovingStatus, e_BrickMoveStatus::WillMoveDown);
    EXPECT_EQ(b17->GetComponent<BrickManager>()->e_myMovingStatus, e_BrickMoveStatus::WillMoveDown)
        << "its upper neighbour starts in the same frame";
    EXPECT_EQ(b12->GetComponent<BrickManager>()->e_myMovingStatus, e_BrickMoveStatus::CanMove)
        << "the next one waits 0.0075 s";
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 2);
    Frames(1);
    EXPECT_EQ(b12->GetComponent<BrickManager>()->e_myMovingStatus, e_BrickMoveStatus::WillMoveDown);
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 3);

    // Two cells take 0.4 s, plus the 0.012 s wait and the 0.15 s dip.
    Run(0.5f);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(32), 0);
    Run(0.1f);
    EXPECT_EQ(Values(), MakeCells({{32, 16}, {27, 32}, {22, 64}, {31, 2}}));
    EXPECT_EQ(ObjectAt(32), b22);
    EXPECT_EQ(ObjectAt(27), b17);
    EXPECT_EQ(ObjectAt(22), b12);
    EXPECT_EQ(CPrefs::LoadLastActionedPos(), 22);
    EXPECT_EQ(b22->GetComponent<BrickManager>()->brickSpriteImage->SortingOrder(), 1000 - 320);
    EXPECT_EQ(b22->GetComponent<BrickManager>()->brickLevelBackGround->SortingOrder(), 999 - 320);
    EXPECT_TRUE(AtRest());
}

TEST_F(FallTest, TheBrickBehindAMergedAwayBrickFallsIntoItsCell) {
    Place(MakeCells({{32, 64}, {27, 2}, {22, 128}, {33, 256}}));
    engine::GameObject* behind = ObjectAt(22);
    Land(28, 2);  // merges sideways with the 2 in cell 27
    Run(kBeforeMerge + kMainMerge + 0.05f);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(28), 4);
    EXPECT_EQ(behind->GetComponent<BrickManager>()->e_myMovingStatus,
              e_BrickMoveStatus::WillMoveDown);
    Run(0.4f);
    EXPECT_EQ(Values(), MakeCells({{32, 64}, {27, 128}, {33, 256}, {28, 4}}));
    EXPECT_EQ(ObjectAt(27), behind);
    EXPECT_TRUE(AtRest());
}

TEST_F(FallTest, AFallAboutToStartKeepsTheBoardBusySoNoShotCanTakeItsCell) {
    Place(MakeCells({{32, 64}, {27, 2}, {22, 128}, {33, 256}}));
    engine::GameObject* behind = ObjectAt(22);
    Land(28, 2);  // merges sideways with the 2 in cell 27, which the 128 then fills
    int frames = 0;
    while (InGameData::GetBrickValueAtIndex(28) != 4 && frames++ < 200)
        Frames(1);
    ASSERT_EQ(InGameData::GetBrickValueAtIndex(28), 4) << "the merge never completed";
    // From the merge's end until the 128 starts to fall, the controller must not see a free
    // board: a shot released in that gap would land in cell 27 too.
    while (behind->GetComponent<BrickManager>()->e_myMovingStatus == e_BrickMoveStatus::CanMove &&
           frames++ < 200) {
        EXPECT_FALSE(InGameData::GetBrickCanMove()) << "after frame " << frames;
        Frames(1);
    }
    EXPECT_EQ(behind->GetComponent<BrickManager>()->e_myMovingStatus,
              e_BrickMoveStatus::WillMoveDown);
    Run(0.5f);
    EXPECT_EQ(Values(), MakeCells({{32, 64}, {27, 128}, {33, 256}, {28, 4}}));
    EXPECT_TRUE(InGameData::GetBrickCanMove()) << "every move is done";
    EXPECT_TRUE(AtRest());
}

TEST_F(FallTest, TheOverflowRowNeverFalls) {
    Put(2, 8);
    Rescan(2);
    Run(1.0f);
    EXPECT_EQ(Values(), MakeCells({{2, 8}}));
    EXPECT_EQ(BrickAtIndex(2)->e_myMovingStatus, e_BrickMoveStatus::CanMove);
    EXPECT_TRUE(AtRest());
}

TEST_F(FallTest, ABusyBrickStopsTheWholeStackBehindIt) {
    Place(MakeCells({{27, 8}, {22, 16}}));
    BrickAtIndex(27)->e_myMovingStatus = e_BrickMoveStatus::DontMove;  // it is merging
    BrickAtIndex(27)->MoveDownBrick(32);
    Run(1.0f);
    EXPECT_EQ(Values(), MakeCells({{27, 8}, {22, 16}}));
    EXPECT_EQ(BrickAtIndex(22)->e_myMovingStatus, e_BrickMoveStatus::CanMove);
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 0);
}

TEST_F(FallTest, AFallAskedForTwiceMovesTheBrickOnce) {
    Place(MakeCells({{27, 8}}));
    BrickManager* brick = BrickAtIndex(27);
    brick->MoveDownBrick(32);
    brick->MoveDownBrick(32);
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 1);
    Run(1.0f);
    EXPECT_EQ(Values(), MakeCells({{32, 8}}));
    EXPECT_TRUE(AtRest());
}

TEST_F(FallTest, AFallWhoseBrickWasTakenChangesNothingAndEndsItsMove) {
    Place(MakeCells({{27, 8}, {33, 4}}));
    BrickManager* brick = BrickAtIndex(27);
    brick->MoveDownBrick(32);
    Run(0.1f);
    brick->DestroyBrickWithIndex();  // the hammer hits it on its way
    Run(1.0f);
    EXPECT_EQ(Values(), MakeCells({{33, 4}}));
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 0) << "the next brick must still come";
    EXPECT_FALSE(brick->GetGameObject().ActiveSelf());
    EXPECT_EQ(SavedValues(), Values());
}
