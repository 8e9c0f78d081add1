#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/Tournament.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"

namespace quorvane::test {

// One game of a completed round as the score sheet holds it.
struct Game {
    int round;
    int a;
    int b;
    int pointsA;
    int pointsB;
};

// A tournament of the given player records (ratings 0 unless given), arrays sized for the
// open player list, standings computed.
inline Tournament makeTournament(int records, int rounds, std::vector<int> ratings = {}) {
    Tournament t;
    t.code = "T100";
    t.roundState.partnerCode = t.code;
    t.session.tournamentLoaded = true;
    t.setup.name = "Test cup";
    t.setup.rounds = rounds;
    t.setup.maxRounds = 20;
    t.setup.rated = ratings.empty() ? 0 : 1;
    for (int p = 1; p <= records; ++p) {
        PlayerRecord record;
        record.number = p;
        record.name = "Player " + std::to_string(p);
        record.rating = ratings.empty() ? 0 : ratings[p - 1];
        t.players.push_back(record);
    }
    t.sizeArrays();
    ComputeStandings(t);
    return t;
}

// Writes completed rounds into the score sheet (a bye is a game against 999), closes the
// player list and recomputes the standings.
inline void playHistory(Tournament& t, const std::vector<Game>& games, int completed) {
    for (const Game& g : games) {
        t.scoreSheet.set(g.round, Opponent, g.a, g.b);
        t.scoreSheet.set(g.round, Points, g.a, g.pointsA);
        if (g.b != ByeMarker) {
            t.scoreSheet.set(g.round, Opponent, g.b, g.a);
            t.scoreSheet.set(g.round, Points, g.b, g.pointsB);
        }
    }
    t.roundState.currentRound = completed;
    t.roundState.roundsCompleted = completed;
    if (completed > 0) t.closePlayerList();
    ComputeStandings(t);
}

// Writes the games (byes left out) into the match table, numbered in the given order per
// round, with their points as the results, as result entry leaves a completed round.
inline void writeMatchTables(Tournament& t, const std::vector<Game>& games) {
    std::vector<int> tables(t.matchTable.rounds() + 1, 0);
    for (const Game& g : games) {
        if (g.b == ByeMarker) continue;
        const int table = ++tables[g.round];
        t.matchTable.set(g.round, TableNumber, table, table);
        t.matchTable.set(g.round, PlayerA, table, g.a);
        t.matchTable.set(g.round, PlayerB, table, g.b);
        t.matchTable.set(g.round, ResultA, table, g.pointsA);
        t.matchTable.set(g.round, ResultB, table, g.pointsB);
    }
}

// Five rounds of a twelve-player event for six rounds.
inline std::vector<Game> twelvePlayersAfterFiveRounds() {
    return {
        {1, 7, 11, 1, 1}, {1, 8, 6, 1, 1},  {1, 5, 12, 0, 3}, {1, 10, 2, 0, 3},  {1, 4, 1, 1, 1},
        {1, 3, 9, 3, 0},  {2, 7, 4, 3, 0},  {2, 3, 10, 3, 0}, {2, 9, 5, 1, 1},   {2, 1, 8, 0, 3},
        {2, 2, 11, 0, 3}, {2, 12, 6, 3, 0}, {3, 7, 6, 0, 3},  {3, 11, 12, 3, 0}, {3, 8, 2, 1, 1},
        {3, 5, 1, 1, 1},  {3, 10, 9, 1, 1}, {3, 4, 3, 3, 0},  {4, 7, 3, 3, 0},   {4, 9, 4, 0, 3},
        {4, 1, 10, 0, 3}, {4, 2, 5, 0, 3},  {4, 12, 8, 0, 3}, {4, 6, 11, 1, 1},  {5, 7, 2, 3, 0},
        {5, 12, 1, 3, 0}, {5, 6, 9, 1, 1},  {5, 11, 3, 0, 3}, {5, 8, 4, 1, 1},   {5, 5, 10, 0, 3},
    };
}

// True when the two players met in one of the completed rounds.
inline bool haveMet(const Tournament& t, int a, int b) {
    for (int r = 1; r <= t.roundState.roundsCompleted; ++r) {
        if (t.scoreSheet.get(r, Opponent, a) == b || t.scoreSheet.get(r, Opponent, b) == a)
            return true;
    }
    return false;
}

// Checks one successful draw of round r.
inline void checkDraw(const Tournament& t, int r, const DrawResult& result) {
    const int c = r - 1;
    std::set<int> expected;
    for (const PlayerRecord& p : t.players) {
        if (p.active()) expected.insert(p.number);
    }
    const int a = static_cast<int>(expected.size());
    // The bye: only for an odd field, to an active player without a bye in a completed round.
    std::vector<int> byes;
    for (int p = 1; p <= t.playerRecordCount(); ++p) {
        if (t.scoreSheet.get(r, Opponent, p) == ByeMarker) byes.push_back(p);
    }
    if (a % 2 == 1) {
        ASSERT_EQ(byes.size(), 1u);
        EXPECT_EQ(byes[0], result.byePlayer);
        EXPECT_TRUE(expected.count(byes[0]));
        for (int round = 1; round <= c; ++round) {
            EXPECT_NE(t.scoreSheet.get(round, Opponent, byes[0]), ByeMarker) << "second bye";
        }
        expected.erase(byes[0]);
    } else {
        EXPECT_TRUE(byes.empty());
    }
    // Every active non-bye player at exactly one table, no pair met before.
    std::multiset<int> seated;
    for (int table = 1; table <= a / 2; ++table) {
        ASSERT_EQ(t.matchTable.get(r, TableNumber, table), table);
        int pa = t.matchTable.get(r, PlayerA, table);
        int pb = t.matchTable.get(r, PlayerB, table);
        seated.insert(pa);
        seated.insert(pb);
        EXPECT_FALSE(haveMet(t, pa, pb)) << pa << " and " << pb << " meet again";
    }
    EXPECT_EQ(seated, std::multiset<int>(expected.begin(), expected.end()));
    for (int table = a / 2 + 1; table <= t.tableCount(); ++table) {
        EXPECT_EQ(t.matchTable.get(r, TableNumber, table), 0);
    }
}

// True when the active players can all be seated, the bye (for an odd field) going to a player
// without a bye in a completed round, with no pair that met before. Tries the pairings one by
// one, remembering the sets of players that cannot be seated; for fields of up to 64.
inline bool pairingWithoutRepeatExists(const Tournament& t) {
    std::vector<int> field;
    for (const PlayerRecord& p : t.players) {
        if (p.active()) field.push_back(p.number);
    }
    const int n = static_cast<int>(field.size());
    if (n > 64) return false;
    std::unordered_set<std::uint64_t> stuck;
    std::function<bool(std::uint64_t)> seat = [&](std::uint64_t left) {
        if (left == 0) return true;
        if (stuck.count(left)) return false;
        int first = 0;
        while (!((left >> first) & 1)) ++first;
        for (int other = first + 1; other < n; ++other) {
            if (((left >> other) & 1) && !haveMet(t, field[first], field[other]) &&
                seat(left & ~(std::uint64_t{1} << first) & ~(std::uint64_t{1} << other))) {
                return true;
            }
        }
        stuck.insert(left);
        return false;
    };
    const std::uint64_t everyone = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    if (n % 2 == 0) return seat(everyone);
    for (int bye = 0; bye < n; ++bye) {
        bool hadBye = false;
        for (int r = 1; r <= t.roundState.roundsCompleted; ++r) {
            hadBye = hadBye || t.scoreSheet.get(r, Opponent, field[bye]) == ByeMarker;
        }
        if (!hadBye && seat(everyone & ~(std::uint64_t{1} << bye))) return true;
    }
    return false;
}

// Enters a result drawn from `outcomes` (the two players' points) at every table of the round as
// result entry does: both players' opponents and points into the score sheet, the results into
// the match table (0-0 as 9 and 9), then counts the round completed.
template <std::size_t N>
void playResults(Tournament& t, int round, Random& random, const int (&outcomes)[N][2]) {
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (t.matchTable.get(round, TableNumber, table) == 0) break;
        int a = t.matchTable.get(round, PlayerA, table);
        int b = t.matchTable.get(round, PlayerB, table);
        const int* points = outcomes[random.below(static_cast<int>(N))];
        t.matchTable.set(round, ResultA, table, points[0] == 0 && points[1] == 0 ? 9 : points[0]);
        t.matchTable.set(round, ResultB, table, points[0] == 0 && points[1] == 0 ? 9 : points[1]);
        t.scoreSheet.set(round, Opponent, a, b);
        t.scoreSheet.set(round, Points, a, points[0]);
        t.scoreSheet.set(round, Opponent, b, a);
        t.scoreSheet.set(round, Points, b, points[1]);
    }
    t.roundState.roundsCompleted = round;
    if (round == 1) t.closePlayerList();
    ComputeStandings(t);
}

}  // namespace quorvane::test
