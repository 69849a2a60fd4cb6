// Interstitials in the lobby: every second menu press since the lobby loaded asks for one; it
// shows when one is ready, otherwise a load is asked for and nothing shows.
#include "LobbyFixture.h"

namespace {

class InterstitialFlowTest : public LobbyTest {
  protected:
    // One press of the daily-mission menu button, whose stand-in popup is then closed; an
    // interstitial that came with the press is closed once its close button shows.
    void PressMenu() {
        ASSERT_TRUE(Tap("TodayMissionButton"));
        Frames(20);
        if (State()["ads"]["interstitials_shown"] != m_shown) {
            m_shown = State()["ads"]["interstitials_shown"];
            EXPECT_FALSE(Tap("AdInterstitial/CloseButton")) << "the close button waits";
            Advance(3.1);
            ASSERT_TRUE(Tap("AdInterstitial/CloseButton"));
            Frames(2);
        }
        ASSERT_TRUE(Tap("Popup - TodayMission/OkButton"));
        Frames(30);
        ASSERT_TRUE(Popups().empty());
    }
    Json Ads() { return State()["ads"]; }

    Json m_shown = 0;
};

TEST_F(InterstitialFlowTest, WithReloadAfterEachClosePresses2And4ShowOne) {
    Ok({{"cmd", "ads"}, {"reload_after_close", true}});
    Open();
    ASSERT_EQ(Ads()["banner"], true);
    const std::vector<int> shownAfter = {0, 1, 1, 2, 2};
    for (std::size_t press = 0; press < shownAfter.size(); ++press) {
        PressMenu();
        EXPECT_EQ(Ads()["interstitials_shown"], shownAfter[press]) << "press " << press + 1;
    }
    EXPECT_EQ(State()["lobby"]["menu_presses"], 5);
}

TEST_F(InterstitialFlowTest, WithNoneReadyPress2AsksForALoadAndShowsNothing) {
    Ok({{"cmd", "ads"}, {"interstitial", "none"}});
    Open();
    ASSERT_EQ(Ads()["interstitial_ready"], false);
    const int loadsAtStart = Ads()["interstitial_loads"];
    PressMenu();
    EXPECT_EQ(Ads()["interstitial_loads"], loadsAtStart);
    PressMenu();
    EXPECT_EQ(Ads()["interstitials_shown"], 0);
    EXPECT_EQ(Ads()["interstitial_loads"], loadsAtStart + 1);
    // The advertisement arrives later; the fourth press shows it.
    Ok({{"cmd", "ads"}, {"interstitial", "ready"}});
    PressMenu();
    EXPECT_EQ(Ads()["interstitials_shown"], 0);
    PressMenu();
    EXPECT_EQ(Ads()["interstitials_shown"], 1);
}

TEST_F(InterstitialFlowTest, AfterAShowTheNextEvenPressOnlyLoads) {
    Open();
    std::vector<int> shownAfter = {0, 1, 1, 1, 1, 2};
    for (std::size_t press = 0; press < shownAfter.size(); ++press) {
        PressMenu();
        EXPECT_EQ(Ads()["interstitials_shown"], shownAfter[press]) << "press " << press + 1;
    }
}

}  // namespace
