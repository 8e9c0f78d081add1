/*
 * Checks bytes for well-formed UTF-8, converts Windows-1252 to UTF-8, and counts, cuts and changes
 * the case of text. Decoding tries validity first: undecodedFileText hands back a view where the
 * bytes can stay as they are, and the two decoders convert only what fails that test, either the
 * whole text or single lines. Counting and cutting only tell continuation bytes (top bits 10) from
 * others, so they expect text that is already valid.
 */
#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

namespace quorvane {

namespace {

// Length of the UTF-8 sequence that starts with byte b, or 0 when b cannot start one.
int sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms,
    // and those above 0xF4 would pass U+10FFFF.
    return 0;
}

// Writes at most three bytes, so cp must stay below 0x10000, as the values from cp1252ToUtf8 do.
// For example, 0x20AC becomes E2 82 AC.
void appendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 code points of the bytes 0x80..0x9F; the five unassigned bytes map to themselves.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    // The files are mostly plain ASCII: runs of it are passed over 16 or 8 bytes at a time, and
    // the sequences are checked one by one from the first byte with its high bit set.
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        if (size - i >= 16) {
            // memcpy reads the blocks because the data may not be aligned for a 64-bit load; byte
            // order does not matter to the high-bit test.
            std::uint64_t first;
            std::uint64_t second;
            std::memcpy(&first, data + i, 8);
            std::memcpy(&second, data + i + 8, 8);
            if (((first | second) & HighBits) == 0) {
                i += 16;
                continue;
            }
        } else if (size - i >= 8) {
            std::uint64_t block;
            std::memcpy(&block, data + i, 8);
            if ((block & HighBits) == 0) {
                i += 8;
                continue;
            }
        }
        // The ASCII bytes before the first one with its high bit set, if any.
        auto b = static_cast<unsigned char>(bytes[i]);
        while (b < 0x80) {
            if (++i == size) return true;
            b = static_cast<unsigned char>(bytes[i]);
        }
        int len = sequenceLength(b);
        // A sequence cut off by the end of the bytes is refused before its missing bytes would be
        // read.
        if (len == 0 || i + len > bytes.size()) return false;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
        }
        // The lead byte and the 10xxxxxx pattern still admit wrong values, and the second byte
        // settles them: E0 80 would be overlong, ED A0 starts a surrogate, F0 80 is overlong and
        // F4 90 lies past U+10FFFF.
        if (len == 3) {
            auto c = static_cast<unsigned char>(bytes[i + 1]);
            if (b == 0xE0 && c < 0xA0) return false;   // overlong
            if (b == 0xED && c >= 0xA0) return false;  // surrogate
        } else if (len == 4) {
            auto c = static_cast<unsigned char>(bytes[i + 1]);
            if (b == 0xF0 && c < 0x90) return false;
            if (b == 0xF4 && c >= 0x90) return false;
        }
        i += len;
    }
    return true;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xA0) {
            appendCodePoint(out, kCp1252High[b - 0x80]);
        } else {
            // From 0xA0 on, Windows-1252 and Unicode agree: 0xE9 is U+00E9 and becomes C3 A9.
            appendCodePoint(out, b);
        }
    }
    return out;
}

// The result points into the caller's bytes, so they must outlive it.
std::optional<std::string_view> undecodedFileText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (isValidUtf8(bytes)) return bytes;
    return std::nullopt;
}

std::string decodeFileText(std::string_view bytes) {
    if (auto text = undecodedFileText(bytes)) return std::string(*text);
    // undecodedFileText shortened only its own copy of the view; without removing the mark here,
    // its three bytes would be converted into visible characters.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return cp1252ToUtf8(bytes);
}

std::string decodeFileTextByLine(std::string_view bytes) {
    if (auto text = undecodedFileText(bytes)) return std::string(*text);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Bytes of a multi-byte UTF-8 sequence are all 0x80 or higher, so cutting at CR or LF
        // cannot split a character.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (isValidUtf8(line)) {
            out += line;
        } else {
            out += cp1252ToUtf8(line);
        }
        // The line end itself is plain ASCII.
        while (end < bytes.size() && (bytes[end] == '\r' || bytes[end] == '\n'))
            out += bytes[end++];
        start = end;
    }
    return out;
}

int utf8Length(std::string_view text) {
    int n = 0;
    for (char ch : text) {
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::string utf8Mid(std::string_view text, int start, int count) {
    std::size_t i = 0;
    int index = 0;
    // Steps over one character, its first byte and the continuation bytes after it. With start 1
    // and count 1, "aéb" gives the two bytes of "é".
    auto advance = [&]() {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++index;
    };
    while (i < text.size() && index < start) advance();
    std::size_t from = i;
    // A start past the end leaves from at text.size(), which substr accepts and answers with an
    // empty text.
    if (count < 0) return std::string(text.substr(from));
    int taken = 0;
    while (i < text.size() && taken < count) {
        advance();
        ++taken;
    }
    return std::string(text.substr(from, i - from));
}

// A negative n becomes 0, since utf8Mid would take it as "all".
std::string utf8Left(std::string_view text, int n) { return utf8Mid(text, 0, n < 0 ? 0 : n); }

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        // Bytes of multi-byte characters lie outside a to z, so they pass unchanged.
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return out;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
}

bool hasUnstorableCharacter(std::string_view text) {
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
        // The unsigned value matters: where char is signed, bytes from 0x80 on would be negative
        // and count as control characters.
        if (ch == '"' || b < 0x20 || b == 0x7F) return true;
    }
    return false;
}

}  // namespace quorvane
