/*
 * Enters duel results into small drawn tournaments and checks which pairs are taken and what is
 * stored for them. The usual path is makeTournament, drawRound, RecordResult, and then a read back
 * through storedAt, hasResult or the score sheet. The draw has to come first, because RecordResult
 * refuses a round or table that is not drawn. The match table holds the result by table and the
 * score sheet holds points and opponents by player number, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "results/ResultFixtures.h"
#include "results/Results.h"

namespace quorvane {
namespace {

using test::drawRound;
using test::makeTournament;
using test::Scoring;

using Pairs = std::set<std::pair<int, int>>;

// The accepted pairs, written out as the scoring rules list them.
Pairs threeOneZeroPairs() {
    // The pairs are sums of 3, 1 and 0 over at most three duels. A win and two draws give 3+1+1 =
    // 5 against 0+1+1 = 2, so 5-2 is listed; 2-1 cannot be reached and is absent.
    return {{0, 0}, {0, 3}, {0, 6}, {0, 9}, {1, 1}, {1, 4}, {1, 7}, {2, 2}, {2, 5}, {3, 0},
            {3, 3}, {3, 6}, {4, 1}, {4, 4}, {5, 2}, {6, 0}, {6, 3}, {7, 1}, {9, 0}};
}

Pairs bestOfThreePairs() {
    // The digits are duels won. There is no 2-2, since a best of three ends with the second win.
    return {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}};
}

TEST(IsValidResult, AcceptsExactlyTheListedPairsOfEachScoring) {
    struct Case {
        const char* name;
        Scoring scoring;
        Pairs accepted;
        // Set for free scoring, where the accepted list stays empty and all 100 digit pairs are
        // expected to pass.
        bool everyPair;
    } cases[] = {
        {"3-1-0", Scoring::ThreeOneZero, threeOneZeroPairs(), false},
        {"conversion", Scoring::Conversion, bestOfThreePairs(), false},
        {"free", Scoring::Free, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t = makeTournament(4, c.scoring);
        // Running through all 100 pairs also tests the refusals: under 3-1-0, 19 pairs are listed
        // and the other 81 must fail.
        for (int first = 0; first <= 9; ++first) {
            for (int second = 0; second <= 9; ++second) {
                SCOPED_TRACE(std::to_string(first) + "-" + std::to_string(second));
                bool expected = c.everyPair || c.accepted.count({first, second}) == 1;
                EXPECT_EQ(IsValidResult(t, first, second), expected);
            }
        }
        // Numbers outside 0 to 9 are refused under free scoring too, so everyPair plays no part
        // here.
        for (auto [first, second] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {99999, 3}}) {
            EXPECT_FALSE(IsValidResult(t, first, second)) << first << "-" << second;
        }
    }
}

TEST(IsValidResult, ValidateResultsTakesPrecedenceOverConversion) {
    Tournament t = makeTournament(4, Scoring::Conversion);
    // pointsConversion is still 1 from the fixture, so both rules could apply. 6-3 is only in the
    // 3-1-0 list and 2-1 only in the conversion list, which shows which rule decided.
    t.session.validateResults = true;
    EXPECT_TRUE(IsValidResult(t, 6, 3));
    EXPECT_FALSE(IsValidResult(t, 2, 1));
}

// The field order matters: the tables of cases fill it by position as result A, result B, points
// A, points B.
struct Stored {
    int resultA, resultB, pointsA, pointsB;
};

// Goes from the table to its two players and then to their rows in the score sheet. Table 2 of
// round 1 seats players 3 and 4, so the points come from rows 3 and 4. The table must be drawn.
Stored storedAt(const Tournament& t, int round, int table) {
    int a = t.matchTable.get(round, PlayerA, table);
    int b = t.matchTable.get(round, PlayerB, table);
    return {t.matchTable.get(round, ResultA, table), t.matchTable.get(round, ResultB, table),
            t.scoreSheet.get(round, Points, a), t.scoreSheet.get(round, Points, b)};
}

// A 0-0 is expected back as 9-9 in the match table, while its points are 5-5 under conversion and
// 0-0 otherwise. hasResult must be true for it as for other results.
TEST(RecordResult, StoresResultsAndPointsUnderEachScoring) {
    struct Case {
        Scoring scoring;
        int first, second;
        Stored expected;
    } cases[] = {
        // Points conversion: setup defaults 10 / 8-2 / 7-3, draws 5.
        {Scoring::Conversion, 2, 0, {2, 0, 10, 0}},
        {Scoring::Conversion, 2, 1, {2, 1, 8, 2}},
        {Scoring::Conversion, 1, 0, {1, 0, 7, 3}},
        {Scoring::Conversion, 0, 2, {0, 2, 0, 10}},
        {Scoring::Conversion, 1, 2, {1, 2, 2, 8}},
        {Scoring::Conversion, 0, 1, {0, 1, 3, 7}},
        {Scoring::Conversion, 1, 1, {1, 1, 5, 5}},
        {Scoring::Conversion, 0, 0, {9, 9, 5, 5}},
        // Plain scoring: the digits are the points.
        {Scoring::ThreeOneZero, 6, 3, {6, 3, 6, 3}},
        {Scoring::ThreeOneZero, 9, 0, {9, 0, 9, 0}},
        {Scoring::ThreeOneZero, 0, 0, {9, 9, 0, 0}},
        {Scoring::Free, 7, 7, {7, 7, 7, 7}},
        {Scoring::Free, 0, 0, {9, 9, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.scoring)) + ": " + std::to_string(c.first) +
                     "-" + std::to_string(c.second));
        Tournament t = makeTournament(6, c.scoring);
        drawRound(t);
        ASSERT_TRUE(RecordResult(t, 1, 2, c.first, c.second));
        Stored s = storedAt(t, 1, 2);
        EXPECT_EQ(s.resultA, c.expected.resultA);
        EXPECT_EQ(s.resultB, c.expected.resultB);
        EXPECT_EQ(s.pointsA, c.expected.pointsA);
        EXPECT_EQ(s.pointsB, c.expected.pointsB);
        // drawRound writes an Opponent only for a bye, so these two entries come from
        // RecordResult.
        EXPECT_EQ(t.scoreSheet.get(1, Opponent, 3), 4);
        EXPECT_EQ(t.scoreSheet.get(1, Opponent, 4), 3);
        EXPECT_TRUE(hasResult(t, 1, 2));
        EXPECT_FALSE(hasResult(t, 1, 1));
    }
}

TEST(RecordResult, ConvertsWithTheTournamentsOwnPoints) {
    Tournament t = makeTournament(4, Scoring::Conversion);
    t.setup.pointsWin20 = 12;
    t.setup.pointsWin21 = 9;
    t.setup.pointsLoss12 = 3;
    drawRound(t);
    // A 1-2 pays player A pointsLoss12, here 3, and player B pointsWin21, here 9; with the
    // defaults it would be 2 and 8.
    ASSERT_TRUE(RecordResult(t, 1, 1, 1, 2));
    Stored s = storedAt(t, 1, 1);
    EXPECT_EQ(s.pointsA, 3);
    EXPECT_EQ(s.pointsB, 9);
    ASSERT_TRUE(RecordResult(t, 1, 2, 0, 2));
    EXPECT_EQ(storedAt(t, 1, 2).pointsB, 12);
}

TEST(RecordResult, ACorrectionReplacesBothPlayersPoints) {
    Tournament t = makeTournament(4, Scoring::Conversion);
    drawRound(t);
    ASSERT_TRUE(RecordResult(t, 1, 1, 2, 0));
    // The second entry must replace the first, not add to it: player A goes from 10 to 2 points,
    // not to 12.
    ASSERT_TRUE(RecordResult(t, 1, 1, 1, 2));
    Stored s = storedAt(t, 1, 1);
    EXPECT_EQ(s.resultA, 1);
    EXPECT_EQ(s.resultB, 2);
    EXPECT_EQ(s.pointsA, 2);
    EXPECT_EQ(s.pointsB, 8);
}

TEST(RecordResult, ACorrectionOfAnEarlierRoundLeavesTheCurrentRoundAlone) {
    Tournament t = makeTournament(4);
    drawRound(t);
    ASSERT_TRUE(RecordResult(t, 1, 1, 6, 0));
    drawRound(t);
    ASSERT_TRUE(RecordResult(t, 2, 1, 3, 3));
    // Round 2 is already current when round 1 is corrected. Seats are swapped in even rounds, so
    // player A of table 1 in round 2 is player 2, whose 3 points and opponent 1 must survive.
    ASSERT_TRUE(RecordResult(t, 1, 1, 0, 6));
    EXPECT_EQ(storedAt(t, 1, 1).pointsA, 0);
    EXPECT_EQ(storedAt(t, 1, 1).pointsB, 6);
    EXPECT_EQ(storedAt(t, 2, 1).pointsA, 3);
    EXPECT_EQ(t.scoreSheet.get(2, Opponent, 2), 1);
}

TEST(RecordResult, RefusesWithoutChangingAnything) {
    struct Case {
        const char* why;
        int round, table, first, second;
    } cases[] = {
        {"pair refused by 3-1-0", 1, 1, 2, 1},
        {"digit out of range", 1, 1, 10, 0},
        {"table not drawn", 1, 3, 3, 0},
        {"table beyond the array", 1, 5000, 3, 0},
        {"round not drawn", 2, 1, 3, 0},
        {"round beyond the array", 99, 1, 3, 0},
        {"round 0", 0, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Tournament t = makeTournament(7);
        // Only tables 1 and 2 of the possible three are drawn, which leaves players 5 and 6
        // without a seat; player 7 has the bye.
        drawRound(t, 2);
        // Copied after the draw, so the comparison below includes the opponent and points of the
        // bye.
        Tournament before = t;
        EXPECT_FALSE(RecordResult(t, c.round, c.table, c.first, c.second));
        for (int table = 1; table <= 3; ++table) {
            EXPECT_FALSE(hasResult(t, 1, table));
        }
        for (int p = 1; p <= 7; ++p) {
            EXPECT_EQ(t.scoreSheet.get(1, Opponent, p), before.scoreSheet.get(1, Opponent, p));
            EXPECT_EQ(t.scoreSheet.get(1, Points, p), before.scoreSheet.get(1, Points, p));
        }
    }
}

TEST(RecordResult, RefusesATableWhosePlayersAreNotRecords) {
    Tournament t = makeTournament(4);
    drawRound(t);
    // One bad seat is enough for a refusal: table 1 has no player B, and table 2 names player 4000
    // in a field of four.
    t.matchTable.set(1, PlayerB, 1, 0);
    t.matchTable.set(1, PlayerA, 2, 4000);
    EXPECT_FALSE(RecordResult(t, 1, 1, 3, 0));
    EXPECT_FALSE(RecordResult(t, 1, 2, 3, 0));
    EXPECT_FALSE(hasResult(t, 1, 1));
    EXPECT_FALSE(hasResult(t, 1, 2));
}

}  // namespace
}  // namespace quorvane
