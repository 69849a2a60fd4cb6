#include "HudFixture.h"
#include "ingame_ui/GameResultShowManager.h"

namespace hud_test {
namespace {

// A finished game is paid when it ends, with the clearing of its board; the result screen
// only shows what was credited.
class GameResultCreditTest : public HudTest {
  protected:
    // A game in play: 1234 worth of bricks on the board, 57 shots, a best combo of 5.
    void LoadFinishingGame() {
        LoadPuzzle();
        InGameData::SaveGameStatus(e_GameStatus::isPlaying);
        const int values[] = {1024, 128, 64, 16, 2};
        for (int i = 0; i < 5; ++i)
            PutBrick(30 + i, values[i]);
        InGameData::ShootCount(57);
        InGameData::InGameHighestCombo(5);
        InGameData::SetContinueGameImpossible();
    }
};

TEST_F(GameResultCreditTest, TheGameIsPaidTheMomentItEndsWithItsBoardCleared) {
    LoadFinishingGame();
    StatisticsData::CurrentGold.Set(10);
    Hud()->GameOverCheckerTriggered();
    // Before any popup closes: paid, counted, and the board gone, all at once.
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 10 + 123 + 5);
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 2);
    EXPECT_EQ(StatisticsData::GetTotalPlayGameCount(), 1);
    EXPECT_EQ(PrefInt(CDefine::GAME_PLAYING_STATUS_KEY, 1), 0);
    EXPECT_EQ(store.GetString("MKV30", "0"), "0");
    ASSERT_TRUE(GameResultShowManager::LastCredited().has_value());
    EXPECT_EQ(GameResultShowManager::LastCredited()->i_finalGoldValue, 128);
}

TEST_F(GameResultCreditTest, ARestartOrASecondEndPaysNothing) {
    LoadFinishingGame();
    Hud()->RestartGame();
    Seconds(0.5f);
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 0);
    EXPECT_EQ(StatisticsData::GetTotalPlayGameCount(), 0);
    EXPECT_FALSE(GameResultShowManager::LastCredited().has_value());

    LoadFinishingGame();
    Hud()->GameOverCheckerTriggered();
    const int paid = StatisticsData::GetCurrentGold();
    EXPECT_EQ(paid, 128);
    // The board is ended: any later end of the same game (a second route, a relaunch) pays
    // nothing.
    EXPECT_FALSE(GameResultShowManager::CreditFinishedGame().has_value());
    Controller()->GameOvered(false);
    EXPECT_EQ(StatisticsData::GetCurrentGold(), paid);
    EXPECT_EQ(StatisticsData::GetTotalPlayGameCount(), 1);
}

}  // namespace
}  // namespace hud_test
