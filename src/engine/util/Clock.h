#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

// A local calendar date and time, to the second.
struct LocalDateTime {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const LocalDateTime&) const = default;
};

// The one source of local date and time for the whole game. It normally follows the system
// clock; tests and the control protocol freeze it at a chosen moment and move it by hand.
// Game code never reads the wall clock itself. Local time is treated as a plain calendar in which
// every day has 86400 s, so daylight-saving changes never stretch or shrink a timer. Used from the
// main thread only.
class Clock {
  public:
    // The current local date and time.
    static LocalDateTime Now();
    // Seconds of the current moment (the same instant as Now()) counted in the local calendar from
    // 1970/01/01 00:00:00 local, with every day 86400 s long.
    static std::int64_t NowSeconds();

    // Freezes the clock at a local moment; it then moves only by Advance.
    static void Set(const LocalDateTime& moment);
    // Moves a frozen clock forward (or back, with a negative value); freezes a live one first.
    // Fractions of a second add up over several calls. A move that is not finite or would leave
    // the dates the clock can name (years 1 to 9999, as Parse reads them) is refused: the clock
    // stays where it was and the answer is false.
    static bool Advance(double seconds);
    // The first and the last moment the clock can name.
    static LocalDateTime Earliest();
    static LocalDateTime Latest();
    // Returns to the system clock.
    static void Reset();
    static bool IsFrozen();

    // Seconds between two local moments (b - a), counted in local calendar time.
    static std::int64_t SecondsBetween(const LocalDateTime& a, const LocalDateTime& b);
    // The moment that lies the given seconds after a local moment (fields out of range carry).
    static LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds);
    // Day of the week of a date: 0 Sunday to 6 Saturday.
    static int DayOfWeek(const LocalDateTime& t);

    // "YYYY/MM/DD HH:MM:SS", the one fixed text form in which dates are stored.
    static std::string Format(const LocalDateTime& t);
    // Parses the stored form (also accepts '-' between the date parts, and one-digit fields after
    // the year); false, leaving out untouched, if it does not parse, has trailing text or names an
    // impossible date such as Feb 30.
    static bool Parse(const std::string& text, LocalDateTime& out);
};

}  // namespace engine
