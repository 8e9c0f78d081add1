#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::venue {

// The limits every request on the venue network is held to, checked on the bytes as they
// arrive, before the HTTP library sees them.
inline constexpr std::size_t MaxHeadBytes = 4096;  // request line and headers
inline constexpr int MaxHeaderLines = 32;
inline constexpr std::size_t MaxBodyBytes = 2048;  // a report form is a few dozen bytes
inline constexpr int RequestSeconds = 10;          // to send one whole request
inline constexpr int IdleSeconds = 30;             // a kept-alive connection without requests
inline constexpr int MaxConnections = 4000;

// Follows the requests of one connection byte by byte: where each head and body begins and
// ends, the method, the HTTP version and whether the connection is to stay open. A request
// that breaks a limit or is not of the form the server answers gives a refusal (status and
// reason); after that the connection is closed.
class RequestScanner {
public:
    struct Verdict {
        int status = 0;  // 0: fine so far
        std::string reason;
    };

    // Feeds the bytes that arrived; returns the first refusal, if any.
    Verdict feed(std::string_view bytes);
    // True between the first byte of a request and the last byte of its body.
    bool inRequest() const { return m_inRequest; }
    // Requests whose last byte arrived, counted from the start.
    int completed() const { return m_completed; }
    // Of the last request whose head was read: whether it asks to keep the connection open.
    bool keepAlive() const { return m_keepAlive; }

private:
    Verdict headLine(const std::string& line);
    Verdict endOfHead();

    enum class Part { Head, Body } m_part = Part::Head;
    bool m_inRequest = false;
    bool m_refused = false;
    std::size_t m_headBytes = 0;
    int m_lines = 0;
    std::string m_line;
    std::string m_method;
    bool m_http10 = false;
    bool m_keepAlive = true;
    bool m_lengthGiven = false;
    bool m_chunked = false;
    std::size_t m_bodyLeft = 0;
    int m_completed = 0;
};

}  // namespace quorvane::venue
