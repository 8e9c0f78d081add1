/*
 * Builds two player listings, one in record order and one sorted by name, each as a window grid
 * and as printed pages. The record-order pair walks the player records directly and marks deleted
 * players in the remarks. The name-order pair starts from playersByNameKeys, reads each player
 * number back out of the sorted key and then fetches the record, so players deleted before the
 * start never reach it. Both grids get their columns from one helper, while the printouts join
 * fixed-width text fields and hand the lines to paginate.
 */
#include "reports/PlayerLists.h"

#include "model/TextFields.h"
#include "platform/Utf8.h"
#include "reports/ReportCommon.h"

namespace quorvane {

namespace {

// The five columns both displays share; only the width of the remarks differs.
Grid playerListGrid(int bodyRows, int remarksWidth) {
    Grid grid;
    // Row 0 holds the headings, so the grid has one row more than the body: 20 players give 21
    // rows, and the callers fill rows 1 to 20.
    grid.resize(bodyRows + 1, 5);
    setColumn(grid, 0, 500, CellAlign::Center, CellAlign::Left);
    setColumn(grid, 1, 2100, CellAlign::Left, CellAlign::Left);
    setColumn(grid, 2, 500, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 3, 700, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 4, remarksWidth, CellAlign::Left, CellAlign::Left);
    const char* headings[] = {"No.", "Name", "Rating", "Sanct", "Remarks"};
    for (int c = 0; c < 5; ++c) grid.cell(0, c) = headings[c];
    return grid;
}

}  // namespace

PrintKeys playersByNameKeys(const Tournament& tournament) {
    PrintKeys keys;
    for (const PlayerRecord& player : tournament.players) {
        // Skipping deleted records here is what keeps them out of both name-order displays, which
        // have no test of their own for them.
        if (player.dropOutRound == DeletedBeforeStart) continue;
        keys.add(NameKey(player));
    }
    SortPrintKeys(keys);
    return keys;
}

Grid MasterListGrid(const Tournament& tournament, const DateTime& now) {
    const int n = tournament.playerRecordCount();
    Grid grid = playerListGrid(n, 800);
    grid.caption = "Master list for " + tournament.setup.name + atTime(now);
    for (int i = 1; i <= n; ++i) {
        const PlayerRecord& player = tournament.player(i);
        grid.cell(i, 0) = std::to_string(player.number);
        grid.cell(i, 1) = player.name;
        grid.cell(i, 2) = std::to_string(player.rating);
        grid.cell(i, 3) = padLeft(player.memberNumber, 6);
        // The deletion marker is tested first because the branch below takes any non-zero value as
        // a round number.
        if (player.dropOutRound == DeletedBeforeStart) {
            grid.cell(i, 4) = "Deleted";
        } else if (player.dropOutRound != 0) {
            grid.cell(i, 4) = "Drop " + std::to_string(player.dropOutRound);
        }
    }
    return grid;
}

Grid PlayersByNameGrid(const Tournament& tournament, const DateTime& now) {
    PrintKeys keys = playersByNameKeys(tournament);
    Grid grid = playerListGrid(keys.count(), 1000);
    grid.caption = "Players sorted by name" + atTime(now);
    for (int i = 1; i <= keys.count(); ++i) {
        const std::string& key = keys.key(i);
        // The key is the only link back to the record, so 24 and 26 must agree with where NameKey
        // puts the player number. The grid was sized by the number of keys, so a key without a
        // valid player leaves its row blank.
        int p = keyValue(key, 24, 26);
        if (!tournament.isPlayer(p)) continue;
        const PlayerRecord& player = tournament.player(p);
        grid.cell(i, 0) = keySlice(key, 24, 26);
        grid.cell(i, 1) = player.name;
        grid.cell(i, 2) = std::to_string(player.rating);
        grid.cell(i, 3) = padLeft(player.memberNumber, 6);
        if (player.dropOutRound > 0) {
            grid.cell(i, 4) = "Drop-out " + std::to_string(player.dropOutRound);
        }
    }
    return grid;
}

Printout MasterListPrintout(const Tournament& tournament) {
    const bool sanctioned = tournament.setup.sanctioned == 1;
    const bool rated = tournament.setup.rated == 1;
    std::vector<std::string> body;
    for (const PlayerRecord& player : tournament.players) {
        std::string line = padLeft(std::to_string(player.number), 4) + "   " +
                           formatField(NamePattern, player.name);
        // An unsanctioned tournament gets blanks as wide as the member number, so the columns to
        // the right keep their place.
        line += sanctioned ? padLeft(player.memberNumber, 11) : std::string(11, ' ');
        line += rated ? padLeft(std::to_string(player.rating), 6) : std::string(5, ' ');
        if (player.dropOutRound == DeletedBeforeStart) {
            line += "    Deleted";
        } else if (player.dropOutRound != 0) {
            line += "    Drop-out round " + bareNumber(player.dropOutRound);
        }
        body.push_back(line);
    }
    PageTop top{"       Master list", "Number Name                         Sanct Rating Remarks"};
    return paginate(tournament, top, body);
}

Printout PlayersByNamePrintout(const Tournament& tournament) {
    const bool sanctioned = tournament.setup.sanctioned == 1;
    const bool rated = tournament.setup.rated == 1;
    PrintKeys keys = playersByNameKeys(tournament);
    std::vector<std::string> body;
    for (const std::string& key : keys.keys()) {
        int p = keyValue(key, 24, 26);
        // Unlike the grid, the printout leaves no gap for a key without a valid player: no line is
        // added.
        if (!tournament.isPlayer(p)) continue;
        const PlayerRecord& player = tournament.player(p);
        std::string line = padLeft(std::to_string(p), 4) + "   " + padRight(player.name, 24);
        line += sanctioned ? padLeft(player.memberNumber, 10) : std::string(10, ' ');
        line += rated ? padLeft(std::to_string(player.rating), 6) : std::string(6, ' ');
        // Only the fact of dropping out is printed here; the grid also gives the round.
        if (player.dropOutRound > 0) line += "    Drop-out";
        body.push_back(line);
    }
    PageTop top{"Players sorted by name",
                "Number Name                          Sanct Rating Remarks"};
    return paginate(tournament, top, body);
}

}  // namespace quorvane
