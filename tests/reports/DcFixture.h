#pragma once

#include "model/Tournament.h"

namespace quorvane::test {

// A sanctioned tournament of 7 player records: made-up member numbers, a player deleted before
// the start and one dropped out from round 2. Round 1 is completed (a win of the first player, a
// draw and a win of the second player); round 2 is in progress with an entered 0-0 at table 1,
// no result at table 2 and a bye.
inline Tournament sanctionedTournament() {
    Tournament t;
    t.code = "A123";
    t.roundState.partnerCode = "A123";
    t.session.tournamentLoaded = true;
    t.session.pageHeading = "QRV 2.1  Spring Open 20-12-2026 at 10:00 Page";
    t.setup.name = "Spring Open";
    t.setup.sanctioned = 1;
    t.setup.eventNumber = "EV123";
    t.setup.numberSystemName = "DC-Number";
    t.setup.rounds = 3;
    const struct {
        const char* name;
        const char* member;
        int dropOut;
    } players[] = {{"Anna Berg", "12345", 0},  {"Bo Carlsen", "JOE001", 0},
                   {"Carl Dahl", "TEMP01", 0}, {"Dora Eng", "23456", 99},
                   {"Erik Friis", "34567", 2}, {"Frida Gram", "45678", 0},
                   {"Gustav Holm", "56789", 0}};
    for (const auto& p : players) {
        t.players.push_back({t.playerRecordCount() + 1, p.name, 0, p.dropOut, 0, p.member});
    }
    t.sizeArrays();
    auto table = [&](int round, int number, int a, int b, int resultA, int resultB) {
        t.matchTable.set(round, TableNumber, number, number);
        t.matchTable.set(round, PlayerA, number, a);
        t.matchTable.set(round, PlayerB, number, b);
        t.matchTable.set(round, ResultA, number, resultA);
        t.matchTable.set(round, ResultB, number, resultB);
        // A table with a result has it in the score sheet too, as RecordResult leaves it.
        if (resultA != 0 || resultB != 0) {
            const bool nil = resultA == 9 && resultB == 9;
            t.scoreSheet.set(round, Opponent, a, b);
            t.scoreSheet.set(round, Opponent, b, a);
            t.scoreSheet.set(round, Points, a, nil ? 0 : resultA);
            t.scoreSheet.set(round, Points, b, nil ? 0 : resultB);
        }
    };
    table(1, 1, 1, 2, 3, 0);
    table(1, 2, 3, 5, 1, 1);
    table(1, 3, 6, 7, 0, 3);
    table(2, 1, 1, 6, 9, 9);
    table(2, 2, 7, 3, 0, 0);
    t.roundState.currentRound = 2;
    t.roundState.roundsCompleted = 1;
    return t;
}

}  // namespace quorvane::test
