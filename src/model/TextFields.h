#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Pattern of a player name: 23 characters, left-aligned.
inline constexpr const char* NamePattern = "!@@@@@@@@@@@@@@@@@@@@@@@";

// Formats a value by a text format pattern of "@" characters: n "@" give a field of n
// characters, right-aligned and padded with blanks on the left; a leading "!" aligns it left,
// padded on the right. A longer value is kept whole. Widths count characters, not bytes.
std::string formatField(std::string_view pattern, std::string_view value);
std::string formatField(std::string_view pattern, long long value);

// Right-aligns a value in a field of width characters.
std::string padLeft(std::string_view value, int width);
// Left-aligns a value in a field of width characters.
std::string padRight(std::string_view value, int width);

// A number zero-padded on the left to width digits ("000" formats), sign first when negative.
std::string zeroPad(long long value, int width);

// A number as the printer prints a bare number: a blank in place of the sign (or "-"), the
// digits, and a trailing blank.
std::string bareNumber(long long value);

}  // namespace quorvane
