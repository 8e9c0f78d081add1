#pragma once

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

// The current date and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() = 0;
};

// The machine's clock, or the fixed moment QUORVANE_NOW (YYYY-MM-DDTHH:MM:SS) when it is set.
class SystemClock : public Clock {
public:
    DateTime now() override;
};

// A clock that stands still at a given moment (tests).
class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime moment) : m_moment(moment) {}
    DateTime now() override { return m_moment; }
    void set(DateTime moment) { m_moment = moment; }

private:
    DateTime m_moment;
};

// Parses YYYY-MM-DDTHH:MM:SS; returns false when the text is not of that form.
bool parseDateTime(const std::string& text, DateTime& out);

// The short date format of the program: dd-mm-yyyy.
std::string shortDate(const DateTime& moment);

// The short time format of the program: hh:mm.
std::string shortTime(const DateTime& moment);

// Date formatted yyyymmdd.
std::string compactDate(const DateTime& moment);

}  // namespace quorvane
