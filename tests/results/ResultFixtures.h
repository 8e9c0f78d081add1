#pragma once

#include <string>

#include "model/Tournament.h"

namespace quorvane::test {

enum class Scoring { ThreeOneZero, Conversion, Free };

// An open tournament of the given number of players ("Player 1", ...), with the arrays sized
// for an open player list and no round drawn yet.
inline Tournament makeTournament(int players, Scoring scoring = Scoring::ThreeOneZero,
                                 const std::string& code = "Y143") {
    Tournament t;
    t.code = code;
    t.roundState.partnerCode = code;
    t.setup.name = "Spring Open";
    t.setup.maxRounds = 8;
    t.setup.rounds = 8;
    if (scoring == Scoring::Conversion) {
        t.setup.pointsConversion = 1;
        t.setup.pointsDraw = 5;
    } else if (scoring == Scoring::Free) {
        t.setup.pointsWonDuel = 2;
    }
    t.session.validateResults = scoring == Scoring::ThreeOneZero;
    t.session.tournamentLoaded = true;
    for (int p = 1; p <= players; ++p) {
        PlayerRecord record;
        record.number = p;
        record.name = "Player " + std::to_string(p);
        t.players.push_back(record);
    }
    t.sizeArrays();
    return t;
}

// Draws the next round: table t seats players 2t - 1 and 2t (in even rounds the other way
// round), the last player of an odd count gets the bye. Only the first `tables` tables are
// drawn when it is given.
inline void drawRound(Tournament& t, int tables = -1) {
    const int round = ++t.roundState.currentRound;
    const int n = t.playerRecordCount();
    if (tables < 0) tables = n / 2;
    for (int table = 1; table <= tables; ++table) {
        const bool swap = round % 2 == 0;
        t.matchTable.set(round, TableNumber, table, table);
        t.matchTable.set(round, PlayerA, table, swap ? 2 * table : 2 * table - 1);
        t.matchTable.set(round, PlayerB, table, swap ? 2 * table - 1 : 2 * table);
    }
    if (n % 2 == 1) {
        t.scoreSheet.set(round, Opponent, n, ByeMarker);
        t.scoreSheet.set(round, Points, n, t.setup.pointsBye);
    }
}

}  // namespace quorvane::test
