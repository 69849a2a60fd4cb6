/*
 * Checks how a finished game turns into gold and rubies. Compute derives bonus parts and totals
 * from the raw counts, Credit books them in StatisticsData along with the play count, the daily
 * mission and, after a special bonus, the tutorial step, and SplitResultCoins divides a total into
 * coin amounts. Compute takes the tutorial step as an input while Credit advances the stored one,
 * so the next Compute has to read it afresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MetaFixture.h"
#include "core/StatisticsData.h"
#include "meta/GameResult.h"
#include "meta/TodayMissionData.h"

namespace {

using S = StatisticsData;

class GameResultTest : public MetaTest {};

TEST_F(GameResultTest, BonusesOfAFinishedGame) {
    struct Case {
        const char* name;
        GameResultInput input;  // bricks, shots, combo, skin bonus, tutorial
        GameResult expected;    // brick, play, combo, skin, special, gold, ruby
    };
    // Bricks and shots are each divided by ten, rounding down; the combo loses three and stops at
    // zero. Gold sums brick, play, skin and special, while ruby equals the combo part: 123 + 5 =
    // 128 gold and 5 - 3 = 2 rubies in the first row.
    const std::vector<Case> cases = {
        {"the worked example", {1234, 57, 5, 0, 40}, {123, 5, 2, 0, 0, 128, 2}},
        {"combo of 3 pays no ruby", {20, 9, 3, 0, 40}, {2, 0, 0, 0, 0, 2, 0}},
        {"combo below 3 pays no ruby", {0, 0, 1, 0, 40}, {0, 0, 0, 0, 0, 0, 0}},
        {"skins add their bonus", {100, 10, 4, 30, 40}, {10, 1, 1, 30, 0, 41, 1}},
        {"the tutorial's game", {64, 12, 0, 0, 24}, {6, 1, 0, 0, 600, 607, 0}},
        {"one step later no special", {64, 12, 0, 0, 25}, {6, 1, 0, 0, 0, 7, 0}},
        {"a full board of 16384s", {35 * 16384, 2000, 12, 0, 40}, {57344, 200, 9, 0, 0, 57544, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameResult::Compute(c.input), c.expected);
    }
}

TEST_F(GameResultTest, CoinsSplitInTwentiesOrSeventies) {
    struct Case {
        int total;
        std::vector<int> coins;
    };
    // Up to 140 the pieces are twenties, above it seventies, and the remainder comes last: 141 is
    // 70 + 70 + 1. Zero and negative totals give no coins.
    const std::vector<Case> cases = {
        {0, {}},
        {8, {8}},
        {128, {20, 20, 20, 20, 20, 20, 8}},
        {140, {20, 20, 20, 20, 20, 20, 20}},
        {141, {70, 70, 1}},
        {300, {70, 70, 70, 70, 20}},
        {-5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(SplitResultCoins(c.total), c.coins);
    }
}

TEST_F(GameResultTest, CreditPaysTheResultAndCountsTheGame) {
    engine::Clock::Set({2024, 3, 5, 10, 0, 0});  // Tuesday's shipped mission counts games
    // Comes after the clock change, as the mission depends on the clock's day.
    TodayMissionData::LoadTodayMission();
    S::CurrentGold.Set(10);
    S::CurrentRuby.Set(3);
    const GameResult result = GameResult::Compute({1234, 57, 5, 0, 40});
    const int missionBefore = TodayMissionData::GetTodayMissionProgressValue();
    GameResult::Credit(result);
    // Credit adds to the balances set above: 10 + 128 gold, 3 + 2 rubies.
    EXPECT_EQ(S::GetCurrentGold(), 138);
    EXPECT_EQ(S::GetCurrentRuby(), 5);
    // The 10 gold set directly doesn't count as obtained.
    EXPECT_EQ(S::GetTotalObtainedFreeGold(), 128);
    EXPECT_EQ(S::GetTotalPlayGameCount(), 1);
    EXPECT_EQ(TodayMissionData::e_todayMissionType,
              TodayMissionData::e_TodayMissionType::playTimes);
    EXPECT_EQ(TodayMissionData::GetTodayMissionProgressValue(), missionBefore + 1);
}

TEST_F(GameResultTest, TheSpecialBonusIsPaidOnce) {
    S::TutorialProgressCount.Set(24);
    const GameResult result = GameResult::Compute({0, 0, 0, 0, S::GetTutorialProgressCount()});
    GameResult::Credit(result);
    EXPECT_EQ(S::GetCurrentGold(), 600);
    EXPECT_EQ(S::GetTutorialProgressCount(), 25);
    // The next game (the tutorial moved on with the credit) pays no special bonus.
    EXPECT_EQ(GameResult::Compute({0, 0, 0, 0, S::GetTutorialProgressCount()}).i_tutorialBonusValue,
              0);
}

}  // namespace
