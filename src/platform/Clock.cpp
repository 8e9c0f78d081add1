/*
 * Converts calendar moments to seconds and text, and supplies the readings from which spans of
 * time are measured. Wall times pass through secondsSinceEpoch, so readings of one clock share a
 * scale. SystemClock looks up QUORVANE_NOW at each call of now() and reading(); a value that does
 * not parse is ignored and the machine's clock is used.
 */
#include "platform/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace quorvane {

std::int64_t secondsSinceEpoch(const DateTime& m) {
    // Days from the civil date (the proleptic Gregorian calendar), as a calendar table would.
    const int y = m.year - (m.month <= 2 ? 1 : 0);
    // Rounds down for negative years too: y = -1 gives era -1 and yearOfEra 399, never a negative
    // year of era.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Years are counted from March, so the leap day comes last and shifts no other month: 1 March
    // gives 0, 1 January 306.
    const int dayOfYear = (153 * (m.month + (m.month > 2 ? -3 : 9)) + 2) / 5 + m.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01, 4 * 146097 + 135080 - 719468 gives 0.
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
    return days * 86400 + m.hour * 3600 + m.minute * 60 + m.second;
}

ClockReading Clock::reading() { return {secondsSinceEpoch(now()), std::nullopt, {}}; }

ClockReading FixedClock::reading() {
    return {secondsSinceEpoch(m_moment), m_bootMilliseconds, m_bootId};
}

ClockReading SystemClock::reading() {
    if (const char* fixed = std::getenv("QUORVANE_NOW")) {
        DateTime m;
        if (parseDateTime(fixed, m)) return {secondsSinceEpoch(m), std::nullopt, {}};
    }
    ClockReading reading;
    // The wall time on the scale of now(): the local time of day, as the tournament's files
    // name it.
    reading.wallSeconds = secondsSinceEpoch(now());
    // The boot a process runs in never changes while it runs: read its id once.
    static const std::string bootId = [] {
        std::ifstream id("/proc/sys/kernel/random/boot_id");
        std::string text;
        std::getline(id, text);
        return text;
    }();
    timespec boot{};
    // Milliseconds and id are set together or not at all: without an id, a count could not be tied
    // to its boot.
    if (!bootId.empty() && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
        reading.bootMilliseconds =
            static_cast<std::int64_t>(boot.tv_sec) * 1000 + boot.tv_nsec / 1000000;
        reading.bootId = bootId;
    }
    return reading;
}

bool parseDateTime(const std::string& text, DateTime& out) {
    DateTime m;
    char t = 0;
    int consumed = 0;
    // %n is not counted among the 7 conversions; it stores the length read, so trailing text is
    // refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &m.year, &m.month, &m.day, &t,
                    &m.hour, &m.minute, &m.second, &consumed) != 7 ||
        (t != 'T' && t != ' ') || static_cast<std::size_t>(consumed) != text.size()) {
        return false;
    }
    if (m.month < 1 || m.month > 12 || m.day < 1 || m.day > 31 || m.hour > 23 || m.minute > 59 ||
        m.second > 59 || m.hour < 0 || m.minute < 0 || m.second < 0) {
        return false;
    }
    // Written only on success, so a refused text leaves the caller's value untouched.
    out = m;
    return true;
}

DateTime SystemClock::now() {
    if (const char* fixed = std::getenv("QUORVANE_NOW")) {
        DateTime m;
        if (parseDateTime(fixed, m)) return m;
    }
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string shortDate(const DateTime& m) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", m.day, m.month, m.year);
    return buffer;
}

std::string shortTime(const DateTime& m) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", m.hour, m.minute);
    return buffer;
}

std::string compactDate(const DateTime& m) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", m.year, m.month, m.day);
    return buffer;
}

}  // namespace quorvane
