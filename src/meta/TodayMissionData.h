#pragma once

#include <array>
#include <string>

#include "core/CDefineEnums.h"
#include "core/EnumNames.h"

class CSVRow;

// Today's mission and its progress. The mission (one row of "today_mission", chosen by the local
// weekday, Monday row 0 ... Sunday row 6) is shared and static; the progress and the claim live
// under keys carrying the local date, so a new day starts from zero with no reset step:
//   "yyyy_MM_dd"                        int, default 0   today's progress
//   "TODAY_MISSION_COMPLETE_yyyy_MM_dd" int 1, default 0 today's reward claimed
// Main thread only; dates come from engine::Clock.
class TodayMissionData {
  public:
    TodayMissionData() = delete;

    // What a mission counts. There is no member 1.
    enum class e_TodayMissionType : int {
        makeBrick = 0,
        watchAds = 2,
        useItems = 3,
        playTimes = 4,
    };

    // ---- Today's mission (copied from its table row) ----
    static inline int i_todayMissionGoal = 0;
    static inline std::string s_missionName;
    static inline std::string s_missionDescription;
    static inline e_TodayMissionType e_todayMissionType = e_TodayMissionType::makeBrick;
    static inline int i_todayMissionTargeValue = 0;
    static inline e_DailyBonusType e_missionBonusType = e_DailyBonusType::gold;
    static inline std::string s_bonusName;
    static inline int i_todayMissionBonusValue = 0;

    // The single entry of play events: a merge (makeBrick, its result value), an item used
    // (useItems, 0), a finished game (playTimes, 0), a gift video (watchAds, 0). An event of
    // another kind, or once the goal is reached, changes nothing; makeBrick counts only its
    // target value; progress never passes the goal. Loads today's row first if none was.
    static void AddTodayMissionValue(e_TodayMissionType e_missionType, int i_missionValue);
    // Today's progress.
    static int GetTodayMissionProgressValue();
    // Sets today's progress to 0.
    static void ResetTodayMissionProgressValue();

    // Reads the table and copies the row of today's weekday (the lobby banner calls this when it
    // is created; the row then stays until it is called again, even past midnight).
    static void LoadTodayMission();
    // Copies one table row into the mission fields.
    static void SetTodayMission(const CSVRow& row);
    // True once a row was copied in this run.
    static bool IsLoaded();
    // Forgets the row (tests).
    static void Unload();

    // Today's progress / goal; 0 while the goal is not positive (no mission).
    static float GetTodayMissionRatio();
    // Today's claim flag, and setting it.
    static bool GetTodayMissionRewardClaimed();
    static void SetTodayMissionRewardClaimed();
    // Seconds left until local midnight as "hh:mm:ss" (at 23:59:59, "00:00:01").
    static std::string GetTodayRemainedTimeText();

    // Today's keys.
    static std::string TodayProgressKey();
    static std::string TodayCompleteKey();
};

template <>
struct EnumNames<TodayMissionData::e_TodayMissionType> {
    using T = TodayMissionData::e_TodayMissionType;
    static constexpr std::array<EnumMember<T>, 4> kMembers{{
        {"makeBrick", T::makeBrick},
        {"watchAds", T::watchAds},
        {"useItems", T::useItems},
        {"playTimes", T::playTimes},
    }};
};
