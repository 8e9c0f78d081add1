/*
 * Turns the tournament's standings table into a grid and a printout. Both go through
 * listedStandings, which drops unusable and inactive entries and numbers the rest, so the two
 * forms agree on rank and order. Nothing is sorted here: the order is the one the standings table
 * already has.
 */
#include "reports/StandingsReport.h"

#include <algorithm>

#include "model/TextFields.h"
#include "reports/ReportCommon.h"

namespace quorvane {

std::vector<ListedStanding> listedStandings(const Tournament& tournament) {
    std::vector<ListedStanding> listed;
    // The smaller count is the limit, so at(rank) stays inside the standings table when there are
    // more player records than entries.
    const int n = std::min(tournament.playerRecordCount(), tournament.standings.size());
    for (int rank = 1; rank <= n; ++rank) {
        const Standing& entry = tournament.standings.at(rank);
        // The number is checked before player() is called with it, since an entry may hold 0 or an
        // unknown number.
        if (!tournament.isPlayer(entry.playerNumber)) continue;
        if (!tournament.player(entry.playerNumber).active()) continue;
        // The rank counts listed lines, not table positions: with a dropped-out player at position
        // 2, position 3 is listed as rank 2.
        listed.push_back({static_cast<int>(listed.size()) + 1, entry.playerNumber, entry.points,
                          entry.resistance});
    }
    return listed;
}

Grid StandingsGrid(const Tournament& tournament, const DateTime& now) {
    std::vector<ListedStanding> listed = listedStandings(tournament);
    Grid grid;
    // Row 0 is for the headings. The larger count gives each line.rank a row of its own, and
    // active players missing from the standings leave unfilled rows at the bottom.
    const int rows = std::max(tournament.activePlayerCount(), static_cast<int>(listed.size()));
    grid.resize(rows + 1, 5);
    grid.caption = "Standings after round " +
                   std::to_string(tournament.roundState.roundsCompleted) + atTime(now);
    setColumn(grid, 0, 500, CellAlign::Center, CellAlign::Left);
    setColumn(grid, 1, 500, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 2, 2100, CellAlign::Left, CellAlign::Left);
    setColumn(grid, 3, 700, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 4, 700, CellAlign::Center, CellAlign::Center);
    const char* headings[] = {"Rank", "No.", "Name", "Points", "Resist"};
    for (int c = 0; c < 5; ++c) grid.cell(0, c) = headings[c];
    for (const ListedStanding& line : listed) {
        grid.cell(line.rank, 0) = std::to_string(line.rank);
        grid.cell(line.rank, 1) = std::to_string(line.player);
        grid.cell(line.rank, 2) = playerName(tournament, line.player);
        grid.cell(line.rank, 3) = std::to_string(line.points);
        grid.cell(line.rank, 4) = std::to_string(line.resistance);
    }
    return grid;
}

Printout StandingsPrintout(const Tournament& tournament) {
    std::vector<std::string> body;
    for (const ListedStanding& line : listedStandings(tournament)) {
        body.push_back("     " + padLeft(std::to_string(line.rank), 3) +
                       padLeft(std::to_string(line.player), 6) + "  " +
                       formatField(NamePattern, playerName(tournament, line.player)) +
                       padLeft(std::to_string(line.points), 5) +
                       padLeft(std::to_string(line.resistance), 9));
    }
    PageTop top{std::string(20, ' ') + "Standings after round" +
                    bareNumber(tournament.roundState.roundsCompleted),
                "     Rank   No  Name                    Points Resistance"};
    return paginate(tournament, top, body);
}

}  // namespace quorvane
