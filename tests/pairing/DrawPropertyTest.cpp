// Plays many seeded tournaments of random sizes, with drop-outs and random results, and checks
// every draw against the rules that must always hold.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "DrawFixtures.h"
#include "pairing/Draw.h"

namespace quorvane {
namespace {

using test::checkDraw;
using test::makeTournament;

// A 3-1-0 result (or a 0-0) at every table of the round, as result entry enters it.
void playRandomResults(Tournament& t, int round, Random& random) {
    static const int outcomes[][2] = {{3, 0}, {0, 3}, {1, 1}, {0, 0}};
    test::playResults(t, round, random, outcomes);
}

void checkStandingsComplete(const Tournament& t) {
    std::set<int> ranked;
    for (int rank = 1; rank <= t.standings.size(); ++rank) {
        ranked.insert(t.standings.at(rank).playerNumber);
    }
    EXPECT_EQ(static_cast<int>(ranked.size()), t.playerRecordCount());
    EXPECT_FALSE(ranked.count(0));
}

TEST(DrawProperties, SeededTournamentsKeepEveryRule) {
    int drawn = 0;
    int failures = 0;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        Random setupRandom;
        setupRandom.seed(seed * 7919);
        const int records = 4 + setupRandom.below(seed % 10 == 0 ? 120 : 40);
        const int rounds = 2 + setupRandom.below(std::min(records / 2 - 1, 11));
        std::vector<int> ratings;
        if (setupRandom.below(2) == 1) {
            for (int p = 1; p <= records; ++p) ratings.push_back(1000 + setupRandom.below(20) * 50);
        }
        Tournament t = makeTournament(records, rounds, ratings);
        SCOPED_TRACE(std::to_string(records) + " players, " + std::to_string(rounds) + " rounds");

        for (int r = 1; r <= rounds; ++r) {
            // Drop-outs between rounds, while enough players stay for the draw.
            for (int p = 1; p <= records; ++p) {
                if (t.player(p).active() && t.activePlayerCount() > 2 * rounds &&
                    setupRandom.below(20) == 0) {
                    t.player(p).dropOutRound = r == 1 ? DeletedBeforeStart : r;
                }
            }
            DrawResult result;
            for (int attempt = 0; attempt < 3; ++attempt) {
                Random random;
                random.seed(seed * 1000 + r * 10 + attempt);
                TextDrawPanel panel;
                result = DrawRound(t, random, panel);
                if (result.outcome == DrawOutcome::Drawn) break;
                ++failures;
                // A failure leaves the counters and the standings as they were, no tables.
                ASSERT_EQ(result.outcome, DrawOutcome::ClassicSwissFailed) << result.message;
                EXPECT_EQ(t.roundState.currentRound, r - 1);
                EXPECT_EQ(t.roundState.roundsCompleted, r - 1);
                EXPECT_EQ(t.matchTable.get(r, TableNumber, 1), 0);
                checkStandingsComplete(t);
            }
            if (result.outcome != DrawOutcome::Drawn) break;
            ++drawn;
            checkDraw(t, r, result);
            if (::testing::Test::HasFatalFailure()) return;
            // The save sequence counts the round as drawn; the standings are recomputed.
            t.roundState.currentRound = r;
            ComputeStandings(t);
            checkStandingsComplete(t);
            playRandomResults(t, r, setupRandom);
        }
    }
    EXPECT_GT(drawn, 300);
    EXPECT_LT(failures, drawn / 20);
}

}  // namespace
}  // namespace quorvane
