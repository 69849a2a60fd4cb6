/*
 * Holds the rules that go beyond a plain read or write of one entry: attendance by elapsed hours,
 * saturating sums, tutorial events and capped or cycling progress. The methods keep no state of
 * their own; they read an entry, decide, and write it back, so related entries are updated by
 * separate writes.
 */
#include "core/StatisticsData.h"

#include <fmt/format.h>

#include "core/CDefine.h"
#include "platform/AnalyticsSdk.h"

namespace {

constexpr int kTutorialSteps = 36;  // progress at which the tutorial counts as finished

}  // namespace

// ---- Launches and attendance ----

void StatisticsData::AddTotalAppLaunchCount() {
    TotalAppLaunchCount.Add();
    SetConsecutiveAttend();
}

void StatisticsData::SetConsecutiveAttend() {
    // LastAttendDate keeps the last counted launch, so a day is measured from that launch and not
    // from the one before it; a fresh install reads 1900 and falls into the restart branch.
    std::int64_t seconds =
        engine::Clock::SecondsBetween(LastAttendDate.Get(), engine::Clock::Now());
    std::int64_t hours = seconds / 3600;  // truncated toward zero
    // A launch after 35 h 59 min still counts as 35 hours and extends the run. A launch after 20
    // hours leaves the date alone, so another one 10 hours later measures 30 and counts. A clock
    // set back gives negative hours and changes nothing.
    if (hours >= 24 && hours <= 35) {
        AddConsecutiveAttendCount();
    } else if (hours >= 36) {
        ResetConsecutiveAttendCount();
    }
}

void StatisticsData::AddConsecutiveAttendCount() {
    ConsecutiveAttendCount.Add();
    TotalAttendCount.Add();
    SetAttendDate();
}

void StatisticsData::ResetConsecutiveAttendCount() {
    ConsecutiveAttendCount.Set(0);
    TotalAttendCount.Add();
    SetAttendDate();
}

void StatisticsData::SetAttendDate() {
    LastAttendDate.Set(engine::Clock::Now());
}

bool StatisticsData::SetAttendDate(const std::string& setTime) {
    return LastAttendDate.SetText(setTime);
}

// ---- Games ----

int StatisticsData::GetTotalPlaySeconds() {
    float seconds = TotalPlaySecond.Get();
    // Written as a negated test so that NaN, which fails every comparison, also lands here;
    // casting it or an out-of-range float to int would be undefined.
    if (!(seconds < 2147483648.0f)) return CDefine::BigIntegerToInt(INT64_MAX);
    if (seconds < -2147483648.0f) return CDefine::BigIntegerToInt(INT64_MIN);
    return static_cast<int>(seconds);
}

void StatisticsData::AddTotalBrickMergeValue(float value) {
    TotalBrickMergeValue.Add(value);
    AddTotalBrickMergeCount();
}

void StatisticsData::SetHighestComboCount(int value) {
    if (value > HighestComboCount.Get()) HighestComboCount.Set(value);
}

void StatisticsData::AddScore(std::int64_t value) {
    // The gain is narrowed first, so 3000000000 adds 2147483647; the sum is then made in 64 bits
    // and cannot overflow before it is stored.
    CurrentScore.Set(static_cast<std::int64_t>(CurrentScore.Get()) +
                     CDefine::BigIntegerToInt(value));
}

// ---- Tutorial ----

void StatisticsData::AddTutorialProgressCount() {
    // Widened before adding 1, so a stored maximum stays at the maximum instead of wrapping.
    SetTutorialProgressCount(
        CDefine::BigIntegerToInt(static_cast<std::int64_t>(GetTutorialProgressCount()) + 1));
}

void StatisticsData::SetTutorialProgressCount(int i_value) {
    TutorialProgressCount.Set(i_value);
    // Each call with 36 or more logs the completion again, not just the first.
    if (i_value >= kTutorialSteps) {
        platform::Analytics().LogEvent("Tutorial_Completed", "Tutorial_step",
                                       std::string("Completed"));
    } else {
        platform::Analytics().LogEvent(fmt::format("Tutorial_{}", i_value), "Tutorial_step",
                                       i_value);
    }
}

bool StatisticsData::IsPlayingTutorial() {
    return GetTutorialProgressCount() < kTutorialSteps;
}

// ---- Videos ----

void StatisticsData::AddWatchedVideoAdsInLobby() {
    TotalWatchedVideoAdsInLobby.Add();
    AddWatchedVideoAds();
}

void StatisticsData::AddWatchedVideoAdsInGame() {
    TotalWatchedVideoAdsInGame.Add();
    AddWatchedVideoAds();
}

void StatisticsData::AddAdRewardProgressValue() {
    int next = AdRewardProgress.Get() + 1;
    // Testing for 3 or more, not exactly 3, also brings a larger stored value back to 0.
    AdRewardProgress.Set(next >= 3 ? 0 : next);
}

// ---- Daily bonus ----

bool StatisticsData::GetReachDailyBonusTime() {
    std::int64_t elapsed =
        engine::Clock::SecondsBetween(DailyBonusComplete.Get(), engine::Clock::Now());
    // A clock set back before the last claim gives a negative elapsed time, so the bonus stays
    // unavailable.
    return elapsed >= CDefine::SECONDS_FOR_PUSH;
}

void StatisticsData::DailyBonusCompleted(const engine::LocalDateTime& time) {
    DailyBonusComplete.Set(time);
    AddDailyBonusObtainedCount();
}

// ---- Quests ----

void StatisticsData::AddQuestCompleteBuildingProgressValue() {
    // With basic progress 2, a value of 1 rises to 2 and then stays. After a reset to -1, one call
    // brings it to 0 even when basic progress is 0.
    if (QuestCompleteBuildingProgress.Get() < QuestBasicBuildingProgress.Get()) {
        QuestCompleteBuildingProgress.Add();
    }
}
