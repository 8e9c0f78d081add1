#include "platform/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quorvane {

bool parseDateTime(const std::string& text, DateTime& out) {
    DateTime m;
    char t = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &m.year, &m.month, &m.day, &t,
                    &m.hour, &m.minute, &m.second, &consumed) != 7 ||
        (t != 'T' && t != ' ') || static_cast<std::size_t>(consumed) != text.size()) {
        return false;
    }
    if (m.month < 1 || m.month > 12 || m.day < 1 || m.day > 31 || m.hour > 23 || m.minute > 59 ||
        m.second > 59 || m.hour < 0 || m.minute < 0 || m.second < 0) {
        return false;
    }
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
