/*
 * Applies the two item actions to bricks on a placed board and follows what the board does next.
 * Both actions change the cell and its saved value at once, but the rescan or refill comes after a
 * delay. The tests therefore check right after the call, then just before and just after the delay
 * ends.
 */
#include "BoardFixture.h"

// What the magic and the hammer do to the brick they hit, and the board's answer.

using ItemTest = BoardTest;

TEST_F(ItemTest, MagicDoublesABrickWhichScansAgainAfterFourTenths) {
    Place(MakeCells({{32, 8}, {31, 4}}));
    BrickManager* brick = BrickAtIndex(31);
    brick->UpgradeBrickWithIndex();
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(31), 8);
    EXPECT_EQ(brick->brickSpriteImage->GetSprite(),
              CSingletonMono<SkinDataManager>::newInstance()->ReturnBrickSpriteImage(8));
    EXPECT_EQ(CPrefs::LoadLastActionedPos(), 31);
    EXPECT_EQ(CPrefs::ReturnIndexValue(31), 8) << "the doubled value is saved at once";
    // Stops at 0.38 s and then at 0.42 s, on either side of the 0.4 s delay.
    Run(0.38f);
    EXPECT_EQ(BrickAtIndex(32)->e_myMovingStatus, e_BrickMoveStatus::CanMove);
    Run(0.04f);
    EXPECT_EQ(BrickAtIndex(32)->e_myMovingStatus, e_BrickMoveStatus::WillMoveDown)
        << "the 8 next to it joins the merge";
    Run(2.0f);
    // The doubled brick is the one that scans, so the 16 ends in its cell 31 and cell 32 is left
    // empty.
    EXPECT_EQ(Values(), MakeCells({{31, 16}}));
    EXPECT_TRUE(AtRest());
}

TEST_F(ItemTest, MagicOnA128MakesA256ThatRests) {
    Place(MakeCells({{32, 128}, {31, 512}}));
    BrickAtIndex(32)->UpgradeBrickWithIndex();
    Run(1.0f);
    EXPECT_EQ(Values(), MakeCells({{32, 256}, {31, 512}}));
    EXPECT_TRUE(AtRest());
}

TEST_F(ItemTest, TheHammerEmptiesACellAndTheBricksBehindFallAThirdOfASecondLater) {
    Place(MakeCells({{32, 64}, {27, 8}, {22, 128}}));
    BrickManager* hit = BrickAtIndex(27);
    BrickManager* behind = BrickAtIndex(22);
    hit->DestroyBrickWithIndex();
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(27), 0);
    EXPECT_EQ(InGameData::GetBrickObjectAtIndex(27), nullptr);
    EXPECT_EQ(CPrefs::ReturnIndexValue(27), 0);
    EXPECT_EQ(CPrefs::LoadLastActionedPos(), 27);
    EXPECT_FLOAT_EQ(hit->brickSpriteImage->GetAlpha(), 0.0f);
    // Until the delay ends the hit brick is invisible but still active, so its object must not be
    // taken for free yet.
    Run(0.28f);
    EXPECT_EQ(behind->e_myMovingStatus, e_BrickMoveStatus::CanMove);
    EXPECT_TRUE(hit->GetGameObject().ActiveSelf());
    Run(0.04f);
    EXPECT_EQ(behind->e_myMovingStatus, e_BrickMoveStatus::WillMoveDown);
    EXPECT_FALSE(hit->GetGameObject().ActiveSelf()) << "the destroyed brick is back in the pool";
    Run(1.0f);
    EXPECT_EQ(Values(), MakeCells({{32, 64}, {27, 128}}));
    EXPECT_TRUE(AtRest());
}
