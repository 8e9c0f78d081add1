/*
 * Shows which tables of the current round have no result yet, as a window grid and as printed
 * pages. outstandingTables filters the tables that the match program lists, and both outputs are
 * built from it, so table order and the stopping point are the same as in the match program. The
 * count line serves as the grid's caption and as the first line of the printout.
 */
#include "reports/Outstanding.h"

#include "model/TextFields.h"
#include "reports/MatchProgram.h"
#include "reports/ReportCommon.h"
#include "results/Results.h"

namespace quorvane {

std::vector<int> outstandingTables(const Tournament& tournament, int round) {
    std::vector<int> tables;
    for (int table : listedTables(tournament, round)) {
        // Starting from listedTables means that a table after the first incomplete pairing is not
        // reported as still playing, even if it has players.
        if (!hasResult(tournament, round, table)) tables.push_back(table);
    }
    return tables;
}

std::string outstandingCount(const Tournament& tournament) {
    const int round = tournament.roundState.currentRound;
    // Both numbers come from the same round and the same listing, so the first cannot exceed the
    // second: 8 listed tables with 5 results give "3 of 8 tables still playing".
    return std::to_string(outstandingTables(tournament, round).size()) + " of " +
           std::to_string(listedTables(tournament, round).size()) + " tables still playing";
}

Grid OutstandingGrid(const Tournament& tournament, const DateTime& now) {
    const MatchTable& m = tournament.matchTable;
    const int round = tournament.roundState.currentRound;
    const std::vector<int> tables = outstandingTables(tournament, round);
    Grid grid;
    // One row is added for the heading, so a round with all results in gives a grid with just that
    // row.
    grid.resize(static_cast<int>(tables.size()) + 1, 5);
    grid.caption = outstandingCount(tournament) + atTime(now);
    setColumn(grid, 0, 500, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 1, 500, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 2, 2100, CellAlign::Left, CellAlign::Left);
    setColumn(grid, 3, 500, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 4, 2100, CellAlign::Left, CellAlign::Left);
    const char* headings[] = {"Table", "No.", "Player", "No.", "Player"};
    for (int c = 0; c < 5; ++c) grid.cell(0, c) = headings[c];
    int row = 1;
    for (int t : tables) {
        const int a = m.get(round, PlayerA, t);
        const int b = m.get(round, PlayerB, t);
        grid.cell(row, 0) = std::to_string(t);
        grid.cell(row, 1) = std::to_string(a);
        grid.cell(row, 2) = playerName(tournament, a);
        grid.cell(row, 3) = std::to_string(b);
        grid.cell(row, 4) = playerName(tournament, b);
        ++row;
    }
    return grid;
}

Printout OutstandingPrintout(const Tournament& tournament) {
    const MatchTable& m = tournament.matchTable;
    const int round = tournament.roundState.currentRound;
    // The count and the empty line are part of the body, so they are printed once at the start and
    // not repeated by the page top.
    std::vector<std::string> body{outstandingCount(tournament), ""};
    for (int t : outstandingTables(tournament, round)) {
        const int a = m.get(round, PlayerA, t);
        const int b = m.get(round, PlayerB, t);
        // The four blanks take the place of the points in the by-table match program, so its
        // column heading without points fits these lines as well.
        body.push_back(padLeft(std::to_string(t), 3) + padLeft(std::to_string(a), 5) + " " +
                       formatField(NamePattern, playerName(tournament, a)) + "    " +
                       padLeft(std::to_string(b), 5) + " " + playerName(tournament, b));
    }
    PageTop top{"               Tables still playing in round" + bareNumber(round),
                "Table No Player                        No Player"};
    return paginate(tournament, top, body);
}

}  // namespace quorvane
