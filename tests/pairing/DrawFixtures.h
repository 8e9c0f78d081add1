#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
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

// True when the two players met in one of the completed rounds.
inline bool haveMet(const Tournament& t, int a, int b) {
    for (int r = 1; r <= t.roundState.roundsCompleted; ++r) {
        if (t.scoreSheet.get(r, Opponent, a) == b || t.scoreSheet.get(r, Opponent, b) == a)
            return true;
    }
    return false;
}

}  // namespace quorvane::test
