#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The present moment as a running clock measures time: the wall time in seconds, and, where the
// machine has one, the boot-time clock (which counts every second since the machine started,
// suspended time included, and never moves when the wall time is set) with the boot it counts.
struct ClockReading {
    std::int64_t wallSeconds = 0;
    std::optional<std::int64_t> bootMilliseconds;
    std::string bootId;
};

// The current date and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() = 0;
    // The present moment for measuring a span of time. Without a boot-time clock: the wall time
    // of now() only.
    virtual ClockReading reading();
};

// The machine's clock, or the fixed moment QUORVANE_NOW (YYYY-MM-DDTHH:MM:SS) when it is set;
// a fixed moment has no boot-time clock, so every span is measured from it.
class SystemClock : public Clock {
public:
    DateTime now() override;
    ClockReading reading() override;
};

// A clock that stands still at a given moment (tests); setBoot gives it a boot-time clock too.
class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime moment) : m_moment(moment) {}
    DateTime now() override { return m_moment; }
    ClockReading reading() override;
    void set(DateTime moment) { m_moment = moment; }
    void setBoot(std::string bootId, std::int64_t milliseconds) {
        m_bootId = std::move(bootId);
        m_bootMilliseconds = milliseconds;
    }

private:
    DateTime m_moment;
    std::string m_bootId;
    std::optional<std::int64_t> m_bootMilliseconds;
};

// The seconds from 1970-01-01 00:00:00 to the moment, read as a time of the same zone.
std::int64_t secondsSinceEpoch(const DateTime& moment);

// Parses YYYY-MM-DDTHH:MM:SS; returns false when the text is not of that form.
bool parseDateTime(const std::string& text, DateTime& out);

// The short date format of the program: dd-mm-yyyy.
std::string shortDate(const DateTime& moment);

// The short time format of the program: hh:mm.
std::string shortTime(const DateTime& moment);

// Date formatted yyyymmdd.
std::string compactDate(const DateTime& moment);

}  // namespace quorvane
