#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/Random.h"
#include "platform/SystemRandom.h"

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

// Secret texts: every character from the alphabet, each character of it used, no text twice,
// and a text longer than one block of the system's random bytes made whole as well.
TEST(RandomTest, SystemRandomTextsUseTheWholeAlphabetAndNeverRepeat) {
    const std::string alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::set<std::string> seen;
    std::map<char, int> counts;
    // One source for many texts, as the codes of a round are made, refilled many times over.
    SystemRandomTexts texts;
    for (int i = 0; i < 2000; ++i) {
        const std::string text =
            i % 2 == 0 ? texts.next(12, alphabet) : systemRandomText(12, alphabet);
        ASSERT_EQ(text.size(), 12u);
        for (char ch : text) {
            ASSERT_NE(alphabet.find(ch), std::string::npos);
            ++counts[ch];
        }
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
    // 24,000 characters over 32: each about 750 times.
    for (char ch : alphabet) {
        EXPECT_GT(counts[ch], 500) << ch;
        EXPECT_LT(counts[ch], 1000) << ch;
    }
    const std::string longText = systemRandomText(1000, "ab");
    ASSERT_EQ(longText.size(), 1000u);
    EXPECT_EQ(longText.find_first_not_of("ab"), std::string::npos);
    EXPECT_NE(longText.find('a'), std::string::npos);
    EXPECT_NE(longText.find('b'), std::string::npos);
    EXPECT_EQ(systemRandomText(5, ""), "");
}

}  // namespace
}  // namespace quorvane
