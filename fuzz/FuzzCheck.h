#pragma once

// What every fuzz target checks with: a broken expectation stops the run as a crash.

#include <string>

namespace quorvane::fuzz {

inline void check(bool condition) {
    if (!condition) __builtin_trap();
}

// True when a text field can be written in the item format and read back as it is (no double
// quote and no line end in it).
inline bool writable(const std::string& field) {
    return field.find_first_of("\"\r\n") == std::string::npos;
}

}  // namespace quorvane::fuzz
