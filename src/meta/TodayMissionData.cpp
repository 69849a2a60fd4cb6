/*
 * Counts play events towards the mission of the day and reports how far it has come. The mission
 * is a static copy of one table row, while progress and the claim flag are read from and written
 * to the preference store on every call. An event enters through AddTodayMissionValue, which loads
 * the row on first need, filters the event and stores the new count. GetTodayMissionRatio loads
 * the row in the same way, so either may come first.
 */
#include "meta/TodayMissionData.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/CSVReader.h"
#include "core/ExtentionMethod.h"
#include "core/TimeManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"

namespace {
// Also true after a lookup that found no row, so the lazy callers don't read the table again on
// every event.
bool s_loaded = false;
}

void TodayMissionData::AddTodayMissionValue(e_TodayMissionType e_missionType, int i_missionValue) {
    if (!s_loaded) LoadTodayMission();
    if (e_missionType != e_todayMissionType) return;
    int progress = GetTodayMissionProgressValue();
    if (progress >= i_todayMissionGoal) return;
    // Only makeBrick compares the value; the other kinds ignore it.
    if (e_missionType == e_TodayMissionType::makeBrick &&
        i_missionValue != i_todayMissionTargeValue) {
        return;
    }
    // One event adds one, whatever its value: with goal 5, progress 4 becomes 5 and the next event
    // stops at the check above.
    CPrefs::Store().SetInt(TodayProgressKey(), std::min(progress + 1, i_todayMissionGoal));
}

int TodayMissionData::GetTodayMissionProgressValue() {
    return CPrefs::Store().GetInt(TodayProgressKey(), 0);
}

void TodayMissionData::ResetTodayMissionProgressValue() {
    CPrefs::Store().SetInt(TodayProgressKey(), 0);
}

void TodayMissionData::LoadTodayMission() {
    std::vector<CSVRow> rows = CSVReader::Read(CDefine::Today_Mission);
    int weekday = TimeManager::GetTodayIndexOfDay(TimeManager::GetDay());
    if (weekday < 0 || weekday >= static_cast<int>(rows.size())) {
        // Without today's row there is no mission: the goal stays 0 and nothing counts.
        engine::log::Error("missions: table {} has no row {} for today", CDefine::Today_Mission,
                           weekday);
        SetTodayMission(CSVRow());
        return;
    }
    SetTodayMission(rows[static_cast<std::size_t>(weekday)]);
}

void TodayMissionData::SetTodayMission(const CSVRow& row) {
    // A column the row lacks reads as empty text or 0, so an empty row leaves a goal of 0.
    auto text = [&](const char* column) {
        const CSVValue* cell = row.Find(column);
        return cell ? cell->ToString() : std::string();
    };
    auto number = [&](const char* column) {
        const CSVValue* cell = row.Find(column);
        return cell ? cell->ToInt() : 0;
    };
    i_todayMissionGoal = number("MissionGoal");
    s_missionName = text("MissionName");
    s_missionDescription = text("MissionDescription");
    e_todayMissionType = ExtentionMethod::ToEnum<e_TodayMissionType>(text("MissionType"));
    i_todayMissionTargeValue = number("MissionTargeValue");
    e_missionBonusType = ExtentionMethod::ToEnum<e_DailyBonusType>(text(CDefine::DAILY_BONUS_TYPE));
    s_bonusName = text(CDefine::DAILY_BONUS_NAME);
    i_todayMissionBonusValue = number(CDefine::DAILY_BONUS_VALUE);
    s_loaded = true;
}

bool TodayMissionData::IsLoaded() {
    return s_loaded;
}

void TodayMissionData::Unload() {
    SetTodayMission(CSVRow());
    // Must come after SetTodayMission, which sets the flag to true.
    s_loaded = false;
}

float TodayMissionData::GetTodayMissionRatio() {
    if (!s_loaded) LoadTodayMission();
    // Keeps the division below from dividing by zero.
    if (i_todayMissionGoal <= 0) return 0.0f;
    return static_cast<float>(GetTodayMissionProgressValue()) /
           static_cast<float>(i_todayMissionGoal);
}

bool TodayMissionData::GetTodayMissionRewardClaimed() {
    return CPrefs::Store().GetInt(TodayCompleteKey(), 0) == 1;
}

void TodayMissionData::SetTodayMissionRewardClaimed() {
    CPrefs::Store().SetInt(TodayCompleteKey(), 1);
}

std::string TodayMissionData::GetTodayRemainedTimeText() {
    engine::LocalDateTime now = engine::Clock::Now();
    // Runs from 86400 at midnight ("24:00:00") down to 1; 18:30:15 leaves 19785 seconds,
    // "05:29:45".
    int left = 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
    return fmt::format("{:02d}:{:02d}:{:02d}", left / 3600, (left / 60) % 60, left % 60);
}

std::string TodayMissionData::TodayProgressKey() {
    return TimeManager::GetToday();
}

std::string TodayMissionData::TodayCompleteKey() {
    return std::string(CDefine::TODAY_MISSION_COMPLETE) + TimeManager::GetToday();
}
