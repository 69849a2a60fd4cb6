#pragma once

#include <string>
#include <string_view>

// The game's time helpers: the engine's time scale (0 pauses everything on scaled time: tweens,
// timed routines, delayed calls) and today's date and weekday from engine::Clock. Static.
class TimeManager {
  public:
    TimeManager() = delete;

    // Time scale 0.
    static void StopTimeScale();
    // Time scale 1.
    static void ResumeTimeScale();
    // Time scale 1 when it is not 1 already.
    static void ResetTimeScale();
    // The current time scale.
    static float GetTimeScale();
    // Today's local date as "yyyy_MM_dd" (2024_03_09).
    static std::string GetToday();
    // Today's local weekday in English, "Monday" to "Sunday".
    static std::string GetDay();
    // "Monday" 0 ... "Sunday" 6; any other text 0.
    static int GetTodayIndexOfDay(std::string_view todayString);
};
