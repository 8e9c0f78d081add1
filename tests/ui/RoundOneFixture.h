#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pairing/Standings.h"
#include "platform/Services.h"
#include "results/ResultFixtures.h"
#include "store/TournamentStore.h"

namespace quorvane::test {

// Ten players and three rounds, round 1 drawn (player 2t - 1 against 2t at table t) and saved
// through services, no result yet; named `name` when one is given.
inline Tournament firstRoundDrawnAndSaved(Services& services, const std::string& name = "") {
    Tournament t = makeTournament(10);
    t.setup.rounds = 3;
    if (!name.empty()) t.setup.name = name;
    BuildFileNames(t);
    ComputeStandings(t);
    drawRound(t);
    EXPECT_TRUE(SaveFiles(t, services, {TournamentFile::Setup, TournamentFile::Players}));
    EXPECT_TRUE(RecountAndSave(t, services));
    return t;
}

}  // namespace quorvane::test
