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

namespace {

// Frames until the result drawer reports `field` true; false after `limit` seconds.
bool WaitForResult(bot::PuzzleDriver& game, const char* field, double limit) {
    for (double t = 0.0; t <= limit; t += 0.1) {
        const bot::Json result = game.Board().value("result", bot::Json());
        if (result.is_object() && result.value(field, false)) return true;
        game.Advance(0.1);
    }
    return false;
}

// The result screen counts to what was credited: the brick row and the gold total reach the
// credited 25 gold, the coins that fly carry it (one of 20 and one of 5), and the tutorial's
// game (progress 24) adds its fifth row of 600 gold (nine coins: 8 x 70 + 65); other games show
// four rows.
TEST_F(PuzzleTest, TheResultScreenCountsToTheCreditedAmountsRowByRow) {
    struct Case {
        int tutorial;
        int rows;
        int gold;
        int coins;
    };
    for (const Case c : {Case{36, 4, 25, 2}, Case{24, 5, 625, 9}}) {
        SCOPED_TRACE(c.tutorial);
        SavedGame saved = FullColumnGame();
        saved.Int("TUTORAIL_COMPLETE_COUNT", c.tutorial);
        Open(saved);
        game->Advance(0.5);
        if (game->PopupVisible("Popup - Continue")) {
            ASSERT_TRUE(game->Tap("Popup - Continue/CloseButton"));
        }
        game->Advance(0.5);
        ASSERT_TRUE(game->PopupVisible("Popup - GameOver")) << game->State().dump();
        EXPECT_EQ(IntPref("CASH_GOLD_KEY"), 100 + c.gold);
        ASSERT_TRUE(game->Tap("Popup - GameOver/OkButton"));
        ASSERT_TRUE(WaitForResult(*game, "next", 6.0)) << game->State().dump();
        EXPECT_EQ(game->Board()["result"]["rows"], c.rows);
        // Next at once, while the last row still counts: it ends at its target.
        ASSERT_TRUE(game->Tap("NextButton"));
        const bot::Json result = game->Board()["result"];
        EXPECT_EQ(result["gold"], c.gold);
        EXPECT_EQ(result["ruby"], 0) << "no combo above 3";
        ASSERT_TRUE(WaitForResult(*game, "to_lobby", 1.0)) << game->State().dump();
        EXPECT_EQ(game->Board()["result"]["coins_sent"], c.coins);
        game->Advance(2.5);
        EXPECT_EQ(game->Board()["result"]["coins_landed"], c.coins);
        EXPECT_EQ(IntPref("CASH_GOLD_KEY"), 100 + c.gold) << "the screen pays nothing";
    }
}

}  // namespace
