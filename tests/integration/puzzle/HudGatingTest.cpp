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

TEST_F(PuzzleTest, TheMenuAndTheItemsNeverLockEachOther) {
    SavedGame saved;
    saved.Cell(30, 64).Int("MAGIC_ITEM_KEY", 3);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    game->Frames(1);
    // The menu is open: the items wait, and a tap on one starts nothing.
    ASSERT_TRUE(game->Tap("MenuButton"));
    game->Advance(0.5);
    for (const char* item : {"SkipItemButton", "MagicItemButton", "HammerItemButton"})
        EXPECT_FALSE(Interactable(item)) << item;
    game->Tap("MagicItemButton");
    game->Advance(0.5);
    EXPECT_TRUE(BoardState()["item"].is_null()) << BoardState().dump();
    EXPECT_EQ(IntPref("MAGIC_ITEM_KEY"), 3);
    EXPECT_TRUE(Interactable("ResumeButton"));
    ASSERT_TRUE(game->Tap("ResumeButton"));
    game->Advance(0.5);
    EXPECT_TRUE(Interactable("MagicItemButton"));

    // An item is armed: the menu waits until it is put back.
    ASSERT_TRUE(game->Tap("MagicItemButton"));
    game->Advance(0.5);
    EXPECT_EQ(BoardState()["item"], "magic");
    EXPECT_FALSE(Interactable("MenuButton"));
    ASSERT_TRUE(game->Tap("MagicItemButton"));
    game->Advance(0.5);
    EXPECT_TRUE(Interactable("MenuButton"));
    ShootAndSettle(2);
}

TEST_F(PuzzleTest, AMousePointerRestingOnTheHudDoesNotHoldTheNextBrickBack) {
    SavedGame saved;
    saved.Cell(30, 64);
    Open(saved);
    ASSERT_TRUE(game->WaitUntilAtRest());
    ShootInto(2);
    // After the shot the mouse is left over the menu button, no button pressed.
    const Json rect = game->Ok({{"cmd", "find"}, {"name", "MenuButton"}})["objects"][0]["rect"];
    const double x = rect["x"].get<double>() + rect["w"].get<double>() / 2;
    const double y = rect["y"].get<double>() + rect["h"].get<double>() / 2;
    game->Ok({{"cmd", "move"}, {"x", x}, {"y", y}, {"space", "screen"}});
    EXPECT_TRUE(game->WaitUntilReady(3.0)) << BoardState().dump();
    EXPECT_EQ(Cells()[32], 2);
    // A click there is the button's, not the board's: the menu opens and no shot starts.
    game->Ok({{"cmd", "press"}, {"x", x}, {"y", y}, {"space", "screen"}});
    game->Frames(1);
    game->Ok({{"cmd", "release"}, {"x", x}, {"y", y}, {"space", "screen"}});
    game->Advance(0.5);
    EXPECT_EQ(BoardState()["shots"], 1);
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
