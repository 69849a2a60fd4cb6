/*
 * Exercises the payout timers of buildings: a start time stored as text under one key per building
 * and compared with the frozen clock. Each test moves the clock by hand and then calls IsDue or
 * ClaimPayout, which read, and in some cases rewrite, that same stored entry, so the order of the
 * calls matters.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "core/StatisticsData.h"
#include "meta/BuildingTimer.h"

namespace {

using S = StatisticsData;

class BuildingTimerTest : public MetaTest {};

TEST_F(BuildingTimerTest, ATimerNeverStartedNeverComesDue) {
    // Ten days is far beyond the 60-second period, so time alone can't make a payout due: a stored
    // start is needed.
    engine::Clock::Advance(10.0 * 86400);
    EXPECT_FALSE(BuildingTimer::IsDue(4, 60));
    EXPECT_EQ(BuildingTimer::ClaimPayout(4, 60, 35), 0);
    EXPECT_EQ(S::GetCurrentGold(), 0);
    EXPECT_FALSE(store.HasKey(BuildingTimer::Key(4)));
}

TEST_F(BuildingTimerTest, APayoutComesDueAfterItsPeriodAndPaysOnce) {
    EXPECT_EQ(BuildingTimer::Key(12), "QUEST_BUILDING_REMAIN_TIME_12");
    BuildingTimer::Start(12);
    engine::Clock::Advance(1799);
    EXPECT_FALSE(BuildingTimer::IsDue(12, 1800));
    engine::Clock::Advance(1);
    EXPECT_TRUE(BuildingTimer::IsDue(12, 1800));

    EXPECT_EQ(BuildingTimer::ClaimPayout(12, 1800, 35), 35);
    EXPECT_EQ(S::GetCurrentGold(), 35);
    EXPECT_EQ(S::GetTotalObtainedFreeGoldOnBuilding(), 35);
    // The claim stores its own time: 10:00:00 plus 1799 and 1 seconds.
    EXPECT_EQ(store.GetString(BuildingTimer::Key(12)), "2024/03/09 10:30:00");
    // The period restarted with the claim: a second tap pays nothing.
    EXPECT_EQ(BuildingTimer::ClaimPayout(12, 1800, 35), 0);
    EXPECT_EQ(S::GetCurrentGold(), 35);
}

TEST_F(BuildingTimerTest, AnUnreadableTimerRestartsItsPeriod) {
    for (const char* text : {"yesterday", "2024/02/30 10:00:00", ""}) {
        SCOPED_TRACE(text);
        store.SetString(BuildingTimer::Key(3), text);
        // This call itself replaces the bad text with the current time, which the next check reads
        // back.
        EXPECT_FALSE(BuildingTimer::IsDue(3, 60));
        EXPECT_EQ(store.GetString(BuildingTimer::Key(3)),
                  engine::Clock::Format(engine::Clock::Now()));
        engine::Clock::Advance(60);
        EXPECT_TRUE(BuildingTimer::IsDue(3, 60));
    }
    // A value of the wrong type is unreadable too.
    store.SetInt(BuildingTimer::Key(5), 17);
    EXPECT_EQ(BuildingTimer::ClaimPayout(5, 60, 10), 0);
    EXPECT_TRUE(Logged("building 5 timer"));
    engine::Clock::Advance(60);
    EXPECT_EQ(BuildingTimer::ClaimPayout(5, 60, 10), 10);
}

}  // namespace
