/*
 * Follows the daily mission from a table row to the progress kept in the store. Tests set a
 * mission from a line of text or let it load from the shipped table, send play events through
 * AddTodayMissionValue, then read back the count, the ratio and the claim flag. Progress and claim
 * sit under keys made from the current date, so moving the clock changes which entries are read,
 * while the mission itself is static and stays. Tests that leave the clock alone rely on the
 * fixture starting it on 9 March 2024.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "core/CDefine.h"
#include "core/CSVReader.h"
#include "engine/util/Clock.h"
#include "meta/TodayMissionData.h"

namespace {

using Type = TodayMissionData::e_TodayMissionType;

// The adjacent literals join into one header line. Rows passed to Mission must give their eight
// fields in this order.
constexpr const char* kHeader =
    "MissionGoal,MissionName,MissionDescription,MissionType,MissionTargeValue,Bonus Type,"
    "Bonus Name,Bonus Value\n";

class TodayMissionTest : public MetaTest {
  protected:
    // Makes today's mission from one row of text.
    void Mission(const std::string& row) {
        std::vector<CSVRow> rows = Rows(std::string(kHeader) + row + "\n");
        // A fatal check leaves only this helper. It keeps rows[0] from being read unless the text
        // gave exactly one row.
        ASSERT_EQ(rows.size(), 1u);
        TodayMissionData::SetTodayMission(rows[0]);
    }
    static int Progress() { return TodayMissionData::GetTodayMissionProgressValue(); }
};

TEST_F(TodayMissionTest, AMergeCountsOnlyIntoTheTargetValueUnderTodaysKey) {
    Mission("5,Builder,Make 256 five times,makeBrick,256,gold,Gold,300");

    // Only this event counts: 512 and 128 miss the target of 256, and playTimes is another mission
    // type. One of five gives the ratio 0.2.
    TodayMissionData::AddTodayMissionValue(Type::makeBrick, 256);
    TodayMissionData::AddTodayMissionValue(Type::makeBrick, 512);
    TodayMissionData::AddTodayMissionValue(Type::makeBrick, 128);
    TodayMissionData::AddTodayMissionValue(Type::playTimes, 0);

    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(store.GetInt("2024_03_09"), 1);
    EXPECT_FLOAT_EQ(TodayMissionData::GetTodayMissionRatio(), 0.2f);
}

TEST_F(TodayMissionTest, ProgressStopsAtTheGoal) {
    Mission("5,Toolbox,Use items 5 times,useItems,0,item_set,Item Set,1");
    // Eight events meet a goal of 5, so the last three must leave the count alone and the ratio
    // ends at 5/5.
    for (int i = 0; i < 8; ++i)
        TodayMissionData::AddTodayMissionValue(Type::useItems, 0);
    EXPECT_EQ(Progress(), 5);
    EXPECT_FLOAT_EQ(TodayMissionData::GetTodayMissionRatio(), 1.0f);
    // A progress already past the goal (an older, bigger goal) is left as it is.
    store.SetInt("2024_03_09", 7);
    TodayMissionData::AddTodayMissionValue(Type::useItems, 0);
    EXPECT_EQ(Progress(), 7);
}

TEST_F(TodayMissionTest, ANewDayStartsFromZeroWithoutAnyReset) {
    Mission("3,Gamer,Play 3 games,playTimes,0,gold,Gold,200");
    // The clock stands one second before midnight, so advancing it by two seconds lands on the
    // next date.
    engine::Clock::Set({2024, 3, 9, 23, 59, 59});
    TodayMissionData::AddTodayMissionValue(Type::playTimes, 0);
    TodayMissionData::AddTodayMissionValue(Type::playTimes, 0);
    TodayMissionData::SetTodayMissionRewardClaimed();
    EXPECT_EQ(Progress(), 2);
    EXPECT_TRUE(TodayMissionData::GetTodayMissionRewardClaimed());

    engine::Clock::Advance(2.0);  // 00:00:01 on Sunday

    EXPECT_EQ(TodayMissionData::TodayProgressKey(), "2024_03_10");
    EXPECT_EQ(Progress(), 0);
    EXPECT_FALSE(TodayMissionData::GetTodayMissionRewardClaimed());
    // The mission row stays the one loaded yesterday; only the progress is new.
    TodayMissionData::AddTodayMissionValue(Type::playTimes, 0);
    EXPECT_EQ(Progress(), 1);
    // Yesterday's entries stay in the store. The new day reads zero because its key differs, not
    // because anything was cleared.
    EXPECT_EQ(store.GetInt("2024_03_09"), 2);
    EXPECT_EQ(store.GetInt("TODAY_MISSION_COMPLETE_2024_03_09"), 1);
    // Asking whether the reward was claimed must not write the key for the new day.
    EXPECT_FALSE(store.HasKey("TODAY_MISSION_COMPLETE_2024_03_10"));
}

TEST_F(TodayMissionTest, ResetSetsTodaysProgressToZero) {
    Mission("3,Gamer,Play 3 games,playTimes,0,gold,Gold,200");
    TodayMissionData::AddTodayMissionValue(Type::playTimes, 0);
    TodayMissionData::ResetTodayMissionProgressValue();
    EXPECT_EQ(Progress(), 0);
    // The reset stores a zero under today's key and does not remove the entry.
    EXPECT_TRUE(store.HasKey("2024_03_09"));
}

TEST_F(TodayMissionTest, EachWeekdayReadsItsRowMondayFirst) {
    std::vector<CSVRow> rows = CSVReader::Read(CDefine::Today_Mission);
    ASSERT_EQ(rows.size(), 7u);
    // 2024-03-04 is a Monday.
    for (int day = 0; day < 7; ++day) {
        // Day 0 is Monday the 4th and reads row 0; day 6 is Sunday the 10th and reads row 6.
        engine::Clock::Set({2024, 3, 4 + day, 12, 0, 0});
        TodayMissionData::LoadTodayMission();
        const CSVRow& row = rows[static_cast<std::size_t>(day)];
        EXPECT_EQ(TodayMissionData::i_todayMissionGoal, row.GetInt("MissionGoal")) << day;
        EXPECT_EQ(TodayMissionData::s_missionDescription, row.GetString("MissionDescription"))
            << day;
        // Turning the type back into text exposes a misspelt type in the table, which would
        // otherwise pass quietly as makeBrick.
        EXPECT_EQ(std::string(EnumName(TodayMissionData::e_todayMissionType)),
                  row.GetString("MissionType"))
            << day;
        EXPECT_EQ(TodayMissionData::i_todayMissionBonusValue, row.GetInt("Bonus Value")) << day;
        EXPECT_GT(TodayMissionData::i_todayMissionGoal, 0) << day;
    }
}

TEST_F(TodayMissionTest, APlayEventLoadsTodaysMissionWhenNoBannerDid) {
    // Saturday's row of the shipped table: make one 2048 brick.
    ASSERT_FALSE(TodayMissionData::IsLoaded());
    // The event has to load the mission first and then still count towards it, so progress is 1
    // and not 0.
    TodayMissionData::AddTodayMissionValue(Type::makeBrick, 2048);
    EXPECT_TRUE(TodayMissionData::IsLoaded());
    EXPECT_EQ(TodayMissionData::e_todayMissionType, Type::makeBrick);
    EXPECT_EQ(TodayMissionData::i_todayMissionTargeValue, 2048);
    EXPECT_EQ(Progress(), 1);
}

TEST_F(TodayMissionTest, UnknownNamesReadAsTheFirstMembers) {
    // Neither collectStars nor diamonds names a member, so the type falls back to makeBrick and
    // the bonus to gold. The target of 64 is still read from the row.
    Mission("2,Odd,Something,collectStars,64,diamonds,Diamonds,5");
    EXPECT_EQ(TodayMissionData::e_todayMissionType, Type::makeBrick);
    EXPECT_EQ(TodayMissionData::e_missionBonusType, e_DailyBonusType::gold);
    TodayMissionData::AddTodayMissionValue(Type::makeBrick, 64);
    EXPECT_EQ(Progress(), 1);
}

TEST_F(TodayMissionTest, WithoutAGoalNothingCountsAndTheRatioStaysZero) {
    Mission("0,Empty,Nothing,watchAds,0,gold,Gold,0");
    // The event matches the mission type, so the zero goal alone stops it from counting. The ratio
    // must be 0 here, not the result of dividing by zero.
    TodayMissionData::AddTodayMissionValue(Type::watchAds, 0);
    EXPECT_EQ(Progress(), 0);
    EXPECT_FLOAT_EQ(TodayMissionData::GetTodayMissionRatio(), 0.0f);
}

TEST_F(TodayMissionTest, TimeLeftCountsDownToLocalMidnight) {
    struct Case {
        engine::LocalDateTime now;
        const char* text;
    };
    // The text is 24 hours less the time of day: 18:47:51 leaves 05:12:09. Midnight itself belongs
    // to the new day and shows 24:00:00, not 00:00:00.
    for (const Case& c :
         {Case{{2024, 3, 9, 23, 59, 59}, "00:00:01"}, Case{{2024, 3, 9, 18, 47, 51}, "05:12:09"},
          Case{{2024, 3, 9, 0, 0, 0}, "24:00:00"}, Case{{2024, 3, 9, 12, 0, 0}, "12:00:00"}}) {
        engine::Clock::Set(c.now);
        EXPECT_EQ(TodayMissionData::GetTodayRemainedTimeText(), c.text);
    }
}

}  // namespace
