#include "platform/SystemRandom.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace quorvane {

namespace {

// Bytes of the system's random source, fetched a block at a time: one call of the system for a
// whole code (a draw gives every table one), not one a byte. std::random_device stands in where
// getrandom is unavailable.
class RandomBytes {
public:
    // About as many bytes a call as a text of that length takes.
    explicit RandomBytes(std::size_t length) : m_size(std::min(sizeof m_block, 2 * length + 8)) {}
    ~RandomBytes() { ::explicit_bzero(m_block, sizeof m_block); }
    RandomBytes(const RandomBytes&) = delete;
    RandomBytes& operator=(const RandomBytes&) = delete;

    std::uint8_t next() {
        if (m_used == m_filled) refill();
        return m_block[m_used++];
    }

private:
    void refill() {
        m_used = 0;
        m_filled = 0;
        while (m_filled < m_size) {
            const ssize_t n = ::getrandom(m_block + m_filled, m_size - m_filled, 0);
            if (n > 0) {
                m_filled += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;
        }
        if (m_filled > 0) return;
        static std::random_device device;
        for (std::size_t i = 0; i < m_size; ++i) {
            m_block[i] = static_cast<std::uint8_t>(device() & 0xFFu);
        }
        m_filled = m_size;
    }

    std::uint8_t m_block[256] = {};
    std::size_t m_size;
    std::size_t m_used = 0;
    std::size_t m_filled = 0;
};

}  // namespace

std::string systemRandomText(std::size_t length, std::string_view alphabet) {
    std::string text;
    if (alphabet.empty() || alphabet.size() > 256) return text;
    const unsigned size = static_cast<unsigned>(alphabet.size());
    // Bytes at or above the largest multiple of the size are drawn again, so every character is
    // equally likely.
    const unsigned limit = 256u - 256u % size;
    // The block of one call is used for this text only and then wiped, so no random byte stays
    // in memory after the secret it made.
    RandomBytes bytes(length);
    while (text.size() < length) {
        const unsigned byte = bytes.next();
        if (byte >= limit) continue;
        text += alphabet[byte % size];
    }
    return text;
}

}  // namespace quorvane
