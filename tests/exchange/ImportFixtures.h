#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "model/Tournament.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "store/TournamentStore.h"

// The tournaments the files of the exchange drive are read into.
namespace quorvane::test {

using Lines = std::vector<std::string>;

// An open tournament A123 with two players enrolled by keyboard, no round drawn.
inline Tournament openTournament() {
    Tournament t;
    t.code = "A123";
    t.roundState.partnerCode = "A123";
    t.session.tournamentLoaded = true;
    t.setup.name = "Spring Open";
    BuildFileNames(t);
    t.players.push_back({1, "Old One", 0, 0, 0, ""});
    t.players.push_back({2, "Old Two", 0, 99, 0, ""});
    t.sizeArrays();
    return t;
}

// A player import file of tests/data/extras.
inline std::string fixture(const std::string& name) { return testData("extras/" + name); }

inline Lines names(const Tournament& t) {
    Lines out;
    for (const PlayerRecord& p : t.players) out.push_back(p.name);
    return out;
}

// 20 players, rounds 1 and 2 completed, round 3 drawn at tables 1..10.
inline Tournament roundThree(Scoring scoring = Scoring::ThreeOneZero) {
    Tournament t = makeTournament(20, scoring);
    for (int round = 1; round <= 2; ++round) {
        drawRound(t);
        for (int table = 1; table <= 10; ++table) RecordResult(t, round, table, 1, 1);
    }
    t.roundState.roundsCompleted = 2;
    drawRound(t);
    return t;
}

struct Result {
    int a, b;
    bool operator==(const Result&) const = default;
};

inline Result resultAt(const Tournament& t, int round, int table) {
    return {t.matchTable.get(round, ResultA, table), t.matchTable.get(round, ResultB, table)};
}

}  // namespace quorvane::test
