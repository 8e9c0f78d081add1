#include "platform/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace quorvane {

SystemRandomTexts::~SystemRandomTexts() { ::explicit_bzero(m_block, sizeof m_block); }

std::uint8_t SystemRandomTexts::nextByte() {
    if (m_used == m_filled) refill();
    const std::uint8_t byte = m_block[m_used];
    m_block[m_used++] = 0;
    return byte;
}

// A new block from getrandom; std::random_device stands in where it is unavailable.
void SystemRandomTexts::refill() {
    m_used = 0;
    m_filled = 0;
    while (m_filled < sizeof m_block) {
        const ssize_t n = ::getrandom(m_block + m_filled, sizeof m_block - m_filled, 0);
        if (n > 0) {
            m_filled += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    if (m_filled > 0) return;
    static std::random_device device;
    for (std::uint8_t& byte : m_block) byte = static_cast<std::uint8_t>(device() & 0xFFu);
    m_filled = sizeof m_block;
}

std::string SystemRandomTexts::next(std::size_t length, std::string_view alphabet) {
    std::string text;
    if (alphabet.empty() || alphabet.size() > 256) return text;
    const unsigned size = static_cast<unsigned>(alphabet.size());
    // Bytes at or above the largest multiple of the size are drawn again, so every character is
    // equally likely.
    const unsigned limit = 256u - 256u % size;
    while (text.size() < length) {
        const unsigned byte = nextByte();
        if (byte >= limit) continue;
        text += alphabet[byte % size];
    }
    return text;
}

std::string systemRandomText(std::size_t length, std::string_view alphabet) {
    SystemRandomTexts texts;
    return texts.next(length, alphabet);
}

}  // namespace quorvane
