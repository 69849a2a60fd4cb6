#include "HudFixture.h"

namespace hud_test {
namespace {

using Names = std::vector<std::string>;

class GameOverRouteTest : public HudTest {
  protected:
    // A running game with a few bricks on the board, the preview unlocked and counting.
    void LoadRunningGame() {
        LoadPuzzle();
        for (int cell : {30, 31, 32})
            PutBrick(cell, 8);
        Hud()->ShowVideoAdsToSeeNextBrick();
        Seconds(2.0f);
    }
    // The game-over checker fires (the GameOverChecker calls this on a touching bar).
    void BoardOverflows() { Hud()->GameOverCheckerTriggered(); }
    // The button of that name inside a shown popup, wherever its factory put it; null (so the
    // test fails instead of crashing) when the popup or the button is missing.
    ui::Button* PopupButton(const std::string& popup, const std::string& button) {
        ui::Popup* shown = ui::PopupManager::Find(popup);
        if (!shown) return nullptr;
        for (auto* b : shown->GetComponentsInChildren<ui::Button>(true)) {
            if (b->GetGameObject().GetName() == button) return b;
        }
        return nullptr;
    }
    // Taps a button of a popup once its show animation is over.
    void Tap(const std::string& popup, const std::string& button) {
        Seconds(0.5f);
        ui::Button* found = PopupButton(popup, button);
        ASSERT_NE(found, nullptr) << popup << "/" << button << " is not shown";
        ASSERT_TRUE(found->Click()) << popup << "/" << button;
    }
    int PlayTime() const { return PrefInt(CDefine::INGAME_PLAY_TIME); }
    int PreviewLeft() const { return PrefInt(CDefine::PREV_TIMER_KEY); }
};

TEST_F(GameOverRouteTest, FirstOverflowOffersTheContinueAndStopsTheClocks) {
    LoadRunningGame();
    const int played = PlayTime();
    const int left = PreviewLeft();
    BoardOverflows();

    EXPECT_TRUE(Hud()->GetGameOverCheckerStatus());
    EXPECT_TRUE(Hud()->GetContinuePopupOccured());
    EXPECT_EQ(ui::PopupManager::Queue(), (Names{"Popup - Continue"}));
    EXPECT_TRUE(Visible("Popup - Continue"));
    EXPECT_FALSE(InGameManager::b_isGameOvered);
    Seconds(3.0f);
    EXPECT_EQ(PlayTime(), played);
    EXPECT_EQ(PreviewLeft(), left);

    // The bar keeps touching the area: nothing more happens.
    BoardOverflows();
    EXPECT_EQ(ui::PopupManager::Queue(), (Names{"Popup - Continue"}));
}

TEST_F(GameOverRouteTest, ContinueByRubyClearsTheWayAndTheNextOverflowEndsTheGame) {
    LoadRunningGame();
    StatisticsData::AddRuby(e_CashGainType::free, 12);
    BoardOverflows();
    Tap("Popup - Continue", "RubyButton");

    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 2);
    EXPECT_EQ(StatisticsData::GetTotalWatchedVideoAdsInGame(), 1);
    EXPECT_FALSE(InGameData::GetContinuePossiblity());
    Seconds(1.0f);
    EXPECT_FALSE(Visible("Popup - Continue"));
    // The continue cleared the rows and handed the board back: clocks run, route rearmed.
    EXPECT_FALSE(Hud()->GetGameOverCheckerStatus());
    EXPECT_FALSE(InGameManager::b_isGameOvered);
    const int played = PlayTime();
    Seconds(2.0f);
    EXPECT_GT(PlayTime(), played);

    BoardOverflows();
    EXPECT_FALSE(Hud()->GetContinuePopupOccured());
    EXPECT_TRUE(InGameManager::b_isGameOvered);
    EXPECT_TRUE(Visible("Popup - GameOver"));
    EXPECT_FALSE(Visible("Popup - Continue"));
}

TEST_F(GameOverRouteTest, TooFewRubyOpensTheShopAndKeepsTheOffer) {
    LoadRunningGame();
    StatisticsData::AddRuby(e_CashGainType::free, 9);
    BoardOverflows();
    Tap("Popup - Continue", "RubyButton");
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 9);
    EXPECT_TRUE(Visible("Popup - InGameShop"));
    EXPECT_TRUE(Visible("Popup - Continue"));
    EXPECT_TRUE(InGameData::GetContinuePossiblity());
}

TEST_F(GameOverRouteTest, VideoButtonWithoutAVideoShowsTheNoticeAndKeepsTheOffer) {
    LoadRunningGame();
    BoardOverflows();
    Tap("Popup - Continue", "VideoButton");
    EXPECT_TRUE(Visible("Popup - InGameNoVideoAds"));
    EXPECT_TRUE(Visible("Popup - Continue"));
}

TEST_F(GameOverRouteTest, RefusingTheContinueEndsTheGameWithTheGameOverPopup) {
    LoadRunningGame();
    BoardOverflows();
    Tap("Popup - Continue", "CloseButton");
    EXPECT_TRUE(InGameManager::b_isGameOvered);
    EXPECT_TRUE(Visible("Popup - GameOver"));
    EXPECT_TRUE(Hud()->popupOverlayView->IsVisible());
    EXPECT_EQ(PrefInt(CDefine::GAME_PLAYING_STATUS_KEY, 0), 0);
    Seconds(1.0f);
    EXPECT_FALSE(Visible("Popup - Continue"));
}

TEST_F(GameOverRouteTest, NoContinueLeftGoesStraightToGameOver) {
    LoadRunningGame();
    InGameData::SetContinueGameImpossible();
    BoardOverflows();
    EXPECT_FALSE(Hud()->GetContinuePopupOccured());
    EXPECT_TRUE(InGameManager::b_isGameOvered);
    EXPECT_TRUE(Visible("Popup - GameOver"));
    EXPECT_TRUE(ui::PopupManager::Queue().empty());
}

TEST_F(GameOverRouteTest, TutorialGameNeverOffersTheContinue) {
    // The controller takes the continue away while the tutorial plays.
    StatisticsData::SetTutorialProgressCount(25);
    LoadPuzzle();
    BoardOverflows();
    EXPECT_FALSE(Hud()->GetContinuePopupOccured());
    EXPECT_TRUE(Visible("Popup - GameOver"));
}

TEST_F(GameOverRouteTest, GameOverPopupOpensTheResultAndARestartLoadsAFreshPuzzle) {
    LoadRunningGame();
    InGameData::SetContinueGameImpossible();
    const engine::Ref<InGameUIManager> first(Hud());
    BoardOverflows();
    Tap("Popup - GameOver", "OkButton");
    Hud()->RestartGame();

    // Closing the game-over popup is the end of a played game.
    EXPECT_EQ(StatisticsData::GetTotalPlayGameCount(), 1);
    EXPECT_TRUE(InGameData::GetContinuePossiblity());
    EXPECT_TRUE(Hud()->gameResultDrawer->IsOpen());
    EXPECT_EQ(StatisticsData::GetTotalRetryGameCount(), 0);

    Seconds(0.5f);
    EXPECT_EQ(StatisticsData::GetTotalRetryGameCount(), 1);
    EXPECT_EQ(StatisticsData::GetTotalPlayGameCount(), 1);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_FALSE(first);
    EXPECT_EQ(m_engine->Scenes().SceneCount(), 1);
    EXPECT_FALSE(InGameManager::b_isGameOvered);
    EXPECT_FALSE(Hud()->GetGameOverCheckerStatus());
    EXPECT_EQ(InGameUIManager::i_drawerCounter, 0);
    EXPECT_TRUE(ui::PopupManager::VisiblePopups().empty());
}

TEST_F(GameOverRouteTest, RestartInMidGameCountsARetryAndNoPlayedGame) {
    LoadRunningGame();
    ASSERT_GT(PlayTime(), 0);
    Hud()->RestartGame();
    // The retry waits 0.2 s, on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    Seconds(0.1f);
    EXPECT_EQ(StatisticsData::GetTotalRetryGameCount(), 0);
    Seconds(0.2f);
    EXPECT_EQ(StatisticsData::GetTotalRetryGameCount(), 1);
    EXPECT_EQ(StatisticsData::GetTotalPlayGameCount(), 0);
    Frames(2);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(30), 0);
    // The new puzzle's clock starts from nothing (and stands with the stopped game time).
    EXPECT_EQ(PlayTime(), 1);
}

TEST_F(GameOverRouteTest, LeavingInMidGameEndsThatGameWithoutAResult) {
    LoadRunningGame();
    engine::Input::SetMultiTouchEnabled(false);
    InGameData::SetContinueGameImpossible();
    Hud()->CloseSceneToLobby();
    EXPECT_TRUE(InGameManager::b_isGameOvered);
    EXPECT_EQ(PrefInt(CDefine::GAME_PLAYING_STATUS_KEY, 0), 0);
    EXPECT_EQ(PrefInt(CDefine::INGAME_PLAY_TIME), 0);
    EXPECT_TRUE(InGameData::GetContinuePossiblity());
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());
    EXPECT_FALSE(Visible("Popup - GameOver"));
    EXPECT_EQ(StatisticsData::GetTotalPlayGameCount(), 0);
}

TEST_F(GameOverRouteTest, LeavingGoesThroughTheLoadingSceneWhenThereIsOne) {
    bool loaded = false;
    m_engine->Scenes().RegisterScene(InGameUIManager::kLoadingSceneName,
                                     [&loaded](engine::Scene&) { loaded = true; });
    LoadRunningGame();
    Hud()->CloseSceneToLobby();
    Frames(1);
    EXPECT_TRUE(loaded);
    // The loading screen unloads the puzzle itself once it covers the screen.
    EXPECT_TRUE(m_engine->Scenes().IsLoaded(CDefine::InGameSceneName));
}

TEST_F(GameOverRouteTest, LeavingDuringTheTutorialStepsItOn) {
    StatisticsData::SetTutorialProgressCount(30);
    LoadPuzzle();
    Hud()->CloseSceneToLobby();
    EXPECT_EQ(StatisticsData::GetTutorialProgressCount(), 31);
}

}  // namespace
}  // namespace hud_test
