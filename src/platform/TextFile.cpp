/*
 * Splits decoded text into items at commas and line ends, and builds such text again. On the
 * reading side nextItem moves m_pos past one item and its separator, and the typed readers turn
 * the view it returns into a string, an integer or a double. On the writing side m_out may be
 * longer than the m_used bytes written: a writer asks room() for space, fills it and then raises
 * m_used. m_lineHasItem tells the next writer whether a comma comes first.
 */
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quorvane {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

ItemReader::ItemReader(std::string text) : m_own(std::move(text)), m_text(m_own) {}

ItemReader::ItemReader(const std::string& text, Kept) : m_text(text), m_owned(false) {}

ItemReader& ItemReader::operator=(ItemReader&& other) noexcept {
    if (this == &other) return *this;
    m_own = std::move(other.m_own);
    m_owned = other.m_owned;
    // A short string keeps its characters inside the string object, so the moved text may have a
    // new address; the view of an owned text has to be taken again from this m_own.
    m_text = m_owned ? std::string_view(m_own) : other.m_text;
    m_pos = other.m_pos;
    m_lastQuoted = other.m_lastQuoted;
    m_asWritten = other.m_asWritten;
    // The source becomes a reader of its own empty text, so it no longer looks into the text it
    // handed over.
    other.m_own.clear();
    other.m_text = other.m_own;
    other.m_owned = true;
    other.m_pos = 0;
    return *this;
}

bool ItemReader::atEnd() const { return m_pos >= m_text.size(); }

std::optional<std::string_view> ItemReader::nextItem() {
    m_asWritten = false;
    // A separator at the very end adds no item: "1," gives only "1", while "1,,2" gives "1", an
    // empty item and "2".
    if (atEnd()) return std::nullopt;
    const std::string_view text(m_text);
    const std::size_t size = text.size();
    auto isEnd = [&](std::size_t at) {
        return text[at] == ',' || text[at] == '\r' || text[at] == '\n';
    };
    while (m_pos < size && isBlank(text[m_pos])) ++m_pos;
    std::string_view item;
    m_lastQuoted = false;
    if (m_pos < size && text[m_pos] == '"') {
        m_lastQuoted = true;
        std::size_t close = text.find('"', m_pos + 1);
        // Without a closing quote the item takes the rest of the text, line ends included.
        if (close == std::string_view::npos) close = size;
        item = text.substr(m_pos + 1, close - m_pos - 1);
        m_pos = close < size ? close + 1 : size;
        while (m_pos < size && !isEnd(m_pos)) ++m_pos;
    } else {
        std::size_t start = m_pos;
        while (m_pos < size && !isEnd(m_pos)) ++m_pos;
        item = trimBlanks(text.substr(start, m_pos - start));
    }
    if (m_pos < size) {
        // One comma, or one line end: CR LF, LF or CR.
        if (text[m_pos] == '\r' && m_pos + 1 < size && text[m_pos + 1] == '\n') ++m_pos;
        ++m_pos;
    }
    return item;
}

std::optional<std::string> ItemReader::readText() {
    auto item = nextItem();
    if (!item) return std::nullopt;
    return std::string(*item);
}

std::optional<int> parseInteger(std::string_view text, int min, int max) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Twelve characters cannot overflow a long long. The limit counts characters, not value, so a
    // longer item is refused even when it is mostly leading zeros.
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> ItemReader::readIntItem(int min, int max) {
    auto item = nextItem();
    // A quoted number is refused as well. A refused item is still consumed, since nextItem has
    // already moved past it.
    if (!item || m_lastQuoted) return std::nullopt;
    return parseInteger(*item, min, max);
}

std::optional<double> ItemReader::readDouble() {
    auto item = nextItem();
    if (!item || m_lastQuoted || item->empty() || item->size() > 40) return std::nullopt;
    // from_chars would also take "inf" and "nan"; letting only these characters through keeps such
    // words out.
    for (char ch : *item) {
        if (!((ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '+' || ch == 'E' ||
              ch == 'e')) {
            return std::nullopt;
        }
    }
    std::string_view digits(*item);
    if (digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// With 4090 bytes used, a length of 4096 and ample capacity, a request for 24 more lengthens the
// text to 8192.
void ItemWriter::grow(std::size_t n) {
    const std::size_t wanted = m_used + n;
    if (wanted <= m_out.capacity()) {
        // Within the room already taken the text is lengthened 4 KB at a time, so that the zeros
        // resize() puts in are still in the cache when the items overwrite them.
        m_out.resize(std::min(m_out.capacity(), std::max(wanted, m_out.size() + 4096)));
    } else {
        m_out.resize(std::max(wanted, 2 * m_out.size()));
    }
}

// The bytes must not point into m_out, because room() may move that text before the copy.
void ItemWriter::append(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    m_used += bytes.size();
}

ItemWriter& ItemWriter::integer(long long value) {
    // A comma, a sign and at most 19 digits.
    char* const start = room(24);
    char* out = start;
    if (m_lineHasItem) *out++ = ',';
    m_lineHasItem = true;
    // Most numbers of the files are small and not negative: their digits are written straight.
    if (value >= 0 && value < 1000) {
        const auto v = static_cast<unsigned>(value);
        if (v >= 100) *out++ = static_cast<char>('0' + v / 100);
        if (v >= 10) *out++ = static_cast<char>('0' + v / 10 % 10);
        *out++ = static_cast<char>('0' + v % 10);
    } else {
        out = std::to_chars(out, start + 24, value).ptr;
    }
    m_used += static_cast<std::size_t>(out - start);
    return *this;
}

namespace {

// The lines of the numbers 0 to 999 ("344\r\n"), eight bytes each with the line's length last,
// so a line is one eight-byte copy.
struct SmallLine {
    char bytes[8];
};

constexpr std::array<SmallLine, 1000> smallLines() {
    std::array<SmallLine, 1000> lines{};
    for (int v = 0; v < 1000; ++v) {
        SmallLine& line = lines[static_cast<std::size_t>(v)];
        int n = 0;
        if (v >= 100) line.bytes[n++] = static_cast<char>('0' + v / 100);
        if (v >= 10) line.bytes[n++] = static_cast<char>('0' + v / 10 % 10);
        line.bytes[n++] = static_cast<char>('0' + v % 10);
        line.bytes[n++] = '\r';
        line.bytes[n++] = '\n';
        // Three digits and CR LF fill five bytes at most, which leaves the last one free for the
        // length: 7 becomes '7', CR, LF with length 3.
        line.bytes[7] = static_cast<char>(n);
    }
    return lines;
}

constexpr std::array<SmallLine, 1000> SmallLines = smallLines();

}  // namespace

template <typename Value>
ItemWriter& ItemWriter::writeIntegerLines(const Value* values, std::size_t count,
                                          std::size_t stride) {
    // With no values the line stays as it was, and a pending comma is not written.
    if (count == 0) return *this;
    // A comma, a sign, at most 10 digits and the line end for every value, and the eight bytes
    // a small line is copied with past the last one.
    char* const start = room(count * 14 + 8);
    char* out = start;
    if (m_lineHasItem) *out++ = ',';
    for (std::size_t i = 0; i < count; ++i) {
        const int value = values[i * stride];
        if (value >= 0 && value < 1000) {
            const SmallLine& line = SmallLines[static_cast<std::size_t>(value)];
            std::memcpy(out, line.bytes, sizeof line.bytes);
            // Eight bytes were copied, but the place moves on only by the line's length: after 5
            // it advances by 3, and what follows overwrites the surplus.
            out += line.bytes[7];
            continue;
        }
        // The lowest int takes 11 characters, so 12 are enough.
        out = std::to_chars(out, out + 12, value).ptr;
        out[0] = '\r';
        out[1] = '\n';
        out += 2;
    }
    m_used += static_cast<std::size_t>(out - start);
    m_lineHasItem = false;
    return *this;
}

ItemWriter& ItemWriter::integerLines(const int* values, std::size_t count, std::size_t stride) {
    return writeIntegerLines(values, count, stride);
}

ItemWriter& ItemWriter::integerLines(const std::int16_t* values, std::size_t count,
                                     std::size_t stride) {
    return writeIntegerLines(values, count, stride);
}

ItemWriter& ItemWriter::number(double value) {
    if (m_lineHasItem) append(",");
    m_lineHasItem = true;
    append(formatFileNumber(value));
    return *this;
}

// The value is written without escaping, so a double quote in it would end the item early when
// nextItem reads it back; hasUnstorableCharacter detects such texts.
ItemWriter& ItemWriter::text(std::string_view value) {
    // The comma, the quotes and the text, in the room taken for them at once.
    char* const start = room(value.size() + 3);
    char* out = start;
    if (m_lineHasItem) *out++ = ',';
    m_lineHasItem = true;
    *out++ = '"';
    if (!value.empty()) std::memcpy(out, value.data(), value.size());
    out += value.size();
    *out++ = '"';
    m_used += static_cast<std::size_t>(out - start);
    return *this;
}

std::string withoutTrailingBlankLines(std::string text) {
    std::size_t last = text.find_last_not_of(" \t\r\n\x1A");
    if (last == std::string::npos) return {};
    // The first line end after the last real character is kept and the rest dropped: "5", CR LF,
    // CR LF, Ctrl-Z becomes "5", CR LF.
    std::size_t lineEnd = text.find_first_of("\r\n", last + 1);
    if (lineEnd == std::string::npos) {
        // The blanks of the last line stay: they may end an item.
        std::size_t keep = last + 1;
        while (keep < text.size() && isBlank(text[keep])) ++keep;
        text.resize(keep);
        return text;
    }
    std::size_t keep = lineEnd + 1;
    if (text[lineEnd] == '\r' && keep < text.size() && text[keep] == '\n') ++keep;
    text.resize(keep);
    return text;
}

std::string formatFileNumber(double value) {
    // Below 1e15 a whole double converts to long long exactly, so 5.0 gives "5" and negative zero
    // gives "0".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[64];
    // to_chars writes the shortest form that reads back as the same double: 0.1 gives "0.1", and
    // 1e15 gives "1e+15", which readDouble accepts.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace quorvane
