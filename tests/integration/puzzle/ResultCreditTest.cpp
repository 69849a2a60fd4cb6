// A game that ends without a continue is paid as it ends: the gold and rubies are in the store
// while "Popup - GameOver" still shows, so closing the app there loses nothing, and opening it
// again pays nothing twice.
#include "PuzzleFixture.h"

namespace {

// The middle column full down to the overflow row (254 worth of bricks): the game is over.
SavedGame FullColumnGame() {
    SavedGame saved;
    for (int row = 0; row < 7; ++row)
        saved.Cell(row * 5 + 2, 2 << row);  // 2 in row 0 ... 128 in row 6
    saved.queue = {4, 8, 16, 2, 2};
    saved.Int("CASH_GOLD_KEY", 100);
    saved.Int("CASH_RUBY_KEY", 0);
    return saved;
}

TEST_F(PuzzleTest, AGameEndedWithoutAContinueIsPaidBeforeItsPopupCloses) {
    Open(FullColumnGame());
    game->Advance(0.5);
    ASSERT_TRUE(game->PopupVisible("Popup - Continue")) << game->State().dump();
    ASSERT_TRUE(game->Tap("Popup - Continue/CloseButton"));
    game->Advance(0.5);
    ASSERT_TRUE(game->PopupVisible("Popup - GameOver")) << game->State().dump();
    // floor(0.1 x 254) = 25 gold for the bricks left, no shots, no combo.
    EXPECT_EQ(IntPref("CASH_GOLD_KEY"), 100 + 25);
    EXPECT_EQ(IntPref("TOTAL_GAME_PLAY_COUNT"), 1);
    EXPECT_EQ(IntPref("GAME_PLAYING_STATUS"), 0);

    // The app closes on the game-over popup and opens again: nothing resumes, nothing is paid.
    Reopen();
    game->Advance(1.0);
    game->CloseStartOffer();
    EXPECT_EQ(IntPref("CASH_GOLD_KEY"), 100 + 25);
    EXPECT_EQ(IntPref("TOTAL_GAME_PLAY_COUNT"), 1);
    EXPECT_FALSE(game->PopupVisible("Popup - GameOver"));
}

}  // namespace
