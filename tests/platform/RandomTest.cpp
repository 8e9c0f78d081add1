#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace quorvane
