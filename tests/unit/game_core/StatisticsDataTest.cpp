/*
 * Exercises the saved player statistics: their defaults, the key and type each value is stored
 * under, the analytics events they send, and the rules for scores, attendance and the daily bonus.
 * The tests call the static StatisticsData functions, which read and write the installed
 * preference store, and then look at the getters, the raw store or the recorded events. Time moves
 * only when a test advances the frozen clock, which makes the attendance limits exact to the
 * second. Within one test the operations share a store, so later expectations build on earlier
 * calls.
 */
#include "core/StatisticsData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "GameCoreFixture.h"
#include "core/CDefine.h"

namespace {

using Value = engine::PreferenceStore::Value;

}  // namespace

// Needs no engine or scene; the store, clock and analytics of the base fixture are enough.
class StatisticsDataTest : public GameCoreTest {
  protected:
    // The last event, which the test expects to exist.
    platform::DesktopAnalyticsSdk::Event LastEvent() const {
        // Events() returns a copy, so the vector is held in a local while its last element is
        // read.
        std::vector<platform::DesktopAnalyticsSdk::Event> events = Events();
        EXPECT_FALSE(events.empty());
        // EXPECT_FALSE records a failure but lets the function go on, so the empty case still
        // needs a value to return; back() on an empty vector is undefined.
        return events.empty() ? platform::DesktopAnalyticsSdk::Event{} : events.back();
    }
};

TEST_F(StatisticsDataTest, AFreshInstallReadsEveryDefault) {
    struct Case {
        const char* what;
        // A double holds the int, float and flag results alike, which lets one table cover them.
        std::function<double()> read;
        double expected;
    };
    // Two defaults are not zero: construction progress starts at -1, so its first step lands on 0,
    // and the sign-in flag counts as true until a failure is stored.
    const std::vector<Case> ints = {
        {"launches", [] { return StatisticsData::GetTotalAppLaunchCount(); }, 0},
        {"plays", [] { return StatisticsData::GetTotalPlayGameCount(); }, 0},
        {"tutorial", [] { return StatisticsData::GetTutorialProgressCount(); }, 0},
        {"play seconds (float)", [] { return StatisticsData::GetTotalPlaySeconds(); }, 0},
        {"shots (float)", [] { return StatisticsData::GetTotalShootBrickCount(); }, 0},
        {"merge value (float)", [] { return StatisticsData::GetTotalBrickMergeValue(); }, 0},
        {"best score (text)", [] { return StatisticsData::GetBestScore(); }, 0},
        {"current score (text)", [] { return StatisticsData::GetCurrentScore(); }, 0},
        {"gold", [] { return StatisticsData::GetCurrentGold(); }, 0},
        {"ruby", [] { return StatisticsData::GetCurrentRuby(); }, 0},
        {"hammer", [] { return StatisticsData::GetItemCount(e_ItemType::Hammer); }, 0},
        {"attendance", [] { return StatisticsData::GetTotalAttendCount(); }, 0},
        {"construction", [] { return StatisticsData::GetQuestConstructionProgressValue(); }, -1},
        {"completed buildings",
         [] { return StatisticsData::GetQuestCompleteBuildingProgressValue(); }, 0},
        {"sign-in (flag)", [] { return StatisticsData::GetGameServiceLoginResult() ? 1 : 0; }, 1},
        {"daily bonus level", [] { return StatisticsData::GetDailyBonusCountLevel(); }, 0},
        {"hammer level", [] { return StatisticsData::GetTotalHammerItemUsedCountLevel(); }, 0},
    };
    for (const Case& c : ints)
        EXPECT_EQ(c.read(), c.expected) << c.what;
    EXPECT_EQ(StatisticsData::BestScore.GetText(), "0");
    EXPECT_EQ(StatisticsData::CurrentScore.GetText(), "0");
    EXPECT_EQ(StatisticsData::LastAttendDate.GetText(), "1900/01/01 00:00:01");
    EXPECT_EQ(StatisticsData::DailyBonusComplete.GetText(), "1900/01/01 00:00:01");
    EXPECT_EQ(StatisticsData::GetLastAttendDate(), (engine::LocalDateTime{1900, 1, 1, 0, 0, 1}));
    // The default completion date lies in 1900, far more than a day back, so the first bonus is
    // available at once.
    EXPECT_TRUE(StatisticsData::GetReachDailyBonusTime());
    // Progress starts at 0, which is below the 36 steps that end the tutorial.
    EXPECT_TRUE(StatisticsData::IsPlayingTutorial());
    // Reading defaults writes nothing and logs nothing.
    EXPECT_FALSE(m_store.HasKey("CASH_GOLD_KEY"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(StatisticsDataTest, EachOperationWritesItsOwnKeyWithItsOwnType) {
    struct Case {
        std::function<void()> op;
        const char* key;
        // The literal picks the stored type as well as the number: 1 for an int, 1.0f for a float,
        // a string for the scores.
        Value expected;
    };
    // The keys are compared letter by letter, odd spellings included. Renaming one would cut
    // players off from the values already saved under it. The construction entry expects 0 because
    // its count starts at -1.
    const std::vector<Case> cases = {
        {[] { StatisticsData::AddTotalPlayGameCount(); }, "TOTAL_GAME_PLAY_COUNT", 1},
        {[] { StatisticsData::AddTotalRetryGameCount(); }, "TOTAL_GAME_RETRY_COUNT", 1},
        {[] { StatisticsData::AddTutorialProgressCount(); }, "TUTORAIL_COMPLETE_COUNT", 1},
        {[] { StatisticsData::AddTotalPlaySeconds(); }, "TOTAL_PLAY_SECOND", 1.0f},
        {[] { StatisticsData::AddTotalShootBrickCount(); }, "TOTAL_BRICK_SHOOT_COUNT", 1.0f},
        {[] { StatisticsData::AddTotalBrickMergeValue(64.0f); }, "TOTAL_BRICK_MERGE_VALUE", 64.0f},
        {[] { StatisticsData::SetBestScore(1500); }, "_BEST_SCORE_KEY", std::string("1500")},
        {[] { StatisticsData::AddScore(30); }, "_CURRENT_SCORE_KEY", std::string("30")},
        {[] { StatisticsData::AddThursdayMissionCompleteCount(); }, "TUR_MISSION_COMPLETE", 1},
        {[] { StatisticsData::AddFisrtLaunched(); }, "MAIN_AD_FISRTTIME", 1},
        {[] { StatisticsData::AddUnlockedskinCount(); }, "UNLOCKED_SKIN_COUNT", 1},
        {[] { StatisticsData::SetNoticeAgreeValue(); }, "NOTICE_POPUP_KEY", 1},
        {[] { StatisticsData::SetGameServiceLoginFailed(); }, "GOOGLE_LOGIN_SUCCESS_KEY", 0},
        {[] { StatisticsData::AddTotalHammerItemUsedCountLevel(); },
         "ACHIEVEMENT_HAMMER_ITEM_USED_COUNT_LEVEL", 1},
        {[] { StatisticsData::AddTotalObtainedFreeGoldLevel(); }, "ACHIEVEMENT_OBTAINED_FREE_GOLD",
         1},
        {[] { StatisticsData::AddTotalObtainedFreeGoldOnBuildingLevel(); },
         "ACHIEVEMENT_OBTAINED_FREE_GOLD_ON_BUILDING", 1},
        {[] { StatisticsData::AddPlayCount2048Level(); }, "ACHIEVEMENT_GAMEPLAY_COUNT_LEVEL", 1},
        {[] { StatisticsData::AddQuestRewardProgreeValue(); }, "QUEST_REWARD_PROGRESS_VALUE", 1},
        {[] { StatisticsData::AddQuestConstructionProgressValue(); },
         "QUEST_CONSTRUCTION_PROGRESS_VALUE", 0},
        {[] { StatisticsData::AddTodayMissionCompleteCount(); }, "TODAY_MISSION_COMPLETE_COUNT", 1},
    };
    // The cases share one store and are not reset in between, so an expected value also shows that
    // no earlier operation wrote to that key.
    for (const Case& c : cases) {
        c.op();
        EXPECT_EQ(m_store.Get(c.key), std::optional<Value>(c.expected)) << c.key;
    }
}

TEST_F(StatisticsDataTest, MergesAddTheirValueAndCountOnce) {
    StatisticsData::AddTotalBrickMergeValue(8.0f);
    StatisticsData::AddTotalBrickMergeValue(256.0f);
    // The value adds up, 8 + 256 = 264, while the count rises by one per call whatever the value
    // is.
    EXPECT_FLOAT_EQ(StatisticsData::GetTotalBrickMergeValue(), 264.0f);
    EXPECT_EQ(StatisticsData::GetTotalBrickMergeCount(), 2);
    StatisticsData::AddTotalPlaySeconds();
    StatisticsData::AddTotalPlaySeconds();
    // One call stands for one second, so two calls read back as 2 although the total is kept as a
    // float.
    EXPECT_EQ(StatisticsData::GetTotalPlaySeconds(), 2);
}

TEST_F(StatisticsDataTest, TheHighestComboOnlyRisesAndLogsOnlyWhenItDoes) {
    StatisticsData::SetHighestComboCount(4);
    ASSERT_EQ(Events().size(), 1u);
    // An equal combo is no new record: neither 4 nor 2 changes the stored 4 or adds an event.
    StatisticsData::SetHighestComboCount(4);
    StatisticsData::SetHighestComboCount(2);
    EXPECT_EQ(StatisticsData::GetHighestComboCount(), 4);
    EXPECT_EQ(Events().size(), 1u);
    StatisticsData::SetHighestComboCount(5);
    EXPECT_EQ(StatisticsData::GetHighestComboCount(), 5);
    EXPECT_EQ(LastEvent().name, "HighestCombo");
    EXPECT_EQ(LastEvent().parameter, "Count");
    // The event carries the new record itself, not the rise from 4 to 5.
    EXPECT_EQ(LastEvent().value, platform::AnalyticsValue(5));
}

TEST_F(StatisticsDataTest, TheAdRewardStageCyclesThroughThree) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        StatisticsData::AddAdRewardProgressValue();
        seen.push_back(StatisticsData::GetAdRewardProgressValue());
    }
    // The stage wraps after 2: from 0 it goes to 1, 2, back to 0, then 1 again, so it can serve as
    // an index into three entries.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(StatisticsDataTest, CompletedBuildingsNeverOvertakeTheBasicProgress) {
    // Nothing basic has been built yet, so this step is refused and the value stays at 0.
    StatisticsData::AddQuestCompleteBuildingProgressValue();
    EXPECT_EQ(StatisticsData::GetQuestCompleteBuildingProgressValue(), 0);
    StatisticsData::AddQuestBasicBuildingProgressValue();
    StatisticsData::AddQuestCompleteBuildingProgressValue();
    // The first of these two calls reaches the basic progress of 1; the second would pass it and
    // does nothing.
    StatisticsData::AddQuestCompleteBuildingProgressValue();
    EXPECT_EQ(StatisticsData::GetQuestCompleteBuildingProgressValue(), 1);
    StatisticsData::ResetQuestCompleteBuildingProgressValue();
    // The reset writes -1, which is not the 0 that a fresh install reads.
    EXPECT_EQ(StatisticsData::GetQuestCompleteBuildingProgressValue(), -1);
    StatisticsData::ResetQuestConstructionProgressValue();
    EXPECT_EQ(StatisticsData::GetQuestConstructionProgressValue(), -1);
}

TEST_F(StatisticsDataTest, AchievementCountsAreNotClamped) {
    // Removing from a fresh count gives -1, and two additions then give 1. With a floor at zero
    // the result would be 2.
    StatisticsData::RemoveAchievementCompleteCount();
    EXPECT_EQ(StatisticsData::GetAchievementCompleteCount(), -1);
    StatisticsData::AddAchievementCompleteCount();
    StatisticsData::AddAchievementCompleteCount();
    EXPECT_EQ(StatisticsData::GetAchievementCompleteCount(), 1);
}

TEST_F(StatisticsDataTest, TheTutorialIsPlayingBelowThirtySixAndLogsEachStep) {
    StatisticsData::SetTutorialProgressCount(7);
    // The step number is part of the event name and is also sent as the value.
    EXPECT_EQ(LastEvent().name, "Tutorial_7");
    EXPECT_EQ(LastEvent().parameter, "Tutorial_step");
    EXPECT_EQ(LastEvent().value, platform::AnalyticsValue(7));

    // 35 is the last step that still counts as playing; the addition below moves it to 36 and ends
    // the tutorial.
    StatisticsData::SetTutorialProgressCount(35);
    EXPECT_TRUE(StatisticsData::IsPlayingTutorial());
    StatisticsData::AddTutorialProgressCount();
    EXPECT_EQ(StatisticsData::GetTutorialProgressCount(), 36);
    EXPECT_FALSE(StatisticsData::IsPlayingTutorial());
    EXPECT_EQ(LastEvent().name, "Tutorial_Completed");
    EXPECT_EQ(LastEvent().parameter, "Tutorial_step");
    // The final step sends a text where earlier steps send a number, so the type of the value
    // changes with the step.
    EXPECT_EQ(LastEvent().value, platform::AnalyticsValue(std::string("Completed")));
}

TEST_F(StatisticsDataTest, CountersLogTheirNewValueWithTheirEventNames) {
    struct Case {
        std::function<void()> op;
        const char* name;
        const char* parameter;
        int value;
    };
    // Some operations share an event name and differ in the parameter: board and effect skins both
    // send "PurchasedSkinCount", and the Sunday mission names its weekday. Their counts stay
    // separate, which is why both skin entries expect 1.
    const std::vector<Case> cases = {
        {[] { StatisticsData::AddTotalPlayGameCount(); }, "play2048", "Complete", 1},
        {[] { StatisticsData::AddTotalRetryGameCount(); }, "retry2048", "Count", 1},
        {[] { StatisticsData::AddDailyBonusObtainedCount(); }, "DailyBonusObtained", "Count", 1},
        {[] { StatisticsData::AddSundayMissionCompleteCount(); }, "TodayMissionCompleteCount",
         "Sunday", 1},
        {[] { StatisticsData::AddQuestRewardProgreeValue(); }, "QuestComplete", "Progress", 1},
        {[] { StatisticsData::AddPurchasedBoardSkinCount(); }, "PurchasedSkinCount", "Board", 1},
        {[] { StatisticsData::AddPurchasedEffectSkinCount(); }, "PurchasedSkinCount", "Effect", 1},
        {[] { StatisticsData::AddUnlockedskinCount(); }, "Unlockedskin", "Count", 1},
        {[] { StatisticsData::SetNoticeAgreeValue(); }, "Notice_Agree", "Agree", 1},
    };
    for (const Case& c : cases) {
        c.op();
        // Compares with the newest event, so the one described here must be the last that the
        // operation sends.
        EXPECT_EQ(LastEvent().name, c.name);
        EXPECT_EQ(LastEvent().parameter, c.parameter) << c.name;
        EXPECT_EQ(LastEvent().value, platform::AnalyticsValue(c.value)) << c.name;
    }
}

TEST_F(StatisticsDataTest, VideoCountersRaiseTheirOwnAndTheTotal) {
    StatisticsData::AddWatchedVideoAdsInLobby();
    StatisticsData::AddWatchedVideoAdsInGame();
    StatisticsData::AddWatchedVideoAdsInGame();
    EXPECT_EQ(StatisticsData::GetTotalWatchedVideoAdsInLobby(), 1);
    EXPECT_EQ(StatisticsData::GetTotalWatchedVideoAdsInGame(), 2);
    EXPECT_EQ(StatisticsData::GetTotalWatchedVideoAds(), 3);
    std::vector<std::string> names;
    for (const auto& e : Events())
        names.push_back(e.name);
    // The place's own counter is logged before the total on every call, which gives six events for
    // three videos.
    EXPECT_EQ(names,
              (std::vector<std::string>{"TotalWatchedVideoAdsInLobby", "TotalWatchedVideoAds",
                                        "TotalWatchedVideoAdsInGame", "TotalWatchedVideoAds",
                                        "TotalWatchedVideoAdsInGame", "TotalWatchedVideoAds"}));
    // The last total covers both places, 1 in the lobby plus 2 in the game.
    EXPECT_EQ(LastEvent().value, platform::AnalyticsValue(3));
}

TEST_F(StatisticsDataTest, ScoresAreNarrowedAndSaturateInsteadOfOverflowing) {
    StatisticsData::AddScore(2147483000);
    // The sum would be 2147484000, which is above the int limit of 2147483647, so the score stops
    // at the limit instead of turning negative.
    StatisticsData::AddScore(1000);
    EXPECT_EQ(StatisticsData::GetCurrentScore(), 2147483647);
    StatisticsData::ResetCurrentScore();
    EXPECT_EQ(StatisticsData::CurrentScore.GetText(), "0");
    // Too large for 32 bits. Plain truncation would leave 1410065408, so the expected limit shows
    // that the value is clamped.
    StatisticsData::SetBestScore(10000000000LL);
    EXPECT_EQ(StatisticsData::GetBestScore(), 2147483647);
    StatisticsData::ResetBestScore();
    EXPECT_EQ(StatisticsData::GetBestScore(), 0);
}

TEST_F(StatisticsDataTest, DamagedTextsReadAsDefaultsAndAreLogged) {
    // The leading digits do not save it: a text that is not a number as a whole reads as 0, not
    // 12.
    m_store.SetString("_BEST_SCORE_KEY", "12x");
    EXPECT_EQ(StatisticsData::GetBestScore(), 0);
    EXPECT_TRUE(Logged("_BEST_SCORE_KEY"));
    m_store.SetString("LAST_ATTEND_DATE", "yesterday-ish");
    EXPECT_EQ(StatisticsData::GetLastAttendDate(), (engine::LocalDateTime{1900, 1, 1, 0, 0, 1}));
    EXPECT_TRUE(Logged("LAST_ATTEND_DATE"));
    // A damaged date counts as long ago: the next launch restarts the attendance run.
    StatisticsData::AddTotalAppLaunchCount();
    // The unreadable date stands for 1900, so the gap is long enough to count a day, and the
    // launch then replaces the damaged text with the current time.
    EXPECT_EQ(StatisticsData::GetTotalAttendCount(), 1);
    EXPECT_EQ(StatisticsData::LastAttendDate.GetText(), "2024/03/09 10:00:00");
    // A given date text that does not parse is refused rather than stored.
    EXPECT_FALSE(StatisticsData::SetAttendDate(std::string("not a date")));
    EXPECT_EQ(StatisticsData::LastAttendDate.GetText(), "2024/03/09 10:00:00");
    // A valid text is stored as given, even when it is earlier than the date already there.
    EXPECT_TRUE(StatisticsData::SetAttendDate(std::string("2024/02/29 23:59:59")));
    EXPECT_EQ(StatisticsData::GetLastAttendDate(),
              (engine::LocalDateTime{2024, 2, 29, 23, 59, 59}));
}

// ---- Attendance: launches measured from the last counted one ----

TEST_F(StatisticsDataTest, TheFirstLaunchCountsOneDayWithoutARun) {
    StatisticsData::AddTotalAppLaunchCount();
    EXPECT_EQ(StatisticsData::GetTotalAppLaunchCount(), 1);
    EXPECT_EQ(StatisticsData::GetTotalAttendCount(), 1);
    // The first launch is measured from the default date in 1900, a gap far beyond 36 hours, so it
    // counts as a day but not as part of a run.
    EXPECT_EQ(StatisticsData::GetConsecutiveAttendCount(), 0);
    EXPECT_EQ(StatisticsData::GetLastAttendDate(), (engine::LocalDateTime{2024, 3, 9, 10, 0, 0}));
    std::vector<std::string> names;
    for (const auto& e : Events())
        names.push_back(e.name);
    // The total of attended days rises without an event of its own; only the launch and the run
    // are logged here.
    EXPECT_EQ(names, (std::vector<std::string>{"TotalAppLaunch", "ConsecutiveAttend"}));
    EXPECT_EQ(Events()[0].value, platform::AnalyticsValue(1));
}

TEST_F(StatisticsDataTest, ASecondLaunchCountsByTheHoursSinceTheFirst) {
    struct Case {
        const char* gap;
        int seconds;
        int consecutive;
        int total;
    };
    // Below 24 hours nothing is counted. From exactly 24 hours up to but not including 36 the
    // launch extends the run, and from 36 hours on it still counts a day but the run falls to 0.
    // In seconds the upper edge lies between 129599 and 129600.
    const std::vector<Case> cases = {
        {"23 h 59 min", 23 * 3600 + 59 * 60, 0, 1},
        {"24 h", 24 * 3600, 1, 2},
        {"35 h", 35 * 3600, 1, 2},
        {"35 h 59 min 59 s", 35 * 3600 + 59 * 60 + 59, 1, 2},
        {"36 h", 36 * 3600, 0, 2},
        {"10 days", 240 * 3600, 0, 2},
    };
    const engine::LocalDateTime first{2024, 3, 9, 10, 0, 0};
    for (const Case& c : cases) {
        // A new store per case, so that both launches start from a fresh install and no gap adds
        // to the counts of another.
        engine::PreferenceStore fresh;
        engine::PreferenceStore::Install(&fresh);
        // The previous case moved the clock, so it goes back to the same start before the first
        // launch.
        engine::Clock::Set(first);
        StatisticsData::AddTotalAppLaunchCount();
        engine::Clock::Advance(c.seconds);
        StatisticsData::AddTotalAppLaunchCount();
        EXPECT_EQ(StatisticsData::GetConsecutiveAttendCount(), c.consecutive) << c.gap;
        EXPECT_EQ(StatisticsData::GetTotalAttendCount(), c.total) << c.gap;
        EXPECT_EQ(StatisticsData::GetTotalAppLaunchCount(), 2) << c.gap;
        // A counted launch becomes the day the next one is measured from; an early one does not.
        EXPECT_EQ(StatisticsData::GetLastAttendDate(), c.total == 2 ? engine::Clock::Now() : first)
            << c.gap;
    }
    // The last local store is already gone when the loop ends, so the fixture's own store must be
    // installed again before anything reads a statistic.
    engine::PreferenceStore::Install(&m_store);
}

TEST_F(StatisticsDataTest, ALongGapEndsARunningStreak) {
    StatisticsData::AddTotalAppLaunchCount();
    for (int day = 0; day < 3; ++day) {
        // 25 hours lies inside the 24 to 36 hour window, so each pass adds one to the run. The
        // very first launch gave a day but no run, hence 3 in a row with 4 days attended.
        engine::Clock::Advance(25 * 3600);
        StatisticsData::AddTotalAppLaunchCount();
    }
    EXPECT_EQ(StatisticsData::GetConsecutiveAttendCount(), 3);
    // Exactly 36 hours is already too long: the run drops to 0 while the fifth day is still
    // counted.
    engine::Clock::Advance(36 * 3600);
    StatisticsData::AddTotalAppLaunchCount();
    EXPECT_EQ(StatisticsData::GetConsecutiveAttendCount(), 0);
    EXPECT_EQ(StatisticsData::GetTotalAttendCount(), 5);
    EXPECT_EQ(LastEvent().name, "ConsecutiveAttend");
    // A broken run is logged as well, with the value 0.
    EXPECT_EQ(LastEvent().value, platform::AnalyticsValue(0));
}

TEST_F(StatisticsDataTest, AnEarlyLaunchDoesNotMoveTheDayItIsMeasuredFrom) {
    StatisticsData::AddTotalAppLaunchCount();
    // Together the two advances make 25 hours since the counted launch. If the early launch had
    // moved the date, the second gap would be 5 hours and nothing would be counted.
    engine::Clock::Advance(20 * 3600);
    StatisticsData::AddTotalAppLaunchCount();  // 20 h: too early, nothing counted
    engine::Clock::Advance(5 * 3600);
    StatisticsData::AddTotalAppLaunchCount();  // 25 h after the counted launch
    EXPECT_EQ(StatisticsData::GetConsecutiveAttendCount(), 1);
    EXPECT_EQ(StatisticsData::GetTotalAttendCount(), 2);
    // The launch counter does not look at the gap, so the early launch is in it too.
    EXPECT_EQ(StatisticsData::GetTotalAppLaunchCount(), 3);
}

TEST_F(StatisticsDataTest, TheDailyBonusComesBackAfterADay) {
    // Completing the bonus stores the given time and also raises the number of bonuses obtained.
    StatisticsData::DailyBonusCompleted(engine::Clock::Now());
    EXPECT_EQ(StatisticsData::GetDailyBonusObtainedCount(), 1);
    EXPECT_FALSE(StatisticsData::GetReachDailyBonusTime());
    // One second short of a day, 86399 of 86400; the single second added next opens the bonus, so
    // the limit itself is included.
    engine::Clock::Advance(86399);
    EXPECT_FALSE(StatisticsData::GetReachDailyBonusTime());
    engine::Clock::Advance(1);
    EXPECT_TRUE(StatisticsData::GetReachDailyBonusTime());
    // Asking whether the bonus is ready does not move the stored time, which is still the moment
    // of completion.
    EXPECT_EQ(StatisticsData::DailyBonusComplete.GetText(), "2024/03/09 10:00:00");
}
