/*
 * Thin static wrappers over the engine's time scale and local clock, holding no state of their
 * own. Weekday names and indices share one Monday-first array, so a name from GetDay passed to
 * GetTodayIndexOfDay gives its position there.
 */
#include "core/TimeManager.h"

#include <fmt/format.h>

#include <array>

#include "engine/time/Time.h"
#include "engine/util/Clock.h"

namespace {

// Monday first, as the daily mission table's rows are.
constexpr std::array<std::string_view, 7> kWeekdays{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                    "Friday", "Saturday", "Sunday"};

}  // namespace

void TimeManager::StopTimeScale() {
    engine::Time::SetTimeScale(0.0f);
}

void TimeManager::ResumeTimeScale() {
    engine::Time::SetTimeScale(1.0f);
}

void TimeManager::ResetTimeScale() {
    if (engine::Time::TimeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
}

float TimeManager::GetTimeScale() {
    return engine::Time::TimeScale();
}

std::string TimeManager::GetToday() {
    engine::LocalDateTime now = engine::Clock::Now();
    return fmt::format("{:04}_{:02}_{:02}", now.year, now.month, now.day);
}

std::string TimeManager::GetDay() {
    // The clock counts 0 as Sunday; the game's weekdays start on Monday.
    int sundayFirst = engine::Clock::DayOfWeek(engine::Clock::Now());
    // Adding 6 instead of subtracting 1 keeps the index from going negative: Sunday 0 becomes 6,
    // Monday 1 becomes 7 % 7 = 0.
    return std::string(kWeekdays[static_cast<std::size_t>((sundayFirst + 6) % 7)]);
}

int TimeManager::GetTodayIndexOfDay(std::string_view todayString) {
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
        if (kWeekdays[i] == todayString) return static_cast<int>(i);
    }
    // The match is exact, so "monday" also ends here and reads the same as Monday.
    return 0;
}
