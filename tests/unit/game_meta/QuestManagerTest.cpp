/*
 * Plays the town map in a simulated scene and checks that the plots, sites and buildings on show
 * agree with the stored road counters. Counters are set before BuildTown, since the map is laid
 * out from them. A later change comes in two halves: a BuildingSeries step alters the stored
 * state, then a routine of the quest manager animates the result. Payouts go from BuildingTimer
 * through the BuildingManager of a building into the gold balance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TownFixture.h"
#include "core/StatisticsData.h"
#include "meta/BuildingSeries.h"
#include "meta/BuildingTimer.h"
#include "meta/QuestRoad.h"

namespace {

using S = StatisticsData;

class QuestManagerTest : public TownTest {
  protected:
    void SetUp() override {
        TownTest::SetUp();
        S::TutorialProgressCount.Set(36);  // past the tutorial
    }
    // Runs one road routine on the quest manager to its end.
    void Play(engine::Routine routine, float seconds = 5.0f) {
        engine::RoutineHandle handle = quest->StartCoroutine(std::move(routine));
        Run(seconds);
        // A routine that needs more than the given simulated seconds fails here instead of running
        // on into the next step.
        EXPECT_FALSE(handle.IsRunning());
    }
};

TEST_F(QuestManagerTest, AFreshInstallShowsOnlyOldPlots) {
    BuildTown();
    Run(0.1f);
    for (int i = 0; i < 21; ++i) {
        EXPECT_TRUE(Active(quest->baseObjects, i));
        EXPECT_FALSE(Active(quest->constructionObjects, i));
        EXPECT_FALSE(Active(quest->buildingObjects, i));
    }
}

TEST_F(QuestManagerTest, TheMapIsLaidOutFromTheCounters) {
    SetRoad(20, 19, 19, 18);  // 19 buildings stand, site 19 open
    BuildTown();
    Run(0.1f);
    std::vector<int> expected;
    for (int i = 0; i < 19; ++i) {
        if (i != 6) expected.push_back(i);  // the fish market's site took the shack's place
    }
    EXPECT_EQ(Standing(), expected);
    EXPECT_TRUE(Active(quest->constructionObjects, 19));
    EXPECT_FALSE(Active(quest->baseObjects, 19));
    // B is 20, so slots 0 to 19 have lost their old plots and slot 20 is the first that still
    // shows one.
    EXPECT_TRUE(Active(quest->baseObjects, 20));
    // Standing buildings carry their quest's payout.
    auto* payout = quest->buildingObjects[3]->GetComponent<BuildingManager>();
    EXPECT_EQ(payout->i_myQuestOrder, 3);
    EXPECT_EQ(payout->i_myRewardGoldValue, QuestBuildingTable::List()[3].i_goldGivenValue);
    EXPECT_EQ(payout->GetQuestBuildingName(), "QUEST_BUILDING_REMAIN_TIME_3");
}

TEST_F(QuestManagerTest, AReachedPriceAsksForTheLaunchSequence) {
    SetRoad(3, 2, 2, 1);
    S::CurrentGold.Set(Price(2) - 1);
    int asked = 0;
    BuildTown();
    // Hooked up before the first frame runs, so an early request would be counted too.
    quest->onPriceReached = [&asked] { ++asked; };
    Run(0.6f);
    EXPECT_EQ(asked, 0);
    S::CurrentGold.Set(Price(2));
    Run(0.5f);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(quest->b_isAnimationPlaying);
    // While the sequence runs the site is left alone.
    quest->isLaunchRunning = [] { return true; };
    // The balance still meets the price during this second, so a count that stays at one shows
    // that the running sequence holds back further requests.
    Run(1.0f);
    EXPECT_EQ(asked, 1);
}

TEST_F(QuestManagerTest, TheRoadAnimatesWhatTheStoredStepsDid) {
    SetRoad(3, 2, 2, 1);
    S::CurrentGold.Set(Price(2));
    BuildTown();
    Run(0.1f);

    // Each stored step comes before its routine, and is asserted because a refused step would
    // leave the routine nothing valid to animate.
    ASSERT_TRUE(BuildingSeries::PayForBuilding());
    Play(quest->HideCurrentConstruction(0.5f));
    EXPECT_FALSE(Active(quest->constructionObjects, 2));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.0f);
    // The camera ends over the slot that changes: x is 10 for slot 2 here and 15 for slot 3
    // further down.
    EXPECT_FLOAT_EQ(camera->GetTransform().WorldPosition().x, 10.0f);

    ASSERT_TRUE(BuildingSeries::RaiseBuilding());
    Play(quest->CompleteToBuildNewBuilding(0.1f));
    EXPECT_TRUE(Active(quest->buildingObjects, 2));
    EXPECT_FLOAT_EQ(Alpha(quest->buildingObjects, 2), 1.0f);

    // These two steps have no routine played for them; the series goes through them before the
    // next plot is cleared.
    BuildingSeries::PassRewardStep();
    BuildingSeries::PassSkinStep();
    ASSERT_EQ(BuildingSeries::ClearNextPlot(), BuildingSeries::e_PlotChange::plotCleared);
    Play(quest->HideNextBasicObjects(0.1f));
    EXPECT_FALSE(Active(quest->baseObjects, 3));
    EXPECT_FLOAT_EQ(camera->GetTransform().WorldPosition().x, 15.0f);

    ASSERT_TRUE(BuildingSeries::FinishSeries());
    Play(quest->ShowNewConstruction(0.1f));
    EXPECT_TRUE(Active(quest->constructionObjects, 3));
    EXPECT_FLOAT_EQ(Alpha(quest->constructionObjects, 3), 1.0f);
    EXPECT_EQ(Standing(), (std::vector<int>{0, 1, 2}));
}

TEST_F(QuestManagerTest, ADuePayoutShowsItsIndicatorAndPaysOnTheTap) {
    SetRoad(3, 2, 2, 1);
    BuildingTimer::Start(1);
    BuildTown();
    int shown = 0;
    auto* payout = quest->buildingObjects[1]->GetComponent<BuildingManager>();
    payout->onPayout = [&shown](int gold) { shown += gold; };
    Run(0.6f);
    EXPECT_FALSE(payout->IsIndicatorShown());
    // The clock and the frames are separate: this makes the payout due, and the frames run next
    // let the building notice it.
    engine::Clock::Advance(QuestBuildingTable::List()[1].i_goldGivenTime);
    Run(0.5f);
    ASSERT_TRUE(payout->IsIndicatorShown());
    EXPECT_FALSE(quest->buildingObjects[0]->GetComponent<BuildingManager>()->IsIndicatorShown());

    const int gold = QuestBuildingTable::List()[1].i_goldGivenValue;
    EXPECT_EQ(payout->HideIndicator(), gold);
    EXPECT_EQ(S::GetCurrentGold(), gold);
    // The callback adds up its amounts, so a second call for the same payout would show here as a
    // doubled sum.
    EXPECT_EQ(shown, gold);
    EXPECT_FALSE(payout->IsIndicatorShown());
    EXPECT_EQ(payout->HideIndicator(), 0);
    // More frames without any clock time: the period restarted with the claim, so the indicator
    // must stay hidden.
    Run(1.0f);
    EXPECT_FALSE(payout->IsIndicatorShown());
    EXPECT_EQ(S::GetCurrentGold(), gold);
}

}  // namespace
