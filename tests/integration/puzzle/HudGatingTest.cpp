// When the HUD's buttons may be pressed and when board touches are taken.
#include "PuzzleFixture.h"
#include "engine/time/Time.h"

namespace {

TEST_F(PuzzleTest, ItemButtonsWaitForTheFirstBrickOnTheBoard) {
    OpenFresh();
    ASSERT_TRUE(game->WaitUntilAtRest());
    game->Frames(2);
    for (const char* item : {"SkipItemButton", "MagicItemButton", "HammerItemButton"})
        EXPECT_FALSE(Interactable(item)) << item;
    ShootAndSettle(2);
    game->Frames(1);
    for (const char* item : {"SkipItemButton", "MagicItemButton", "HammerItemButton"})
        EXPECT_TRUE(Interactable(item)) << item;
}

TEST_F(PuzzleTest, ButtonsAreOffWhileAShotIsUnderWay) {
    SavedGame saved;
    saved.Cell(30, 64);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    game->Frames(1);
    ASSERT_TRUE(Interactable("MagicItemButton"));
    ASSERT_TRUE(Interactable("MenuButton"));
    ShootInto(3);
    EXPECT_FALSE(Interactable("MagicItemButton"));
    EXPECT_FALSE(Interactable("MenuButton"));
    ASSERT_TRUE(game->WaitUntilAtRest());
    game->Frames(1);
    EXPECT_TRUE(Interactable("MagicItemButton"));
    EXPECT_TRUE(Interactable("MenuButton"));
}

TEST_F(PuzzleTest, AnOpenMenuKeepsTheBoardStill) {
    SavedGame saved;
    saved.Cell(30, 64);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ASSERT_TRUE(game->Tap("MenuButton"));
    game->Advance(0.5);
    EXPECT_FALSE(game->Shoot(2).value("accepted", true));
    ASSERT_TRUE(game->Tap("ResumeButton"));
    game->Advance(0.5);
    EXPECT_TRUE(game->Shoot(2).value("accepted", false));
}

TEST_F(PuzzleTest, ANewHighestBrickStopsTheGameUntilItsPopupIsAnswered) {
    // The first 512 of a game announces a new building; game time stands still meanwhile.
    SavedGame saved;
    saved.Cell(30, 256).Cell(34, 2);
    saved.levelReference = 8;
    saved.queue = {256, 4, 4, 4, 4};
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ShootInto(1);
    game->Advance(2.0);
    ASSERT_TRUE(game->PopupVisible("Popup - New_Building")) << game->State().dump();
    EXPECT_EQ(game->State()["time_scale"], 0.0);
    EXPECT_FALSE(game->Shoot(2).value("accepted", true));
    EXPECT_EQ(IntPref("HIGHEST_BRICK_LEVEL_KEY"), 9);

    ASSERT_TRUE(game->Tap("Popup - New_Building/OkButton"));
    game->Advance(1.0);
    EXPECT_FALSE(game->PopupVisible("Popup - New_Building"));
    EXPECT_EQ(game->State()["time_scale"], 1.0);
    ASSERT_TRUE(game->WaitUntilAtRest());
    EXPECT_EQ(Cells()[31], 512);
    ShootAndSettle(2);
}

}  // namespace
