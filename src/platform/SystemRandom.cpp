#include "platform/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <random>

namespace quorvane {

namespace {

// One byte of the system's random source; std::random_device where getrandom is unavailable.
std::uint8_t randomByte() {
    std::uint8_t byte = 0;
    for (;;) {
        const ssize_t n = ::getrandom(&byte, 1, 0);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    static std::random_device device;
    return static_cast<std::uint8_t>(device() & 0xFFu);
}

}  // namespace

std::string systemRandomText(std::size_t length, std::string_view alphabet) {
    std::string text;
    if (alphabet.empty() || alphabet.size() > 256) return text;
    const unsigned size = static_cast<unsigned>(alphabet.size());
    // Bytes at or above the largest multiple of the size are drawn again, so every character is
    // equally likely.
    const unsigned limit = 256u - 256u % size;
    while (text.size() < length) {
        const unsigned byte = randomByte();
        if (byte >= limit) continue;
        text += alphabet[byte % size];
    }
    return text;
}

}  // namespace quorvane
