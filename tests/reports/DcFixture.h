#pragma once

#include "ReportFixtures.h"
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
    setTable(t, 1, 1, 1, 2, 3, 0);
    setTable(t, 1, 2, 3, 5, 1, 1);
    setTable(t, 1, 3, 6, 7, 0, 3);
    setTable(t, 2, 1, 1, 6, 9, 9);
    setTable(t, 2, 2, 7, 3, 0, 0);
    t.roundState.currentRound = 2;
    t.roundState.roundsCompleted = 1;
    return t;
}

}  // namespace quorvane::test
