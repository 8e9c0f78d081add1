#pragma once

#include <vector>

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "reports/Grid.h"
#include "reports/Printout.h"

namespace quorvane {

// One line of the standings report.
struct ListedStanding {
    int rank = 0;  // the running rank: 1, 2, 3, ... over the listed players
    int player = 0;
    int points = 0;
    int resistance = 0;
};

// The active players in the order of the standings table, ranked without gaps; ranks whose
// player is 0, unknown or dropped out are left out.
std::vector<ListedStanding> listedStandings(const Tournament& tournament);

// The grid of frmStilling: the standings after the completed rounds.
Grid StandingsGrid(const Tournament& tournament, const DateTime& now);

// The printed standings.
Printout StandingsPrintout(const Tournament& tournament);

}  // namespace quorvane
