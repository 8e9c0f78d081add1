#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Clock.h"

namespace quorvane {
namespace {

// Spans measured on the wall time cross midnight, month ends and leap days as a calendar does.
TEST(ClockReading, CountsWallSecondsAcrossTheCalendar) {
    struct Case {
        DateTime moment;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{2000, 2, 29, 23, 59, 59}, 951'868'799},
        {{2000, 3, 1, 0, 0, 0}, 951'868'800},
        {{2026, 12, 31, 23, 59, 0}, 1'798'761'540},
        {{2027, 1, 1, 0, 9, 0}, 1'798'762'140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(secondsSinceEpoch(c.moment), c.seconds);
    }
    FixedClock fixed(DateTime{2000, 3, 1, 0, 0, 0});
    EXPECT_EQ(fixed.reading().wallSeconds, 951'868'800);
    EXPECT_FALSE(fixed.reading().bootMilliseconds.has_value());
    fixed.setBoot("boot", 1234);
    EXPECT_EQ(fixed.reading().bootMilliseconds.value_or(0), 1234);
}

// The machine's clock measures on the boot-time clock of this boot; QUORVANE_NOW fixes the
// present moment and leaves the wall time alone to measure by.
TEST(ClockReading, TheSystemClockReadsTheBootClockUnlessTheMomentIsFixed) {
    const char* saved = std::getenv("QUORVANE_NOW");
    const std::string before = saved ? saved : "";
    unsetenv("QUORVANE_NOW");
    SystemClock clock;
    const ClockReading first = clock.reading();
    const ClockReading second = clock.reading();
    ASSERT_TRUE(first.bootMilliseconds.has_value());
    EXPECT_EQ(first.bootId.size(), 36u) << first.bootId;
    EXPECT_EQ(second.bootId, first.bootId);
    EXPECT_GE(*second.bootMilliseconds, *first.bootMilliseconds);

    setenv("QUORVANE_NOW", "2000-03-01T00:00:05", 1);
    const ClockReading fixed = clock.reading();
    EXPECT_EQ(fixed.wallSeconds, 951'868'805);
    EXPECT_FALSE(fixed.bootMilliseconds.has_value());
    if (saved) {
        setenv("QUORVANE_NOW", before.c_str(), 1);
    } else {
        unsetenv("QUORVANE_NOW");
    }
}

}  // namespace
}  // namespace quorvane
