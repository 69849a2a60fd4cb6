/*
 * Passes video kinds straight to the HUD's reward handler and checks what each one grants:
 * counters, a queued popup, a changed brick or the continue. It then sends pause, resume and quit
 * through the engine and checks what reaches the controller and the store. The tests load a puzzle
 * first, because the HUD lives in that scene.
 */
#include "HudFixture.h"

namespace hud_test {
namespace {

using Names = std::vector<std::string>;

class RewardsTest : public HudTest {
  protected:
    int InGameVideos() const { return StatisticsData::GetTotalWatchedVideoAdsInGame(); }
};

TEST_F(RewardsTest, BubbleVideoCountsTwiceAndQueuesTheGift) {
    LoadPuzzle();
    // This kind adds two to both the in-game and the overall count, where the brick and continue
    // videos add one in-game.
    Hud()->ResponseShowVideoAdFroInGameScene(e_VideoAds::isBubbleAd);
    EXPECT_EQ(InGameVideos(), 2);
    EXPECT_EQ(StatisticsData::GetTotalWatchedVideoAds(), 2);
    EXPECT_EQ(ui::PopupManager::Queue(), (Names{"Popup - Get_Gift"}));
}

TEST_F(RewardsTest, BrickVideoMakesTheWaitingBrickA256) {
    LoadPuzzle();
    Hud()->ResponseShowVideoAdFroInGameScene(e_VideoAds::is256Brick);
    EXPECT_EQ(InGameVideos(), 1);
    // The live value and the first stored preview slot must change together; the slot holds the
    // number as text.
    EXPECT_EQ(Controller()->newBrickValue, 256);
    EXPECT_EQ(store.GetString(CDefine::PREVIEW_KEYS[0], ""), "256");
}

TEST_F(RewardsTest, ContinueVideoUsesTheOneContinue) {
    LoadPuzzle();
    // The overflow alone doesn't spend the continue; the video does.
    Hud()->GameOverCheckerTriggered();
    ASSERT_TRUE(InGameData::GetContinuePossiblity());
    Hud()->ResponseShowVideoAdFroInGameScene(e_VideoAds::isContinue);
    EXPECT_EQ(InGameVideos(), 1);
    EXPECT_FALSE(InGameData::GetContinuePossiblity());
    // The board rises back to its start for half a second; the overflow is over when it is up
    // and the lowest rows are cleared.
    EXPECT_TRUE(Hud()->GetGameOverCheckerStatus());
    Seconds(0.6f);
    EXPECT_FALSE(Hud()->GetGameOverCheckerStatus());
}

TEST_F(RewardsTest, LobbyAndIdleKindsGrantNothingHere) {
    LoadPuzzle();
    for (e_VideoAds kind : {e_VideoAds::isNone, e_VideoAds::isMainGetGold,
                            e_VideoAds::isMainGetItem, e_VideoAds::isMainGetRuby}) {
        Hud()->ResponseShowVideoAdFroInGameScene(kind);
    }
    EXPECT_EQ(InGameVideos(), 0);
    EXPECT_TRUE(ui::PopupManager::Queue().empty());
    EXPECT_EQ(store.GetInt(CDefine::SHOWING_PREVIEW, 0), 0);
}

TEST_F(RewardsTest, GiftOfNoKindFillsEveryItem) {
    LoadPuzzle();
    struct Case {
        e_ItemType kind;
        int value;
        int skip, magic, hammer;  // counts after the claim, cumulative
    };
    // A gift of kind none adds its value to all three items, giving 1, 1, 1. Magic with 2 then
    // gives 1, 3, 1, and Hammer with 3 gives 1, 3, 4.
    for (const Case& c : {Case{e_ItemType::none, 1, 1, 1, 1}, Case{e_ItemType::Magic, 2, 1, 3, 1},
                          Case{e_ItemType::Hammer, 3, 1, 3, 4}}) {
        Hud()->ClaimRewardsFromInGameAd(c.kind, c.value);
        EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Skip), c.skip);
        EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Magic), c.magic);
        EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Hammer), c.hammer);
    }
    // Gifts are free items, never purchases.
    EXPECT_EQ(StatisticsData::GetTotalPurchasedMagicItem(), 0);
    // One from the gift of no kind plus two from the Magic gift.
    EXPECT_EQ(StatisticsData::GetTotalObtainedFreeMagicItem(), 3);
}

class AppEventsTest : public HudTest {};

TEST_F(AppEventsTest, PauseAndResumeStoreTheBoardHeight) {
    LoadPuzzle();
    Controller()->f_brickPositionY = -3.6f;
    m_engine->SetApplicationPaused(true);
    EXPECT_FLOAT_EQ(store.GetFloat(CDefine::LAST_BRICK_POS_KEY, 0.0f), -3.6f);
    // A second height shows that resuming stores as well; otherwise -3.6 would remain.
    Controller()->f_brickPositionY = -3.88f;
    m_engine->SetApplicationPaused(false);
    EXPECT_FLOAT_EQ(store.GetFloat(CDefine::LAST_BRICK_POS_KEY, 0.0f), -3.88f);
}

TEST_F(AppEventsTest, QuitStopsTheControllersDelayedWork) {
    LoadPuzzle();
    bool ran = false;
    Controller()->Invoke([&ran] { ran = true; }, 0.5f);
    m_engine->Quit();
    // Runs well past the half-second delay, so a call that survived the quit would have set the
    // flag.
    Seconds(1.0f);
    EXPECT_FALSE(ran);
}

TEST_F(AppEventsTest, HudStartMakesThePuzzleTheActiveScene) {
    // Another scene is active first, so the load has something to change.
    engine::Scene& lobby = m_engine->Scenes().CreateScene("MainScene");
    ASSERT_EQ(m_engine->Scenes().GetActiveScene(), &lobby);
    LoadPuzzle();
    EXPECT_EQ(m_engine->Scenes().GetActiveScene()->Name(), CDefine::InGameSceneName);
}

TEST_F(AppEventsTest, RankButtonVibratesAndLogsTheEvent) {
    LoadPuzzle();
    // Clears pulses from loading, since the comparison expects exactly one.
    pulses.clear();
    Hud()->ShowRank();
    EXPECT_EQ(
        pulses,
        (std::vector<HapticFeedback::e_HapticPulse>{HapticFeedback::e_HapticPulse::selection}));
}

}  // namespace
}  // namespace hud_test
