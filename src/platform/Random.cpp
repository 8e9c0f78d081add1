#include "platform/Random.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace quorvane {

Random::Random() { reseed(); }

void Random::seed(std::uint64_t value) {
    // Both halves of the seed count; the engine is seeded with one 32-bit value so that every
    // standard library starts it the same way.
    m_seed = static_cast<std::uint32_t>((value ^ (value >> 32)) & 0xFFFFFFFFu);
    m_engine.seed(m_seed);
}

std::uint32_t Random::reseed() {
    if (const char* fixed = std::getenv("QUORVANE_SEED")) {
        std::string text(fixed);
        std::size_t used = 0;
        try {
            long long value = std::stoll(text, &used);
            if (used == text.size()) {
                seed(static_cast<std::uint64_t>(value));
                return m_seed;
            }
        } catch (...) {
        }
    }
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint64_t>(ticks));
    return m_seed;
}

double Random::next() { return static_cast<double>(m_engine()) / 4294967296.0; }

int Random::below(int n) {
    if (n <= 0) return 0;
    int value = static_cast<int>(n * next());
    return value < n ? value : n - 1;
}

}  // namespace quorvane
