#pragma once

// The tournament the benchmarks start from: records players named "Player N", nothing drawn.

#include <string>

#include "model/Tournament.h"

namespace quorvane::bench {

inline Tournament benchTournament(const std::string& code, int records, int rounds,
                                  int maxRounds = 20) {
    Tournament t;
    t.code = code;
    t.roundState.partnerCode = t.code;
    t.session.tournamentLoaded = true;
    t.setup.rounds = rounds;
    t.setup.maxRounds = maxRounds;
    for (int p = 1; p <= records; ++p) {
        PlayerRecord record;
        record.number = p;
        record.name = "Player " + std::to_string(p);
        t.players.push_back(record);
    }
    t.sizeArrays();
    return t;
}

}  // namespace quorvane::bench
