// Closing "Popup - New_Building" asks for an interstitial whatever the lobby's menu counter says.
#include "integration/puzzle/PuzzleFixture.h"
#include "platform/DesktopAdsSdk.h"
#include "services/AdsStartUp.h"

namespace {

class NewBuildingInterstitialTest : public PuzzleTest {
  protected:
    void SetUp() override {
        // DesktopAds() is shared by the whole process, so shows counted in an earlier test would
        // still be in InterstitialsShown(); it is cleared before this test's settings go in.
        platform::DesktopAds().Reset();
        platform::DesktopAds().SetReloadAfterClose(true);
        ads_startup::InitMobileAds();
    }
    void TearDown() override {
        platform::DesktopAds().Reset();
        PuzzleTest::TearDown();
    }
    // Plays the first 512 of a game, which announces a new building.
    void ReachNewBuilding() {
        SavedGame saved;
        // The 256 at the head of the queue is shot at this 256, and the two merge into the 512.
        saved.Cell(30, 256).Cell(34, 2);
        saved.levelReference = 8;
        saved.queue = {256, 4, 4, 4, 4};
        Open(saved);
        ASSERT_TRUE(game->WaitUntilAtRest());
        ShootInto(1);
        game->Advance(2.0);
        ASSERT_TRUE(game->PopupVisible("Popup - New_Building")) << game->State().dump();
    }
};

TEST_F(NewBuildingInterstitialTest, TheOkButtonAndTheBackKeyBothShowOne) {
    ReachNewBuilding();
    ASSERT_TRUE(game->Tap("Popup - New_Building/OkButton"));
    game->Advance(1.0);
    EXPECT_EQ(platform::DesktopAds().InterstitialsShown(), 1);
    // With reload after close switched on, closing this one readies the next, which the second
    // half needs. The count runs on between the halves, so the back key's show makes it 2.
    platform::DesktopAds().CloseInterstitial();

    ReachNewBuilding();
    game->Ok({{"cmd", "key"}, {"key", "escape"}});
    game->Advance(1.0);
    EXPECT_FALSE(game->PopupVisible("Popup - New_Building"));
    EXPECT_EQ(platform::DesktopAds().InterstitialsShown(), 2);
}

}  // namespace
