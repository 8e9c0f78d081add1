#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvane
