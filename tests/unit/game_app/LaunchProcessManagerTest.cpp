/*
 * Drives the lobby's launch sequence from a stored state to its outcome. A test writes the road
 * counters and the gold, calls StartLaunchProcess and lets frames run, then acts as the player by
 * claiming rewards and closing popups, which the sequence waits for. Results are read from the
 * stored progress, the balances, the visible popups and what the two hooks recorded. Progress,
 * popups and the running mark are static state, so the fixture sets them up and clears them around
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/LaunchProcessManager.h"
#include "app/LaunchProcessState.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "meta/BuildingSeries.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestRoad.h"

namespace {

using S = StatisticsData;
using engine::ui::PopupManager;
using L = LaunchProcessManager;

// The lobby's launch sequence without the town's pictures (the road's animations are tested with
// the quest manager): popups are bare panels, the overlay and popups shown are recorded.
class LaunchProcessManagerTest : public AppTest {
  protected:
    void SetUp() override {
        // The base comes first: it installs the fresh preference store and creates the scene that
        // the lines below build on.
        AppTest::SetUp();
        L::ResetForTests();
        QuestBuildingTable::Load();
        PopupManager::ClearRegistrations();
        PopupManager::ResetState();
        engine::GameObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        scene->CreateObject("PopupCanvas", &canvas.GetTransform())
            .AddComponent<engine::ui::PopupCanvas>();
        for (const char* name :
             {L::kBuildCompletePopup, L::kWaitUpdateContentsPopup, L::kAskAboutGamePopup}) {
            PopupManager::Register(
                name, [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
                    return s.CreateObject("Panel", parent);
                });
        }
        launch = &scene->CreateObject("LaunchProcessManager").AddComponent<L>();
        launch->setOverlay = [this](bool on) { overlay.push_back(on); };
        // The hook records the name and still shows the popup, so tests can check both the request
        // and what is visible.
        launch->showPopup = [this](const std::string& name) {
            shown.push_back(name);
            PopupManager::ShowPopup(name, false);
        };
        // With a count of 20 the sequence ends early, as the tutorial test shows; 36 lets the
        // other tests run it in full.
        S::TutorialProgressCount.Set(36);
        Frames(1);
    }
    void TearDown() override {
        // Popup state is cleared while the scene still exists; the base teardown, which destroys
        // the engine and its scene, has to come last.
        PopupManager::ResetState();
        PopupManager::ClearRegistrations();
        QuestBuildingTable::Unload();
        L::ResetForTests();
        AppTest::TearDown();
    }
    void RunFor(float seconds) { Seconds(seconds); }
    // Closes a popup the player would close, if it shows, and says whether it did.
    bool Close(const char* name) {
        if (!PopupManager::IsVisible(name)) return false;
        PopupManager::HidePopup(name);
        return true;
    }
    // The rewards still owed number k - r - 1: (4, 3, 3, 0) owes two, (3, 2, 2, 0) one and (3, 2,
    // 2, 1) none.
    static void SetRoad(int b, int c, int k, int r) {
        S::QuestBasicBuildingProgress.Set(b);
        S::QuestConstructionProgress.Set(c);
        S::QuestCompleteBuildingProgress.Set(k);
        S::QuestRewardProgreeValue.Set(r);
    }
    static QuestProgress Road() { return QuestProgress::Load(); }
    static int Price(int q) { return QuestBuildingTable::List().at(q).i_targetValue; }
    static int Reward(int q) { return QuestBuildingTable::List().at(q).i_rewardRubyValue; }

    L* launch = nullptr;
    std::vector<bool> overlay;
    std::vector<std::string> shown;
};

TEST_F(LaunchProcessManagerTest, AReachedPriceRunsTheWholeSeriesUnderTheOverlay) {
    SetRoad(3, 2, 2, 1);
    // Quest 2 is next to be built. The extra 5 shows that exactly the price is taken: 5 must be
    // left while the completion popup is still open.
    S::CurrentGold.Set(Price(2) + 5);
    launch->StartLaunchProcess();
    EXPECT_TRUE(LaunchProcessState::IsRunning());
    RunFor(3.0f);
    ASSERT_TRUE(PopupManager::IsVisible(L::kBuildCompletePopup));
    EXPECT_EQ(BuildingSeries::GetStep(), 3);  // waits for the completion popup to close
    EXPECT_EQ(S::GetCurrentGold(), 5);
    const auto offer = QuestRoad::PendingCompletionReward();
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(QuestRoad::ClaimCompletionReward(*offer), Reward(2));
    Close(L::kBuildCompletePopup);
    RunFor(3.0f);
    EXPECT_EQ(BuildingSeries::GetStep(), 0);
    // Paying and raising the building takes k from 2 to 3, the claim takes r from 1 to 2, and b
    // and c move on once the popup has closed.
    EXPECT_EQ(Road(), (QuestProgress{4, 3, 3, 2}));
    // The overlay goes up once and comes down once for the whole series, not once per step.
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    EXPECT_FALSE(LaunchProcessState::IsRunning());
    EXPECT_EQ(S::GetCurrentRuby(), Reward(2));
}

TEST_F(LaunchProcessManagerTest, AnInterruptedSeriesResumesAtItsStoredStep) {
    // Killed after the price was paid and the building raised: gold no longer covers anything.
    SetRoad(3, 2, 3, 2);
    S::CurrentGold.Set(0);
    // The stored step alone makes the series go on: with no gold, a fresh start would have nothing
    // to pay the price with.
    BuildingSeries::SetStep(2);
    launch->StartLaunchProcess();
    RunFor(3.0f);
    // The building's reward was claimed already (K - R = 1): no popup, the road moves on.
    EXPECT_FALSE(PopupManager::IsVisible(L::kBuildCompletePopup));
    EXPECT_EQ(BuildingSeries::GetStep(), 0);
    EXPECT_EQ(Road(), (QuestProgress{4, 3, 3, 2}));
    // Still 0, so resuming neither charges the price again nor pays it back.
    EXPECT_EQ(S::GetCurrentGold(), 0);
}

TEST_F(LaunchProcessManagerTest, UnclaimedRewardsAreOfferedAtArrivalUntilClaimed) {
    // Two completion popups were lost to kills: buildings 1 and 2 still owe their rubies.
    SetRoad(4, 3, 3, 0);
    launch->StartLaunchProcess();
    // Offers come one at a time, lowest quest first, and the next popup appears only after the
    // current one is closed.
    for (int quest : {1, 2}) {
        RunFor(0.5f);
        ASSERT_TRUE(PopupManager::IsVisible(L::kBuildCompletePopup)) << quest;
        const auto offer = QuestRoad::PendingCompletionReward();
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(offer->i_questIndex, quest);
        QuestRoad::ClaimCompletionReward(*offer);
        Close(L::kBuildCompletePopup);
    }
    RunFor(1.0f);
    EXPECT_FALSE(PopupManager::IsVisible(L::kBuildCompletePopup));
    EXPECT_EQ(S::GetCurrentRuby(), Reward(1) + Reward(2));
    EXPECT_FALSE(LaunchProcessState::IsRunning());
}

TEST_F(LaunchProcessManagerTest, AnOfferClosedUnclaimedComesBackAtTheNextArrival) {
    SetRoad(3, 2, 2, 0);
    launch->StartLaunchProcess();
    RunFor(0.5f);
    // Closing is not claiming: the reward stays owed, but the same run does not offer it again.
    // Only the next StartLaunchProcess does.
    ASSERT_TRUE(Close(L::kBuildCompletePopup));
    RunFor(1.0f);
    EXPECT_FALSE(PopupManager::IsVisible(L::kBuildCompletePopup));
    EXPECT_FALSE(LaunchProcessState::IsRunning());
    launch->StartLaunchProcess();
    RunFor(0.5f);
    EXPECT_TRUE(PopupManager::IsVisible(L::kBuildCompletePopup));
}

TEST_F(LaunchProcessManagerTest, TheLastBuildingAsksToWaitForNewContentsAndEndsTheRoad) {
    // Quest 20 is the last one, so its completion also queues the notice about new contents.
    SetRoad(21, 20, 20, 19);
    S::CurrentGold.Set(Price(20));
    launch->StartLaunchProcess();
    RunFor(2.5f);
    // The completion popup first; the notice waits in the queue behind it.
    ASSERT_TRUE(PopupManager::IsVisible(L::kBuildCompletePopup));
    EXPECT_FALSE(PopupManager::IsVisible(L::kWaitUpdateContentsPopup));
    QuestRoad::ClaimCompletionReward(*QuestRoad::PendingCompletionReward());
    Close(L::kBuildCompletePopup);
    RunFor(1.0f);
    // The notice holds up the series as the completion popup does, so the road reaches its end
    // only after this close.
    EXPECT_TRUE(Close(L::kWaitUpdateContentsPopup));
    RunFor(3.0f);
    EXPECT_EQ(Road(), (QuestProgress{22, 21, 21, 20}));
    // With every building done there is no next one to complete, so the call returns false and
    // leaves the step at 0.
    EXPECT_FALSE(QuestRoad::ProcessNewBuildingComplete());
    EXPECT_EQ(BuildingSeries::GetStep(), 0);
}

TEST_F(LaunchProcessManagerTest, TheTutorialEndsTheSequenceAndClearsItsMark) {
    S::TutorialProgressCount.Set(20);
    SetRoad(2, 1, 1, 0);
    // The gold covers the price, so only the tutorial count can be what keeps the series from
    // starting.
    S::CurrentGold.Set(Price(1));
    launch->StartLaunchProcess();
    RunFor(1.0f);
    EXPECT_FALSE(LaunchProcessState::IsRunning());
    EXPECT_EQ(BuildingSeries::GetStep(), 0);
    EXPECT_TRUE(overlay.empty());
}

TEST_F(LaunchProcessManagerTest, TheReviewIsAskedOnlyOnceThreeBuildingsStand) {
    // Neither road in this test owes a reward (k - r - 1 is 0 in both), so the review question is
    // the only popup expected in the record.
    SetRoad(3, 2, 2, 1);
    launch->StartLaunchProcess();
    RunFor(1.0f);
    EXPECT_TRUE(shown.empty());
    SetRoad(4, 3, 3, 2);
    launch->StartLaunchProcess();
    RunFor(1.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{L::kAskAboutGamePopup}));
    // A count of 1 after two runs shows that the run with too few buildings did not use up a
    // check.
    EXPECT_EQ(store.GetInt(CDefine::REVIEW_COUNT_KEY), 1);
}

}  // namespace
