#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Reads the items of a sequential text file, one after the other.
//
// An item ends at a comma or a line end (CR LF, LF or CR). A quoted item runs to its closing
// double quote and may hold commas; what stands between the closing quote and the next comma or
// line end is ignored. Blanks and tabs around an item are skipped. An empty line, or "" with
// nothing between the quotes, is an empty text.
class ItemReader {
public:
    // Takes the text already decoded (see decodeFileText).
    explicit ItemReader(std::string text);
    // Reads a decoded text the caller keeps for as long as the reader is used (a file's bytes that
    // need no decoding are read where they are, without a copy).
    enum class Kept { Text };
    ItemReader(const std::string& text, Kept);
    ItemReader(std::string&& text, Kept) = delete;  // a temporary is gone before it is read
    // A reader looks into its own text or the caller's: a moved one takes its text along.
    ItemReader(ItemReader&& other) noexcept { *this = std::move(other); }
    ItemReader& operator=(ItemReader&& other) noexcept;
    ItemReader(const ItemReader&) = delete;
    ItemReader& operator=(const ItemReader&) = delete;

    // True when no item is left.
    bool atEnd() const;

    // Reads the next item as text; nullopt at the end of the file.
    std::optional<std::string> readText();

    // Reads the next item as an integer within [min, max]; nullopt when the file has ended or the
    // item is not a plain decimal integer in that range.
    std::optional<int> readInt(int min = -32768, int max = 32767);
    // Reads up to count integer items as readInt does, into values[0], values[stride],
    // values[2 * stride] ... (the cells of one table or player, round by round), and stops at the
    // first item readInt refuses. Returns how many were read (count when every one was). The
    // values' type holds every number from min to max.
    template <typename Value>
    std::size_t readIntLines(Value* values, std::size_t count, std::size_t stride, int min,
                             int max);

    // Reads the next item as a decimal number (period as separator).
    std::optional<double> readDouble();

    // True when the item read last was a quoted text.
    bool lastWasQuoted() const { return m_lastQuoted; }
    // True when the whole text has been read by readIntLines, every item a number written as the
    // program writes one (digits with no leading zero, ended by CR LF): the values read, written
    // back one to a line, give this text byte for byte.
    bool readAllAsWritten() const { return m_asWritten && m_pos == m_text.size(); }

private:
    // The next item as a view into the text (valid until the reader changes).
    std::optional<std::string_view> nextItem();
    // Reads the next item as an integer the general way.
    std::optional<int> readIntItem(int min, int max);

    std::string m_own;
    std::string_view m_text;  // m_own or the caller's text; a NUL follows its last byte
    bool m_owned = true;
    std::size_t m_pos = 0;
    bool m_lastQuoted = false;
    bool m_asWritten = true;  // every item so far read by readIntLines as the program writes it
};

inline std::optional<int> ItemReader::readInt(int min, int max) {
    // Most items of the files are a few digits, perhaps after a minus sign, ended by a comma or
    // a line end: those are read here in one pass, in the caller's loop. Anything else (blanks,
    // quotes, a plus sign, an item too long or a value out of range) is read again from its start
    // the general way, which gives the same value or refusal for every item.
    // The text ends with a NUL (as every std::string does), which is neither a digit nor an end
    // of item, so the scan needs no bound of its own; a NUL within the text goes the general way.
    m_asWritten = false;
    const char* const text = m_text.data();
    const char* const end = text + m_text.size();
    const char* const start = text + m_pos;
    const char* at = start + (*start == '-' ? 1 : 0);
    const char* const digits = at;
    unsigned long long value = 0;
    for (unsigned digit; (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) <= 9; ++at) {
        value = value * 10 + digit;
    }
    // At most 12 characters, sign included: the value fits, whatever the digits.
    if (at == digits || at - start > 12) return readIntItem(min, max);
    const long long signedValue =
        digits != start ? -static_cast<long long>(value) : static_cast<long long>(value);
    if (signedValue < min || signedValue > max) return readIntItem(min, max);
    if (*at == '\r') {
        at += at[1] == '\n' ? 2 : 1;
    } else if (*at == '\n' || *at == ',') {
        ++at;
    } else if (at != end) {
        return readIntItem(min, max);
    }
    m_pos = static_cast<std::size_t>(at - text);
    m_lastQuoted = false;
    return static_cast<int>(signedValue);
}

template <typename Value>
std::size_t ItemReader::readIntLines(Value* values, std::size_t count, std::size_t stride, int min,
                                     int max) {
    // Most lines of the large files are one to three digits and a CR LF: those are read here
    // with the place kept in a register; any other item goes through readInt from its start.
    const char* const text = m_text.data();
    const char* at = text + m_pos;
    auto digit = [](char ch) {
        return static_cast<unsigned>(static_cast<unsigned char>(ch)) - unsigned{'0'};
    };
    bool leadingZero = false;  // a number of two or three digits began with 0
    for (std::size_t i = 0; i < count; ++i) {
        // One to three digits, each looked at once; a character after the last digit is there
        // to be read (at worst the closing NUL).
        unsigned value = digit(at[0]);
        const char* p = at + 1;
        if (value <= 9) {
            if (const unsigned d1 = digit(at[1]); d1 <= 9) {
                leadingZero |= value == 0;
                value = value * 10 + d1;
                ++p;
                if (const unsigned d2 = digit(at[2]); d2 <= 9) {
                    value = value * 10 + d2;
                    ++p;
                }
            }
            const long long number = value;
            if (p[0] == '\r' && p[1] == '\n' && number >= min && number <= max) {
                values[i * stride] = static_cast<Value>(value);
                at = p + 2;
                continue;
            }
        }
        m_pos = static_cast<std::size_t>(at - text);
        const std::optional<int> item = readInt(min, max);
        if (!item) return i;
        values[i * stride] = static_cast<Value>(*item);
        at = text + m_pos;
    }
    m_pos = static_cast<std::size_t>(at - text);
    if (leadingZero) m_asWritten = false;
    if (count > 0) m_lastQuoted = false;
    return count;
}

// Parses a plain decimal integer (optional sign, digits, blanks around) within [min, max].
std::optional<int> parseInteger(std::string_view text, int min, int max);

// Writes items of a sequential text file: numbers plain, texts in double quotes, items of one
// line separated by commas, every line ended with CR LF.
class ItemWriter {
public:
    ItemWriter& integer(long long value);
    // count values, each on a line of its own (as integer(value).endLine() each): values[0],
    // values[stride], values[2 * stride] ... (the cells of one table or player, round by round).
    ItemWriter& integerLines(const int* values, std::size_t count, std::size_t stride);
    ItemWriter& integerLines(const std::int16_t* values, std::size_t count, std::size_t stride);
    ItemWriter& number(double value);
    ItemWriter& text(std::string_view value);
    // Ends the current line.
    ItemWriter& endLine() {
        char* out = room(2);
        out[0] = '\r';
        out[1] = '\n';
        m_used += 2;
        m_lineHasItem = false;
        return *this;
    }
    // Makes room for a file of about that many bytes.
    void reserve(std::size_t bytes) { m_out.reserve(bytes); }

    // The bytes written so far; the text is valid until the next item or line end.
    const std::string& bytes() const {
        m_out.resize(m_used);
        return m_out;
    }
    std::string take() {
        m_out.resize(m_used);
        m_used = 0;
        return std::move(m_out);
    }

private:
    template <typename Value>
    ItemWriter& writeIntegerLines(const Value* values, std::size_t count, std::size_t stride);
    // Room for n more bytes after the ones written; where it starts.
    char* room(std::size_t n) {
        if (m_out.size() - m_used < n) grow(n);
        return m_out.data() + m_used;
    }
    void grow(std::size_t n);
    void append(std::string_view bytes);

    // The bytes written are the first m_used; the rest is room for the next ones.
    mutable std::string m_out;
    std::size_t m_used = 0;
    bool m_lineHasItem = false;
};

// Drops end-of-file marks (Ctrl-Z), blanks and blank lines after the last line, which old
// editors and spreadsheet programs leave behind; the last line keeps its line end.
std::string withoutTrailingBlankLines(std::string text);

// Formats a number as the files write it: no decimal part when it is whole.
std::string formatFileNumber(double value);

}  // namespace quorvane
