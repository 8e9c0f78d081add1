/*
 * Checks the bytes of a connection as they arrive and finds where each request begins and ends.
 * feed collects head lines and passes them to headLine, and a blank line to endOfHead, which
 * either completes the request or switches to counting body bytes. All state is kept between
 * calls, so a request may arrive in pieces of any size. The first refusal is final for the
 * connection.
 */
#include "venue/RequestLimits.h"

#include <algorithm>
#include <cctype>

namespace quorvane::venue {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return out;
}

// Strips only blanks and tabs at both ends; the result points into the caller's text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

RequestScanner::Verdict RequestScanner::feed(std::string_view bytes) {
    if (m_refused) return {400, "Bad request"};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (m_part == Part::Body) {
            // Body bytes are counted, not looked at. With 10 bytes due and 4 at hand, take is 4
            // and 6 remain for the next call. take is at least 1, because Body is entered only
            // with bytes due.
            const std::size_t take = std::min(m_bodyLeft, bytes.size() - i);
            m_bodyLeft -= take;
            // One less than take, because the loop adds the last step itself.
            i += take - 1;
            if (m_bodyLeft == 0) {
                m_part = Part::Head;
                m_inRequest = false;
                ++m_completed;
            }
            continue;
        }
        const char ch = bytes[i];
        // Blank lines before a request are allowed (RFC 9112 2.2) and count towards nothing.
        if (!m_inRequest && (ch == '\r' || ch == '\n') && m_line.empty()) continue;
        if (!m_inRequest) {
            m_inRequest = true;
            m_headBytes = 0;
            m_lines = 0;
            m_method.clear();
            m_lengthGiven = false;
            m_chunked = false;
            m_bodyLeft = 0;
        }
        // Line ends count too: byte 4096 of a head still passes, the next one is refused.
        if (++m_headBytes > MaxHeadBytes) {
            m_refused = true;
            return {431, "Request header fields too large"};
        }
        if (ch == '\n') {
            std::string line = m_line;
            m_line.clear();
            // A line may end in CR LF or in LF alone.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Verdict verdict = line.empty() ? endOfHead() : headLine(line);
            if (verdict.status != 0) {
                m_refused = true;
                return verdict;
            }
            continue;
        }
        if (ch == '\0') {
            m_refused = true;
            return {400, "Bad request"};
        }
        m_line += ch;
    }
    return {};
}

RequestScanner::Verdict RequestScanner::headLine(const std::string& line) {
    // The extra one is the request line, so 32 header fields pass and the 33rd is refused.
    if (++m_lines > MaxHeaderLines + 1) return {431, "Too many header fields"};
    if (m_lines == 1) {
        // METHOD SP target SP HTTP/1.x
        const std::size_t first = line.find(' ');
        const std::size_t last = line.rfind(' ');
        // Exactly two blanks are required: in "GET / HTTP/1.1" they are at 3 and 5, and the search
        // from 4 finds 5 again.
        if (first == std::string::npos || last == first || line.find(' ', first + 1) != last) {
            return {400, "Bad request"};
        }
        m_method = line.substr(0, first);
        const std::string target = line.substr(first + 1, last - first - 1);
        const std::string version = line.substr(last + 1);
        if (version != "HTTP/1.1" && version != "HTTP/1.0") {
            return {505, "HTTP version not supported"};
        }
        if (target.empty() || target.front() != '/') return {400, "Bad request"};
        m_http10 = version == "HTTP/1.0";
        // HTTP/1.1 keeps the connection open unless told otherwise, HTTP/1.0 closes it; a
        // connection header can change either below.
        m_keepAlive = !m_http10;
        if (m_method != "GET" && m_method != "HEAD" && m_method != "POST") {
            return {405, "Method not allowed"};
        }
        return {};
    }
    // A line starting with a blank would continue the header before it; such folding is refused.
    if (line.front() == ' ' || line.front() == '\t') return {400, "Bad request"};
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return {400, "Bad request"};
    const std::string name = lowered(trimmed(std::string_view(line).substr(0, colon)));
    if (name.find_first_of(" \t") != std::string::npos) return {400, "Bad request"};
    const std::string value = lowered(trimmed(std::string_view(line).substr(colon + 1)));
    if (name == "content-length") {
        // A second length is refused even when equal. Nine digits at most keep stoul within range,
        // and the digit check keeps it from throwing.
        if (m_lengthGiven || value.empty() || value.size() > 9 ||
            value.find_first_not_of("0123456789") != std::string::npos) {
            return {400, "Bad request"};
        }
        m_lengthGiven = true;
        m_bodyLeft = std::stoul(value);
        if (m_bodyLeft > MaxBodyBytes) return {413, "Content too large"};
    } else if (name == "transfer-encoding") {
        // Only noted here; endOfHead refuses it once the whole head is read.
        m_chunked = true;
    } else if (name == "connection") {
        if (value.find("close") != std::string::npos) m_keepAlive = false;
        if (value.find("keep-alive") != std::string::npos && m_http10) m_keepAlive = true;
    } else if (name == "expect") {
        return {417, "Expectation failed"};
    }
    return {};
}

RequestScanner::Verdict RequestScanner::endOfHead() {
    if (m_lines == 0) return {400, "Bad request"};
    if (m_chunked) return {501, "Chunked requests are not accepted"};
    if (m_method == "POST" && !m_lengthGiven) return {411, "Length required"};
    // A GET or HEAD may state a length of 0, but may not bring a body.
    if (m_method != "POST" && m_bodyLeft > 0) return {400, "Bad request"};
    if (m_bodyLeft > 0) {
        m_part = Part::Body;
        return {};
    }
    // Without a body, the blank line is the last byte of the request.
    m_inRequest = false;
    ++m_completed;
    return {};
}

}  // namespace quorvane::venue
