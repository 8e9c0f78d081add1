/*
 * Lists the pairings of one round by table or by player, each as a window grid and as printed
 * pages. The by-table outputs take their tables from listedTables and read the players from the
 * match table. The by-player outputs go through matchProgramPlayerKeys, which packs each player's
 * pairing into a fixed-width text key, sorts the keys, and lets the renderers cut the fields out
 * again by position. A bye is not a table, so it is looked up in the score sheet and added
 * separately.
 */
#include "reports/MatchProgram.h"

#include <algorithm>

#include "model/TextFields.h"
#include "reports/ReportCommon.h"
#include "results/Results.h"

namespace quorvane {

namespace {

// This is compared with the text at key positions 30 to 32, so it has to stay exactly three
// characters long.
constexpr const char* ByeKeyMarker = "999";

// The match points of player p in the standings, 0 when he has no rank.
int standingsPoints(const Tournament& tournament, int p) {
    // The standings are ordered by rank, not by player number, so finding a player means searching
    // through the ranks.
    for (int rank = 1; rank <= tournament.standings.size(); ++rank) {
        if (tournament.standings.at(rank).playerNumber == p) {
            return tournament.standings.at(rank).points;
        }
    }
    return 0;
}

std::string number3(int value) { return padLeft(std::to_string(value), 3); }

}  // namespace

std::vector<int> listedTables(const Tournament& tournament, int round) {
    const MatchTable& m = tournament.matchTable;
    std::vector<int> tables;
    int table = 1;
    // The table number advances just when a table is accepted, so at the first incomplete table
    // the remaining steps test that same table again and add nothing. With tables 1, 2 and 4 set
    // and 3 incomplete, the result is 1 and 2.
    for (int step = 0; step < tournament.tableCount(); ++step) {
        if (m.get(round, TableNumber, table) > 0 && m.get(round, PlayerA, table) > 0 &&
            m.get(round, PlayerB, table) > 0) {
            tables.push_back(table);
            ++table;
        }
    }
    return tables;
}

int byePlayer(const Tournament& tournament, int round) {
    for (int p = 1; p <= tournament.playerRecordCount(); ++p) {
        // The first match wins, so at most one bye is reported for a round. Player numbers start
        // at 1, which lets callers use the returned 0 as false.
        if (tournament.scoreSheet.get(round, Opponent, p) == ByeMarker) return p;
    }
    return 0;
}

std::string resultText(int resultA, int resultB) {
    if (resultA == 9 && resultB == 9) return "0-0";
    // The 9/9 case has to be handled before this point, because 0/0 means no result yet. A result
    // of 0 and 2 passes this test and is shown as "0-2".
    if (resultA < 1 && resultB <= 0) return "   ";
    return std::to_string(resultA) + "-" + std::to_string(resultB);
}

std::string tableResultText(const Tournament& tournament, int round, int table) {
    const MatchTable& m = tournament.matchTable;
    const int resultA = m.get(round, ResultA, table);
    const int resultB = m.get(round, ResultB, table);
    if (resultA == 9 && resultB == 9 && !isNilResult(tournament, round, table)) return "9-9";
    return resultText(resultA, resultB);
}

bool showsPointsColumns(const Tournament& tournament, int round) {
    const RoundState& state = tournament.roundState;
    // standingsPoints takes no round, so the points it gives belong to the standings as they are
    // now; the columns are therefore limited to the current round.
    return round == state.currentRound && state.currentRound > 1 &&
           state.roundsCompleted != tournament.setup.rounds;
}

PrintKeys matchProgramPlayerKeys(const Tournament& tournament, int round) {
    const MatchTable& m = tournament.matchTable;
    PrintKeys keys;
    // The loop stops at the first table without a player A. This is a looser test than the one in
    // listedTables, which also wants the table number and player B to be set.
    for (int t = 1; t <= m.count() && m.get(round, PlayerA, t) != 0; ++t) {
        int a = m.get(round, PlayerA, t);
        int b = m.get(round, PlayerB, t);
        // Each table gives two keys, one from each player's side. For table 4 with players 12 and
        // 7 the name is followed by "  4 12  7" in one key and by "  4  7 12" in the other.
        keys.add(nameField(playerName(tournament, a)) + number3(t) + number3(a) + number3(b));
        keys.add(nameField(playerName(tournament, b)) + number3(t) + number3(b) + number3(a));
    }
    if (int bye = byePlayer(tournament, round)) {
        // Three blanks stand in for the table so that the player's number still begins at position
        // 27.
        keys.add(nameField(playerName(tournament, bye)) + "   " + number3(bye) + ByeKeyMarker);
    }
    // The name comes first in the key, so sorting the whole text orders the list by name, and
    // equal names by table.
    SortPrintKeys(keys);
    return keys;
}

Grid MatchProgramByTableGrid(const Tournament& tournament, int round, const DateTime& now) {
    const MatchTable& m = tournament.matchTable;
    Grid grid;
    // The two extra rows are for the heading and a possible bye. Rows that are not needed, such as
    // the bye row in a round without one, stay empty at the bottom.
    grid.resize(tournament.tableCount() + 2, 6);
    grid.caption = "Match Program by table for round " + std::to_string(round) + atTime(now);
    const int widths[] = {500, 500, 2100, 500, 2100, 500};
    for (int c = 0; c < 6; ++c) {
        bool centred = c == 0 || c % 2 == 1;
        CellAlign align = centred ? CellAlign::Center : CellAlign::Left;
        setColumn(grid, c, widths[c], align, c == 0 ? CellAlign::Left : align);
    }
    const char* headings[] = {"Table", "No.", "Player", "Result", "Player", "No."};
    for (int c = 0; c < 6; ++c) grid.cell(0, c) = headings[c];
    int row = 1;
    if (int bye = byePlayer(tournament, round)) {
        grid.cell(1, 1) = std::to_string(bye);
        grid.cell(1, 2) = playerName(tournament, bye);
        grid.cell(1, 4) = "*** BYE ***";
        // With a bye in row 1 the tables begin one row lower.
        row = 2;
    }
    for (int t : listedTables(tournament, round)) {
        int a = m.get(round, PlayerA, t);
        int b = m.get(round, PlayerB, t);
        grid.cell(row, 0) = std::to_string(t);
        grid.cell(row, 1) = std::to_string(a);
        grid.cell(row, 2) = playerName(tournament, a);
        grid.cell(row, 3) = tableResultText(tournament, round, t);
        grid.cell(row, 4) = playerName(tournament, b);
        grid.cell(row, 5) = std::to_string(b);
        ++row;
    }
    return grid;
}

Grid MatchProgramByPlayerGrid(const Tournament& tournament, int round, const DateTime& now) {
    PrintKeys keys = matchProgramPlayerKeys(tournament, round);
    Grid grid;
    // There can be fewer keys than player records, for example when players are not paired. Taking
    // the larger of the two counts gives each key a row, and the surplus rows stay blank.
    grid.resize(std::max(tournament.playerRecordCount(), keys.count()) + 1, 5);
    grid.fixedColumn = false;
    grid.caption = "Match Program by player for round " + std::to_string(round) + atTime(now);
    setColumn(grid, 0, 500, CellAlign::Center, CellAlign::Left);
    setColumn(grid, 1, 2100, CellAlign::Left, CellAlign::Left);
    setColumn(grid, 2, 700, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 3, 2100, CellAlign::Left, CellAlign::Left);
    setColumn(grid, 4, 500, CellAlign::Center, CellAlign::Center);
    const char* headings[] = {"No.", "Player", "Table", "Opponent", "No."};
    for (int c = 0; c < 5; ++c) grid.cell(0, c) = headings[c];
    for (int i = 1; i <= keys.count(); ++i) {
        const std::string& key = keys.key(i);
        grid.cell(i, 0) = keySlice(key, 27, 29);
        // keySlice positions count from 1 and include both ends: name 1 to 23, table 24 to 26, own
        // number 27 to 29, opponent 30 to 32. They must match the order in which
        // matchProgramPlayerKeys joins the fields.
        grid.cell(i, 1) = keySlice(key, 1, 23);
        grid.cell(i, 2) = keySlice(key, 24, 26);
        if (keySlice(key, 30, 32) == ByeKeyMarker) {
            // The number column stays empty for a bye, so the marker never appears as an
            // opponent's number.
            grid.cell(i, 3) = "  ***  BYE  ***";
        } else {
            grid.cell(i, 3) = playerName(tournament, keyValue(key, 30, 32));
            grid.cell(i, 4) = keySlice(key, 30, 32);
        }
    }
    return grid;
}

Printout MatchProgramByTablePrintout(const Tournament& tournament, int round) {
    const MatchTable& m = tournament.matchTable;
    // Decided once for the page, so that the column heading and the lines agree on whether points
    // are shown.
    const bool points = showsPointsColumns(tournament, round);
    std::vector<std::string> body;
    // The bye line and the empty line after it count as the first page's first two lines.
    if (int bye = byePlayer(tournament, round)) {
        body.push_back("    " + padLeft(std::to_string(bye), 4) + " " +
                       playerName(tournament, bye) + " ** BYE **  ");
        body.emplace_back();
    }
    for (int t : listedTables(tournament, round)) {
        int a = m.get(round, PlayerA, t);
        int b = m.get(round, PlayerB, t);
        std::string line = number3(t) + padLeft(std::to_string(a), 5) + " " +
                           formatField(NamePattern, playerName(tournament, a));
        // Without points, four blanks hold the place so that the second player starts in the same
        // column either way. Nothing follows player B's points, so those can simply be left out.
        line += points ? padLeft(std::to_string(standingsPoints(tournament, a)), 4)
                       : std::string(4, ' ');
        line += padLeft(std::to_string(b), 5) + " " +
                formatField(NamePattern, playerName(tournament, b));
        if (points) line += number3(standingsPoints(tournament, b));
        body.push_back(line);
    }
    PageTop top{"               Match Program by table for round" + bareNumber(round),
                points ? "Table No Player                 Points No Player               Points"
                       : "Table No Player                        No Player"};
    return paginate(tournament, top, body);
}

Printout MatchProgramByPlayerPrintout(const Tournament& tournament, int round) {
    PrintKeys keys = matchProgramPlayerKeys(tournament, round);
    std::vector<std::string> body;
    for (const std::string& key : keys.keys()) {
        std::string line = padLeft(std::to_string(keyValue(key, 27, 29)), 6) + " " +
                           keySlice(key, 1, 23) + padLeft(std::to_string(keyValue(key, 24, 26)), 5);
        // The bye has to be recognised on the text before the field is read as a number, or the
        // marker would be looked up as an opponent.
        if (keySlice(key, 30, 32) == ByeKeyMarker) {
            line += "  ***  BYE  ***";
        } else {
            int opponent = keyValue(key, 30, 32);
            line += "  " + padRight(playerName(tournament, opponent), 23) +
                    padLeft(std::to_string(opponent), 5);
        }
        body.push_back(line);
    }
    PageTop top{"               Match Program by player for round" + bareNumber(round),
                "    No Player                  Table Opponent                  No"};
    return paginate(tournament, top, body);
}

}  // namespace quorvane
