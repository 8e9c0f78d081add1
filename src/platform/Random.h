#pragma once

#include <cstdint>
#include <random>

namespace quorvane {

// The uniform pseudo-random generator. Values are formed from the engine's raw 32-bit output
// with our own formula, so one seed gives the same sequence with every standard library.
class Random {
public:
    Random();

    // Seeds with a fixed value; both halves of it count.
    void seed(std::uint64_t value);
    // Seeds from QUORVANE_SEED when it is set to an integer, else from the clock. Called once per
    // draw (and per creation or playoff), so a fixed seed reproduces each of them. Returns the
    // seed the engine was given (as seedGiven()).
    std::uint32_t reseed();
    // The 32-bit seed the engine was last given: seed(seedGiven()) starts the same sequence again.
    std::uint32_t seedGiven() const { return m_seed; }
    // The next uniform value r in [0, 1).
    double next();
    // Int(n * r) for the next value r: a uniform integer in 0 .. n - 1 (0 when n <= 0).
    int below(int n);

private:
    std::mt19937 m_engine;
    std::uint32_t m_seed = 0;
};

}  // namespace quorvane
