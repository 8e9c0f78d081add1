#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Clock.h"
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

// Ranks the players who have match points in both tournaments, from the bytes of the final
// totals files of tournament 1 and of tournament 2 (nullopt: the file could not be read).
// Totals are compared as numbers, whatever their size.
CombinedResult combineFinalTotals(const Tournament& tournament2,
                                  const std::optional<std::string>& firstTotals,
                                  const std::optional<std::string>& secondTotals);

// The combined standings window's grid.
Grid combinedStandingsGrid(const Tournament& tournament2, const CombinedResult& result,
                           const DateTime& now);

// The printed combined standings (73-character body lines).
Printout printCombinedStandings(const Tournament& tournament2, const CombinedResult& result);

}  // namespace quorvane
