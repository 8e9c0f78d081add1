/*
 * Builds fixed-width text fields: both formatField overloads end in padLeft or padRight, while
 * zeroPad and bareNumber assemble their digits themselves.
 */
#include "model/TextFields.h"

#include "platform/Utf8.h"

namespace quorvane {

std::string padLeft(std::string_view value, int width) {
    int length = utf8Length(value);
    // This return also keeps width - length above 0 below; a negative count would wrap to a huge
    // size and throw.
    if (length >= width) return std::string(value);
    return std::string(width - length, ' ') + std::string(value);
}

std::string padRight(std::string_view value, int width) {
    int length = utf8Length(value);
    if (length >= width) return std::string(value);
    return std::string(value) + std::string(width - length, ' ');
}

std::string formatField(std::string_view pattern, std::string_view value) {
    bool left = !pattern.empty() && pattern.front() == '!';
    int width = 0;
    // Characters other than "@" add no width, so "!@@@" gives 3.
    for (char ch : pattern) {
        if (ch == '@') ++width;
    }
    return left ? padRight(value, width) : padLeft(value, width);
}

std::string formatField(std::string_view pattern, long long value) {
    return formatField(pattern, std::to_string(value));
}

std::string zeroPad(long long value, int width) {
    bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // The sign uses one place of the width: -7 in width 3 gets one zero and becomes "-07".
    int pad = width - static_cast<int>(digits.size()) - (negative ? 1 : 0);
    std::string out = negative ? "-" : "";
    if (pad > 0) out += std::string(pad, '0');
    return out + digits;
}

std::string bareNumber(long long value) {
    // The sign's place, the digits and a blank, written in that order.
    std::string text(1, value < 0 ? '-' : ' ');
    text += std::to_string(value < 0 ? -value : value);
    text += ' ';
    return text;
}

}  // namespace quorvane
