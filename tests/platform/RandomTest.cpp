#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/Random.h"

namespace quorvane {
namespace {

TEST(RandomTest, ASeedReproducesTheSequenceAndValuesStayInRange) {
    Random a, b;
    a.seed(20261220);
    b.seed(20261220);
    for (int i = 0; i < 1000; ++i) {
        double r = a.next();
        ASSERT_EQ(r, b.next());
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    // The engine's raw output is fixed by the standard: the first value of seed 1 is known.
    Random one;
    one.seed(1);
    EXPECT_EQ(one.below(1 << 30), static_cast<int>(1791095845.0 / 4294967296.0 * (1 << 30)));
}

TEST(RandomTest, ReseedTakesTheSeedFromTheEnvironment) {
    setenv("QUORVANE_SEED", "77", 1);
    Random a, b;
    a.next();
    a.reseed();
    b.reseed();
    EXPECT_EQ(a.next(), b.next());
    unsetenv("QUORVANE_SEED");
}

TEST(RandomTest, TheSeedGivenStartsTheSameSequenceAgain) {
    // From the clock, from the environment, and a seed whose upper half counts.
    setenv("QUORVANE_SEED", "-5", 1);
    Random fromEnvironment;
    const std::uint32_t environmentSeed = fromEnvironment.reseed();
    unsetenv("QUORVANE_SEED");
    Random fromClock;
    const std::uint32_t clockSeed = fromClock.reseed();
    Random wide;
    wide.seed(0x123456789ABCDEFull);
    for (auto [source, given] :
         {std::pair<Random*, std::uint32_t>{&fromEnvironment, environmentSeed},
          {&fromClock, clockSeed},
          {&wide, wide.seedGiven()}}) {
        EXPECT_EQ(source->seedGiven(), given);
        Random again;
        again.seed(given);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(source->next(), again.next());
    }
}

}  // namespace
}  // namespace quorvane
