#include "platform/TextFile.h"

#include <charconv>
#include <cmath>

namespace quorvane {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

ItemReader::ItemReader(std::string text) : m_text(std::move(text)) {}

bool ItemReader::atEnd() const { return m_pos >= m_text.size(); }

std::optional<std::string_view> ItemReader::nextItem() {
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
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> ItemReader::readInt(int min, int max) {
    auto item = nextItem();
    if (!item || m_lastQuoted) return std::nullopt;
    return parseInteger(*item, min, max);
}

std::optional<double> ItemReader::readDouble() {
    auto item = nextItem();
    if (!item || m_lastQuoted || item->empty() || item->size() > 40) return std::nullopt;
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

void ItemWriter::separate() {
    if (m_lineHasItem) m_out += ',';
    m_lineHasItem = true;
}

ItemWriter& ItemWriter::integer(long long value) {
    separate();
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    m_out.append(digits, end);
    return *this;
}

ItemWriter& ItemWriter::number(double value) {
    separate();
    m_out += formatFileNumber(value);
    return *this;
}

ItemWriter& ItemWriter::text(std::string_view value) {
    separate();
    m_out += '"';
    m_out += value;
    m_out += '"';
    return *this;
}

ItemWriter& ItemWriter::endLine() {
    m_out.append("\r\n", 2);
    m_lineHasItem = false;
    return *this;
}

std::string withoutTrailingBlankLines(std::string text) {
    std::size_t last = text.find_last_not_of(" \t\r\n\x1A");
    if (last == std::string::npos) return {};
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
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace quorvane
