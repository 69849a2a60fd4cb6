/*
 * Takes a building series through its stored step number: paying moves it from 0 to 1, raising to
 * 2, the reward and skin steps on to 4, clearing the next plot to 5, and finishing back to 0. The
 * tests follow gold, the four road numbers and the site timers along the way. A step called out of
 * turn is refused, which lets a series interrupted part-way go on without paying twice.
 */
#include <gtest/gtest.h>

#include "QuestFixture.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "meta/BuildingSeries.h"
#include "meta/BuildingTimer.h"
#include "meta/QuestRoad.h"

namespace {

using S = StatisticsData;
using Change = BuildingSeries::e_PlotChange;

class BuildingSeriesTest : public QuestTest {
  protected:
    // Runs every step of one series from the stored step on, as the launch sequence does.
    static Change RunSeries() {
        // Results are ignored because a resumed series expects refusals: from step 1 the payment
        // returns false and raising is the first call to act.
        BuildingSeries::PayForBuilding();
        BuildingSeries::RaiseBuilding();
        BuildingSeries::PassRewardStep();
        BuildingSeries::PassSkinStep();
        const Change change = BuildingSeries::ClearNextPlot();
        BuildingSeries::FinishSeries();
        return change;
    }
};

TEST_F(BuildingSeriesTest, EachStepStoresTheNextWithItsEffects) {
    SetRoad(2, 1, 1, 0);  // the tutorial's building stands, site 1 open
    // The extra 40 shows that exactly the price is taken.
    S::CurrentGold.Set(Price(1) + 40);

    EXPECT_TRUE(BuildingSeries::PayForBuilding());
    EXPECT_EQ(BuildingSeries::GetStep(), 1);
    EXPECT_EQ(S::GetCurrentGold(), 40);
    EXPECT_EQ(Road(), (QuestProgress{2, 1, 2, 0}));

    EXPECT_TRUE(BuildingSeries::RaiseBuilding());
    EXPECT_EQ(BuildingSeries::GetStep(), 2);
    EXPECT_EQ(store.GetString(BuildingTimer::Key(1)), "2024/03/09 10:00:00");
    EXPECT_FALSE(store.HasKey(BuildingTimer::Key(2)));

    EXPECT_TRUE(BuildingSeries::PassRewardStep());
    EXPECT_TRUE(BuildingSeries::PassSkinStep());
    EXPECT_EQ(BuildingSeries::GetStep(), 4);

    EXPECT_EQ(BuildingSeries::ClearNextPlot(), Change::plotCleared);
    EXPECT_EQ(BuildingSeries::GetStep(), 5);
    // Clearing the plot moves the first two numbers, 2 to 3 and 1 to 2; the third had already
    // moved with the payment.
    EXPECT_EQ(Road(), (QuestProgress{3, 2, 2, 0}));

    EXPECT_TRUE(BuildingSeries::FinishSeries());
    EXPECT_EQ(BuildingSeries::GetStep(), 0);
    EXPECT_EQ(S::GetCurrentGold(), 40);
}

TEST_F(BuildingSeriesTest, AResumedSeriesNeverRepeatsAStep) {
    // Killed after the price was paid: the next launch resumes at step 1 with whatever gold is
    // left, and no earlier step can run again.
    SetRoad(2, 1, 1, 0);
    S::CurrentGold.Set(Price(1));
    ASSERT_TRUE(BuildingSeries::PayForBuilding());
    // Enough for another payment, so the refusal below comes from the step and not from a lack of
    // gold.
    S::CurrentGold.Set(Price(1) * 3);  // more gold won meanwhile

    EXPECT_TRUE(BuildingSeries::IsResuming());
    EXPECT_FALSE(BuildingSeries::PayForBuilding());
    EXPECT_FALSE(BuildingSeries::ClearNextPlot() != Change::none);
    EXPECT_EQ(S::GetCurrentGold(), Price(1) * 3);
    EXPECT_EQ(Road(), (QuestProgress{2, 1, 2, 0}));

    EXPECT_EQ(RunSeries(), Change::plotCleared);
    EXPECT_EQ(S::GetCurrentGold(), Price(1) * 3);
    EXPECT_EQ(Road(), (QuestProgress{3, 2, 2, 0}));
}

TEST_F(BuildingSeriesTest, ADamagedStepReadsAsRest) {
    // Steps run from 0 to 5; 9 and -2 fall outside on either side and both count as rest.
    store.SetInt(CDefine::LAUNCH_PROCESS_PROGRESS, 9);
    EXPECT_EQ(BuildingSeries::GetStep(), 0);
    EXPECT_TRUE(Logged("stored building step 9"));
    store.SetInt(CDefine::LAUNCH_PROCESS_PROGRESS, -2);
    EXPECT_FALSE(BuildingSeries::IsResuming());
}

TEST_F(BuildingSeriesTest, TheWholeRoadEndsWithNoSiteLeft) {
    SetRoad(1, 0, 0, 0);  // the tutorial's bridge opened site 0
    int gold = 0;
    for (int quest = 0; quest < 21; ++quest) {
        SCOPED_TRACE(quest);
        // Gold is set to the exact price, so it must be 0 after each series, even when a reward
        // was claimed: claims are paid in ruby.
        S::CurrentGold.Set(Price(quest));
        ASSERT_TRUE(QuestRoad::ProcessNewBuildingComplete());
        const Change change = RunSeries();
        EXPECT_EQ(change, quest == 20 ? Change::roadEnded : Change::plotCleared);
        if (const auto offer = QuestRoad::PendingCompletionReward()) {
            gold += QuestRoad::ClaimCompletionReward(*offer);
        }
        EXPECT_EQ(S::GetCurrentGold(), 0);
    }
    // Twenty-one buildings raise the first three numbers by 21 each. The fourth ends at 20, in
    // line with quest 0 having no completion reward.
    EXPECT_EQ(Road(), (QuestProgress{22, 21, 21, 20}));
    int rewards = 0;
    for (int quest = 1; quest < 21; ++quest)
        rewards += Reward(quest);
    EXPECT_EQ(gold, rewards);
    EXPECT_EQ(S::GetCurrentRuby(), rewards);
    // With plenty of gold, the refusal can only come from the road having ended.
    S::CurrentGold.Set(1000000);
    EXPECT_FALSE(QuestRoad::ProcessNewBuildingComplete());
    for (int slot = 0; slot < 21; ++slot) {
        EXPECT_FALSE(QuestRoad::PlotView(slot, Road(), 21).b_construction);
    }
}

}  // namespace
