/*
 * Checks the clock's calendar work and its frozen mode: text to LocalDateTime and back,
 * differences and sums in seconds, weekdays, and how Set, Advance and Reset switch between a
 * frozen and a live clock. Expected values are written as calendar fields through At, so a failure
 * reads as a date. The frozen state belongs to Clock itself and would outlive a test, so the
 * fixture resets it after each one. AdvanceFreezesTheLiveClockNearNow depends on that, since it
 * must begin on the live clock.
 */
#include "engine/util/Clock.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>

namespace {

using engine::Clock;
using engine::LocalDateTime;

LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return LocalDateTime{y, mo, d, h, mi, s};
}

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, FormatZeroPadsAndRoundTripsThroughParse) {
    // The year 987 is the case that needs a leading zero. Without it the text would start with a
    // three-digit year, while Parse is strict about the year's width: "24/..." and "20245/..." are
    // both refused below.
    const LocalDateTime cases[] = {At(1900, 1, 1, 0, 0, 1), At(2024, 2, 29, 23, 59, 59),
                                   At(2031, 12, 31, 0, 0, 0), At(987, 3, 4, 5, 6, 7)};
    for (const LocalDateTime& t : cases) {
        const std::string text = Clock::Format(t);
        LocalDateTime back;
        // An assertion, because after a failed parse the comparison on the next line would say
        // nothing about the round trip.
        ASSERT_TRUE(Clock::Parse(text, back)) << text;
        EXPECT_EQ(back, t) << text;
    }
    EXPECT_EQ(Clock::Format(At(2024, 3, 5, 7, 8, 9)), "2024/03/05 07:08:09");
    EXPECT_EQ(Clock::Format(At(987, 3, 4, 5, 6, 7)), "0987/03/04 05:06:07");
}

TEST_F(ClockTest, ParsesTheNeverWrittenDateAndDashes) {
    LocalDateTime t;
    ASSERT_TRUE(Clock::Parse("1900/01/01 00:00:01", t));
    EXPECT_EQ(t, At(1900, 1, 1, 0, 0, 1));
    ASSERT_TRUE(Clock::Parse("2024-06-15 12:30:45", t));
    EXPECT_EQ(t, At(2024, 6, 15, 12, 30, 45));
    // Reading is looser than writing: month, day and hour may have one digit, though Format pads
    // them to two.
    ASSERT_TRUE(Clock::Parse("2024/6/5 7:03:04", t));
    EXPECT_EQ(t, At(2024, 6, 5, 7, 3, 4));
}

TEST_F(ClockTest, RejectsGarbageAndImpossibleDatesWithoutTouchingTheResult) {
    const char* rejected[] = {
        "",
        "garbage",
        "2024/02/30 00:00:00",  // no Feb 30
        "2023/02/29 00:00:00",  // not a leap year
        "1900/02/29 00:00:00",  // centuries are not leap years...
        "2024/13/01 00:00:00",
        "2024/00/10 00:00:00",
        "2024/04/31 00:00:00",
        "2024/01/00 00:00:00",
        "2024/01/01 24:00:00",
        "2024/01/01 00:60:00",
        "2024/01/01 00:00:60",
        "2024/01/01 00:00:00 ",  // trailing junk
        "2024/01/01 00:00:00x",
        "2024/01/01 00:00",
        "2024/01/01",
        " 2024/01/01 00:00:00",
        "2024/01-01 00:00:00",  // mixed separators
        "24/01/01 00:00:00",
        "20245/01/01 00:00:00",
        "2024/001/01 00:00:00",
        "2024/01/01T00:00:00",
        "2024/-1/01 00:00:00",
        "0000/01/01 00:00:00",
    };
    // No rejected text holds the year 2001, so a parser that stored fields one by one before
    // meeting the bad one would be caught by the comparison.
    const LocalDateTime untouched = At(2001, 2, 3, 4, 5, 6);
    for (const char* text : rejected) {
        LocalDateTime t = untouched;
        EXPECT_FALSE(Clock::Parse(text, t)) << '"' << text << '"';
        EXPECT_EQ(t, untouched) << text;
    }
    LocalDateTime t;
    EXPECT_TRUE(Clock::Parse("2000/02/29 00:00:00", t));  // ...but every 400th year is
}

TEST_F(ClockTest, SecondsBetweenCountsCalendarDays) {
    struct Case {
        LocalDateTime a, b;
        std::int64_t seconds;
    };
    // The result is b minus a, so swapping the 2024 and 2025 dates flips the sign. From 1900 to
    // 1970 there are 70 * 365 = 25550 days plus 17 leap days (1904 to 1968), 25567 in all, less
    // the one second the start lies past midnight. That product is above 2^31, hence the LL.
    const Case cases[] = {
        {At(2024, 1, 31, 23, 0, 0), At(2024, 2, 1, 1, 0, 0), 2 * 3600},  // month end
        {At(2023, 12, 31, 23, 59, 59), At(2024, 1, 1, 0, 0, 0), 1},      // year end
        {At(2024, 2, 28), At(2024, 3, 1), 2 * 86400},                    // leap day
        {At(2023, 2, 28), At(2023, 3, 1), 86400},
        {At(2024, 1, 1), At(2025, 1, 1), 366 * 86400},
        {At(2025, 1, 1), At(2024, 1, 1), -366 * 86400},
        {At(1900, 1, 1, 0, 0, 1), At(1970, 1, 1), 25567LL * 86400 - 1},
        // A spring-forward night still counts as a whole day.
        {At(2024, 3, 30, 12), At(2024, 3, 31, 12), 86400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Clock::SecondsBetween(c.a, c.b), c.seconds)
            << Clock::Format(c.a) << " -> " << Clock::Format(c.b);
    }
}

TEST_F(ClockTest, AddSecondsCarriesAcrossCalendarBoundaries) {
    EXPECT_EQ(Clock::AddSeconds(At(2024, 2, 28, 23, 59, 59), 1), At(2024, 2, 29));
    EXPECT_EQ(Clock::AddSeconds(At(2024, 2, 29), 86400), At(2024, 3, 1));
    EXPECT_EQ(Clock::AddSeconds(At(2023, 12, 31, 23, 59, 30), 45), At(2024, 1, 1, 0, 0, 15));
    EXPECT_EQ(Clock::AddSeconds(At(2024, 1, 1), -1), At(2023, 12, 31, 23, 59, 59));
    // Two seconds back from 00:00:01 crosses midnight into 1899, so the never-written date is not
    // a lower limit of the arithmetic.
    EXPECT_EQ(Clock::AddSeconds(At(1900, 1, 1, 0, 0, 1), -2), At(1899, 12, 31, 23, 59, 59));
    const LocalDateTime t = At(2024, 5, 17, 8, 9, 10);
    // 1234567 seconds are 14 days, 6:56:07, so the sum lands on 2024/05/31 15:05:17 and the
    // difference must give the same count back.
    EXPECT_EQ(Clock::SecondsBetween(t, Clock::AddSeconds(t, 1234567)), 1234567);
}

TEST_F(ClockTest, DayOfWeekOfKnownDates) {
    struct Case {
        LocalDateTime t;
        int day;
    };
    // Days run from 0 for Sunday to 6 for Saturday. The dates before 1970 matter for a count of
    // days from that year: 1900/01/01 is day -25567, and (-25567 + 4) % 7 is -6 in C++, which has
    // to be brought up to 1.
    const Case cases[] = {
        {At(1970, 1, 1), 4}, {At(2000, 1, 1), 6}, {At(2024, 2, 29), 4},  {At(2024, 3, 3), 0},
        {At(2024, 3, 4), 1}, {At(1900, 1, 1), 1}, {At(1969, 12, 31), 3}, {At(2023, 12, 31), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Clock::DayOfWeek(c.t), c.day) << Clock::Format(c.t);
}

TEST_F(ClockTest, FrozenClockMovesOnlyByAdvance) {
    Clock::Set(At(2024, 12, 31, 23, 59, 58));
    EXPECT_TRUE(Clock::IsFrozen());
    EXPECT_EQ(Clock::Now(), At(2024, 12, 31, 23, 59, 58));
    // Now shows whole seconds only: 58 + 1.5 reads as 59, and the remaining half is kept for the
    // next Advance.
    Clock::Advance(1.5);
    EXPECT_EQ(Clock::Now(), At(2024, 12, 31, 23, 59, 59));
    Clock::Advance(0.5);  // the halves add up to a whole second
    EXPECT_EQ(Clock::Now(), At(2025, 1, 1));
    Clock::Advance(-86400);
    EXPECT_EQ(Clock::Now(), At(2024, 12, 31));
    // NowSeconds counts from 1970/01/01 00:00:00 on the same calendar as Now, with no time zone
    // shift between the two.
    EXPECT_EQ(Clock::NowSeconds(), Clock::SecondsBetween(At(1970, 1, 1), Clock::Now()));
    Clock::Reset();
    EXPECT_FALSE(Clock::IsFrozen());
}

TEST_F(ClockTest, AMoveOutOfTheCalendarIsRefusedAndLeavesTheClockWhereItWas) {
    Clock::Set(At(2024, 6, 1, 12));
    // Leaves half a second pending, which the refused moves below must neither drop nor add to.
    Clock::Advance(0.5);
    // The values fail for different reasons. 9.3e18 is just above the int64 maximum of about
    // 9.22e18, so it must be caught before any conversion to an integer. 3e11 and -7e10 do fit,
    // but they are about 9506 years ahead and 2218 years back, outside the calendar. NaN compares
    // false with every bound, so a check that only looks for "too large" or "too small" would let
    // it through.
    const double refused[] = {1e300,
                              -1e300,
                              9.3e18,
                              -9.3e18,
                              3e11,
                              -7e10,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double seconds : refused) {
        EXPECT_FALSE(Clock::Advance(seconds)) << seconds;
        EXPECT_EQ(Clock::Now(), At(2024, 6, 1, 12)) << seconds;
    }
    // The half second put aside before the refusals still counts.
    EXPECT_TRUE(Clock::Advance(0.5));
    EXPECT_EQ(Clock::Now(), At(2024, 6, 1, 12, 0, 1));

    // The two ends of the calendar are reachable, and one second past either is not.
    Clock::Set(Clock::Latest());
    EXPECT_FALSE(Clock::Advance(1));
    EXPECT_TRUE(Clock::Advance(-1));
    EXPECT_EQ(Clock::Now(), At(9999, 12, 31, 23, 59, 58));
    // The span is negative, because Earliest lies before Now. Its size, around 3e11, is far below
    // 2^53, so the double holds it exactly and the move lands on the very first second.
    const double span = static_cast<double>(Clock::SecondsBetween(Clock::Now(), Clock::Earliest()));
    EXPECT_TRUE(Clock::Advance(span));
    EXPECT_EQ(Clock::Now(), Clock::Earliest());
    // Even a fraction of a second before the first moment is refused, not rounded back to it.
    EXPECT_FALSE(Clock::Advance(-0.5));
}

TEST_F(ClockTest, AdvanceFreezesTheLiveClockNearNow) {
    const std::int64_t before = Clock::NowSeconds();
    // Advancing a live clock fixes it at the present moment plus the step, so later reads no
    // longer follow the system clock.
    Clock::Advance(3600);
    EXPECT_TRUE(Clock::IsFrozen());
    const std::int64_t after = Clock::NowSeconds();
    // The system clock moves on while the test runs; a minute of slack cannot hide a wrong sign.
    EXPECT_GE(after - before, 3600);
    EXPECT_LT(after - before, 3660);
    EXPECT_EQ(Clock::NowSeconds(), after);
}

}  // namespace
