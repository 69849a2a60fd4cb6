#include "engine/util/Clock.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <ctime>

// Design notes. Every date computation treats local time as a plain proleptic Gregorian calendar
// whose days are all 86400 s long: a moment is the count of such seconds since 1970/01/01
// 00:00:00 local. Daylight-saving shifts and time zones therefore never show up as odd gaps in
// timers or day counts; the system clock is consulted only to learn the current local date.
namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

struct State {
    bool frozen = false;
    std::int64_t frozenSeconds = 0;
    // The part of an Advance below one second, kept so many small steps add up.
    double frozenFraction = 0.0;
};

State& TheState() {
    static State state;
    return state;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970/01/01 of a civil date (months and days outside their range carry over).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y += FloorDiv(m - 1, 12);
    m = m - 1 - FloorDiv(m - 1, 12) * 12 + 1;
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

std::int64_t ToSeconds(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay +
           static_cast<std::int64_t>(t.hour) * 3600 + static_cast<std::int64_t>(t.minute) * 60 +
           t.second;
}

LocalDateTime FromSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const std::int64_t inDay = seconds - days * kSecondsPerDay;
    std::int64_t year = 0;
    LocalDateTime t;
    CivilFromDays(days, year, t.month, t.day);
    t.year = static_cast<int>(year);
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    return t;
}

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

LocalDateTime SystemNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    if (localtime_r(&now, &tm) == nullptr) return LocalDateTime{};
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A leap second (60) is folded into the last second of its minute.
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return t;
}

// Reads between minDigits and maxDigits decimal digits at pos.
bool ReadNumber(const std::string& text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    int value = 0;
    while (pos < text.size() && digits < maxDigits &&
           std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits < minDigits) return false;
    out = value;
    return true;
}

bool Expect(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

LocalDateTime Clock::Now() {
    const State& state = TheState();
    return state.frozen ? FromSeconds(state.frozenSeconds) : SystemNow();
}

std::int64_t Clock::NowSeconds() {
    return ToSeconds(Now());
}

void Clock::Set(const LocalDateTime& moment) {
    State& state = TheState();
    state.frozen = true;
    state.frozenSeconds = ToSeconds(moment);
    state.frozenFraction = 0.0;
}

bool Clock::Advance(double seconds) {
    State& state = TheState();
    if (!state.frozen) Set(SystemNow());
    if (!std::isfinite(seconds)) return false;
    const double total = state.frozenFraction + seconds;
    const double whole = std::floor(total);
    // Checked in doubles first: the whole range of the calendar is far inside 2^53 seconds, and
    // a step of 1e300 must never reach the integer cast.
    const double target = static_cast<double>(state.frozenSeconds) + whole;
    if (target < static_cast<double>(ToSeconds(Earliest())) ||
        target > static_cast<double>(ToSeconds(Latest()))) {
        return false;
    }
    state.frozenSeconds = static_cast<std::int64_t>(target);
    state.frozenFraction = total - whole;
    return true;
}

LocalDateTime Clock::Earliest() {
    return LocalDateTime{1, 1, 1, 0, 0, 0};
}

LocalDateTime Clock::Latest() {
    return LocalDateTime{9999, 12, 31, 23, 59, 59};
}

void Clock::Reset() {
    State& state = TheState();
    state.frozen = false;
    state.frozenSeconds = 0;
    state.frozenFraction = 0.0;
}

bool Clock::IsFrozen() {
    return TheState().frozen;
}

std::int64_t Clock::SecondsBetween(const LocalDateTime& a, const LocalDateTime& b) {
    return ToSeconds(b) - ToSeconds(a);
}

LocalDateTime Clock::AddSeconds(const LocalDateTime& t, std::int64_t seconds) {
    return FromSeconds(ToSeconds(t) + seconds);
}

int Clock::DayOfWeek(const LocalDateTime& t) {
    // 1970/01/01 was a Thursday.
    const std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    return static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7);
}

std::string Clock::Format(const LocalDateTime& t) {
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                       t.minute, t.second);
}

bool Clock::Parse(const std::string& text, LocalDateTime& out) {
    LocalDateTime t;
    std::size_t pos = 0;
    if (!ReadNumber(text, pos, 4, 4, t.year)) return false;
    if (pos >= text.size() || (text[pos] != '/' && text[pos] != '-')) return false;
    // Both date separators must agree: "2024/01-05" is not a date anyone wrote on purpose.
    const char separator = text[pos++];
    if (!ReadNumber(text, pos, 1, 2, t.month) || !Expect(text, pos, separator) ||
        !ReadNumber(text, pos, 1, 2, t.day) || !Expect(text, pos, ' ') ||
        !ReadNumber(text, pos, 1, 2, t.hour) || !Expect(text, pos, ':') ||
        !ReadNumber(text, pos, 1, 2, t.minute) || !Expect(text, pos, ':') ||
        !ReadNumber(text, pos, 1, 2, t.second)) {
        return false;
    }
    if (pos != text.size()) return false;
    if (t.year < 1 || t.month < 1 || t.month > 12) return false;
    if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return false;
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return false;
    out = t;
    return true;
}

}  // namespace engine
