/*
 * Compares the standings computed with and without a trace on 200 random score sheets, tracing one
 * player at a time. The trace names the player going in and carries his terms coming out, round by
 * round. The test adds those terms up again and expects the same points, games played and
 * resistance that the table shows. A second test covers player numbers that have no record.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DrawFixtures.h"
#include "pairing/Standings.h"
#include "platform/Random.h"

namespace quorvane {
namespace {

// A score sheet of random entries: games in pairs, byes, rounds without a game, and now and
// then an opponent number that is no player, over 1 .. 8 completed rounds.
Tournament randomSheet(Random& random) {
    // Gives 3 to 32 players.
    const int records = 3 + random.below(30);
    const int completed = 1 + random.below(8);
    Tournament t = test::makeTournament(records, 8);
    // Fills one round more than is completed, so the sheet also holds entries that the standings
    // must leave out.
    for (int r = 1; r <= completed + 1; ++r) {
        for (int p = 1; p <= records; ++p) {
            // Already paired by a player with a lower number, who wrote both sides of the game.
            if (t.scoreSheet.get(r, Opponent, p) != 0) continue;
            const int kind = random.below(10);
            if (kind == 0) {
                t.scoreSheet.set(r, Opponent, p, ByeMarker);
                t.scoreSheet.set(r, Points, p, 1 + random.below(6));
            } else if (kind == 1) {
                continue;  // no game this round
            } else if (kind == 2) {
                // Between 1 and 5 past the last record, so looking this opponent up as a player
                // would find nobody.
                t.scoreSheet.set(r, Opponent, p, records + 1 + random.below(5));
                t.scoreSheet.set(r, Points, p, random.below(4));
            } else {
                const int o = 1 + random.below(records);
                // Drawing himself or someone who already has an entry leaves the player without a
                // game for now; a later player of the same round may still draw him.
                if (o == p || t.scoreSheet.get(r, Opponent, o) != 0) continue;
                t.scoreSheet.set(r, Opponent, p, o);
                t.scoreSheet.set(r, Opponent, o, p);
                // The two sides get independent points from 0 to 9, so they need not fit any way
                // of scoring a game.
                t.scoreSheet.set(r, Points, p, random.below(10));
                t.scoreSheet.set(r, Points, o, random.below(10));
            }
        }
    }
    t.roundState.currentRound = completed + 1;
    t.roundState.roundsCompleted = completed;
    return t;
}

// The terms handed out are those the ranking was made of: asking for them changes no number,
// and they add up to the player's numbers.
TEST(StandingsTrace, TermsAddUpToTheNumbersAndChangeNothing) {
    Random random;
    // A fixed seed gives the same sheets on every run, so the event number in a failure is enough
    // to find its sheet again.
    random.seed(20261220);
    for (int event = 0; event < 200; ++event) {
        SCOPED_TRACE(event);
        const Tournament t = randomSheet(random);
        const StandingsTable plain = computeStandingsTable(t);
        for (int p = 1; p <= t.playerRecordCount(); ++p) {
            // A new trace for each player, so no terms are left over from the one before.
            StandingsTrace trace;
            trace.player = p;
            const StandingsTable traced = computeStandingsTable(t, &trace);
            ASSERT_EQ(traced.size(), plain.size());
            for (int rank = 1; rank <= plain.size(); ++rank) {
                ASSERT_EQ(traced.at(rank).playerNumber, plain.at(rank).playerNumber);
                ASSERT_EQ(traced.at(rank).points, plain.at(rank).points);
                ASSERT_EQ(traced.at(rank).resistance, plain.at(rank).resistance);
            }
            const StandingTerms& terms = trace.terms;
            const int c = t.roundState.roundsCompleted;
            ASSERT_EQ(terms.player, p);
            // Every completed round has its entry, also a bye or a round without a game.
            ASSERT_EQ(static_cast<int>(terms.rounds.size()), c);
            int points = 0;
            int played = 0;
            float sum = 0.0f;
            for (const ResistanceRound& round : terms.rounds) {
                EXPECT_EQ(round.opponent, t.scoreSheet.get(round.round, Opponent, p));
                points += round.pointsEarned;
                if (round.countsAsPlayed) ++played;
                // Adds in double and rounds to float after each round, as the traced sums are
                // compared exactly; rounding only once at the end could give another last digit.
                sum = static_cast<float>(static_cast<double>(sum) + round.added);
                EXPECT_EQ(round.sumAfter, sum);
                if (!round.opponentCounted) {
                    EXPECT_EQ(round.added, 0.0);
                }
            }
            EXPECT_EQ(terms.points, points);
            EXPECT_EQ(terms.played, played);
            EXPECT_EQ(terms.sum, sum);
            // Adding 0.5 before the floor rounds halves up: 12.5 becomes 13.0 and gives 13, while
            // 12.25 becomes 12.75 and gives 12.
            EXPECT_EQ(terms.value, terms.uplifted + 0.5);
            EXPECT_EQ(terms.resistance, static_cast<int>(std::floor(terms.value)));
            for (int rank = 1; rank <= plain.size(); ++rank) {
                if (plain.at(rank).playerNumber != p) continue;
                EXPECT_EQ(plain.at(rank).points, terms.points);
                EXPECT_EQ(plain.at(rank).resistance, terms.resistance);
            }
        }
    }
}

// With 4 records, the numbers 0, 5 and -1 lie just outside on both sides. The table must still be
// complete, and the terms stay empty with player 0.
TEST(StandingsTrace, PlayersOutsideTheRecordsAreNotTraced) {
    Tournament t = test::makeTournament(4, 8);
    test::playHistory(t, {{1, 1, 2, 3, 0}, {1, 3, 4, 1, 1}}, 1);
    for (int player : {0, 5, -1}) {
        StandingsTrace trace;
        trace.player = player;
        const StandingsTable table = computeStandingsTable(t, &trace);
        EXPECT_EQ(table.size(), 4);
        EXPECT_TRUE(trace.terms.rounds.empty());
        EXPECT_EQ(trace.terms.player, 0);
    }
}

}  // namespace
}  // namespace quorvane
