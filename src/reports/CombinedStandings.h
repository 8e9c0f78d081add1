#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/DcReports.h"
#include "reports/Grid.h"

namespace quorvane {

// One player's combined result of the two tournaments of a double tournament.
struct CombinedEntry {
    int player = 0;
    int points1 = 0;
    int resistance1 = 0;
    int points2 = 0;
    int resistance2 = 0;
    int totalPoints = 0;
    int totalResistance = 0;
};

struct CombinedResult {
    bool ok = false;
    // When not ok: the message naming the tournament whose final totals could not be read.
    std::string failure;
    std::string code1;  // tournament 1 (the partner)
    std::string code2;  // tournament 2 (the open one)
    // Combined rank k is entries[k - 1]: descending total points, total resistance, number.
    std::vector<CombinedEntry> entries;
};

// Reads the final totals files of both tournaments (tournament 1's first) and ranks the players
// who have match points in both. Totals are compared as numbers, whatever their size.
CombinedResult CombinedStandings(const Tournament& tournament2, Services& services);

// The combined standings window's grid.
Grid combinedStandingsGrid(const Tournament& tournament2, const CombinedResult& result,
                           const DateTime& now);

// The printed combined standings (73-character body lines).
Printout printCombinedStandings(const Tournament& tournament2, const CombinedResult& result);

}  // namespace quorvane
