/*
 * Checks the rules that move the quest road forward, mostly as pure functions fed with tables of
 * cases. The stored state is four numbers: B counts the slots whose old plot is gone, C is the
 * index of the current site (-1 before the first), K counts the finished buildings and R is the
 * last quest whose reward was passed. Readiness compares the gold balance with the price at C, the
 * map view derives from B, C and K, and the reward on offer is quest R + 1 while that is below K.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "core/StatisticsData.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestRoad.h"

namespace {

using S = StatisticsData;

class QuestRoadTest : public QuestTest {};

TEST_F(QuestRoadTest, TheShippedTableHasOnePricedQuestPerSlot) {
    const auto& list = QuestBuildingTable::List();
    // Asserted, not just expected: 21 is also the slot count that the map view test passes in.
    ASSERT_EQ(list.size(), 21u);
    std::set<std::string> titles;
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].s_title);
        EXPECT_GT(list[i].i_targetValue, 0);
        EXPECT_GT(list[i].i_goldGivenTime, 0);
        EXPECT_GT(list[i].i_goldGivenValue, 0);
        // The first building is the tutorial's: it never pays a completion reward.
        if (i == 0) {
            EXPECT_EQ(list[i].i_rewardRubyValue, 0);
        } else {
            EXPECT_GT(list[i].i_rewardRubyValue, 0);
            // Prices must rise strictly from quest to quest. Reading entry i - 1 is possible only
            // in this branch, where i is at least 1.
            EXPECT_GT(list[i].i_targetValue, list[i - 1].i_targetValue);
        }
        titles.insert(list[i].s_title);
    }
    // The set drops duplicates, so equal sizes mean that no two quests share a title.
    EXPECT_EQ(titles.size(), list.size());
}

TEST_F(QuestRoadTest, AnUnreadablePriceNeverMakesABuildingFree) {
    // This one-row table takes the place of the one loaded in SetUp, until TearDown unloads it.
    QuestBuildingTable::Load(
        Rows("Title,Description,Target_Value,RewardRubyValue,GoldGivenTime,"
             "GoldGivenValue\nHut,A hut,lots,5,-10,20\n"));
    const QuestBuildingData& hut = QuestBuildingTable::List().at(0);
    // The word "lots" reads as -1 and not as 0, because any balance would reach a price of 0. The
    // negative period in the same row becomes 0.
    EXPECT_EQ(hut.i_targetValue, -1);
    EXPECT_EQ(hut.i_goldGivenTime, 0);
    SetRoad(1, 0, 0, 0);
    S::CurrentGold.Set(100000);
    EXPECT_FALSE(QuestRoad::ProcessNewBuildingComplete());
    // Plain division would give -100000 here; a price that isn't positive yields a ratio of 0
    // instead.
    EXPECT_EQ(QuestRoad::ConstructionRatio(100000, hut.i_targetValue), 0.0f);
}

TEST_F(QuestRoadTest, SiteProgressTexts) {
    struct Case {
        const char* name;
        int gold, price;
        int percent;
        const char* percentText;
        const char* capped;
        const char* uncapped;
    };
    // The percentage is gold * 100 / price rounded down, so 1234 of 5000 is 24 (from 24.68) and
    // 4999 stays at 99. From 100 on the percentage text is empty. The capped text limits the gold
    // to the price, while the uncapped one shows 6000/5000 as it is.
    const std::vector<Case> cases = {
        {"a quarter", 1234, 5000, 24, "24%", "1234/5000", "1234/5000"},
        // 0.29f * 100 is 28.999998: the percentage is counted in integers.
        {"no float drop", 29, 100, 29, "29%", "29/100", "29/100"},
        {"just short", 4999, 5000, 99, "99%", "4999/5000", "4999/5000"},
        {"reached exactly", 5000, 5000, 100, "", "5000/5000", "5000/5000"},
        {"over the price", 6000, 5000, 120, "", "5000/5000", "6000/5000"},
        {"no gold", 0, 500, 0, "0%", "0/500", "0/500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuestRoad::ProgressPercent(c.gold, c.price), c.percent);
        EXPECT_EQ(QuestRoad::ProgressPercentText(c.gold, c.price), c.percentText);
        EXPECT_EQ(QuestRoad::CappedProgressText(c.gold, c.price), c.capped);
        EXPECT_EQ(QuestRoad::UncappedProgressText(c.gold, c.price), c.uncapped);
    }
    EXPECT_FLOAT_EQ(QuestRoad::ConstructionRatio(1234, 5000), 1234.0f / 5000.0f);
}

TEST_F(QuestRoadTest, ABuildingIsReadyWhenTheBalanceReachesItsPrice) {
    struct Case {
        const char* name;
        int construction;
        int gold;
        bool ready;
    };
    // A million gold doesn't help at either end of the range: at -1 there is no site, and 21 lies
    // one past the last index, 20.
    const std::vector<Case> cases = {
        {"no site yet", -1, 1000000, false},
        {"one short", 3, Price(3) - 1, false},
        {"equal counts", 3, Price(3), true},
        {"past the last site", 21, 1000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // B is one ahead of C and K equals C, which describes an open site not yet paid for. With
        // C at -1, K stays at 0, as a count can't be negative.
        SetRoad(c.construction + 1, c.construction, c.construction < 0 ? 0 : c.construction, 0);
        S::CurrentGold.Set(c.gold);
        EXPECT_EQ(QuestRoad::ProcessNewBuildingComplete(), c.ready);
    }
}

TEST_F(QuestRoadTest, ListRowsReadDoneOpenOrLocked) {
    using R = e_QuestRowState;
    // The first argument is the row, the second is C: rows below C are done, the row at C is in
    // progress and rows above it are locked. So -1 locks the whole list and 21 completes it.
    EXPECT_EQ(QuestRoad::RowState(0, -1), R::locked);
    EXPECT_EQ(QuestRoad::RowState(2, 5), R::done);
    EXPECT_EQ(QuestRoad::RowState(5, 5), R::inProgress);
    EXPECT_EQ(QuestRoad::RowState(6, 5), R::locked);
    EXPECT_EQ(QuestRoad::RowState(20, 21), R::done);
}

TEST_F(QuestRoadTest, TheMapFollowsTheCounters) {
    struct Case {
        const char* name;
        QuestProgress road;
        int slot;
        QuestPlotView view;  // basic, construction, building
    };
    // A slot shows its old plot from B upwards, its site when it equals C and K hasn't passed C,
    // and its building below K. Slots 6 and 7 are exceptions: their buildings vanish once C
    // reaches 19 and 20, when another site takes their place.
    const std::vector<Case> cases = {
        {"fresh install: old plot", {0, -1, 0, 0}, 0, {true, false, false}},
        {"site 0 opened", {1, 0, 0, 0}, 0, {false, true, false}},
        {"site 0 paid: no site while K passes C", {1, 0, 1, 0}, 0, {false, false, true}},
        {"next plot still old", {3, 2, 2, 1}, 3, {true, false, false}},
        {"a finished building", {3, 2, 2, 1}, 1, {false, false, true}},
        {"after 18: shack still stands", {19, 18, 18, 17}, 6, {false, false, true}},
        {"site 19 open: shack gives way", {20, 19, 19, 18}, 6, {false, false, false}},
        {"site 19 open: pier still stands", {20, 19, 19, 18}, 7, {false, false, true}},
        {"site 20 open: pier gives way", {21, 20, 20, 19}, 7, {false, false, false}},
        {"road ended: harbour stands", {22, 21, 21, 20}, 20, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuestRoad::PlotView(c.slot, c.road, 21), c.view);
    }
}

TEST_F(QuestRoadTest, TheTutorialBuildingOffersNoReward) {
    // K is 1 and R is 0, so the next quest, 1, isn't below K and nothing is on offer.
    SetRoad(1, 0, 1, 0);
    EXPECT_FALSE(QuestRoad::PendingCompletionReward().has_value());
}

TEST_F(QuestRoadTest, AClaimPaysWhatWasOfferedOnce) {
    SetRoad(2, 1, 2, 0);  // building 1 stands, its reward unclaimed
    S::CurrentRuby.Set(7);
    const auto offer = QuestRoad::PendingCompletionReward();
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->i_questIndex, 1);
    EXPECT_EQ(offer->i_rubyValue, Reward(1));

    // The claim moves R to the offered quest, which is how a repeated claim of the same offer is
    // recognised.
    EXPECT_EQ(QuestRoad::ClaimCompletionReward(*offer), Reward(1));
    EXPECT_EQ(S::GetCurrentRuby(), 7 + Reward(1));
    EXPECT_EQ(Road().i_reward, 1);
    // A second tap on the same offer pays nothing.
    EXPECT_EQ(QuestRoad::ClaimCompletionReward(*offer), 0);
    EXPECT_EQ(S::GetCurrentRuby(), 7 + Reward(1));
    EXPECT_FALSE(QuestRoad::PendingCompletionReward().has_value());
}

TEST_F(QuestRoadTest, UnclaimedRewardsAreOfferedOneAtATimeUntilCaughtUp) {
    // The app was killed on two completion popups: buildings 1 and 2 wait for their rubies.
    SetRoad(4, 3, 3, 0);
    int paid = 0;
    for (int quest : {1, 2}) {
        // Asked for again on each turn, since the claim moves R on: first from 0 to 1, then to 2.
        const auto offer = QuestRoad::PendingCompletionReward();
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(offer->i_questIndex, quest);
        paid += QuestRoad::ClaimCompletionReward(*offer);
    }
    EXPECT_EQ(paid, Reward(1) + Reward(2));
    EXPECT_EQ(S::GetCurrentRuby(), Reward(1) + Reward(2));
    // A gap of one is the caught-up state: three buildings stand, and the last reward index is 2.
    EXPECT_EQ(Road().Buildings() - Road().i_reward, 1);
    EXPECT_FALSE(QuestRoad::PendingCompletionReward().has_value());
}

}  // namespace
