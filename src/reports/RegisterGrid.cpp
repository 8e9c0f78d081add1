/*
 * Builds the player register as a grid of four columns, with the headings in row 0 and player p in
 * row p. registerHeadings and registerRow test the same setup flags, so a column without a heading
 * also has no rating or member number below it; a change to one must be made in the other.
 */
#include "reports/RegisterGrid.h"

#include "model/TextFields.h"
#include "platform/Utf8.h"
#include "reports/ReportCommon.h"

namespace quorvane {

namespace {

// Rows of the grid kept in view at its foot.
constexpr int VisibleRows = 12;
constexpr int RegisterColumns = 4;

}  // namespace

std::vector<std::string> registerHeadings(const Tournament& tournament) {
    std::vector<std::string> row = {"No.", "Name", "", ""};
    if (tournament.setup.rated == 1) row[2] = "Rating";
    if (tournament.setup.sanctioned == 1) row[3] = utf8Left(tournament.setup.numberSystemName, 7);
    return row;
}

std::vector<std::string> registerRow(const Tournament& tournament, int p, bool filling) {
    std::vector<std::string> row(RegisterColumns);
    // The row returned for an unknown player still has its four empty cells, which keeps the
    // grid's rows equally wide.
    if (!tournament.isPlayer(p)) return row;
    const PlayerRecord& player = tournament.player(p);
    if (filling && player.dropOutRound == DeletedBeforeStart) return row;
    row[0] = std::to_string(player.number);
    row[1] = player.name;
    if (tournament.setup.rated == 1) row[2] = std::to_string(player.rating);
    // Dropping out wins over the member number, and the mark appears in unsanctioned tournaments
    // too.
    if (player.dropOutRound != 0) {
        row[3] = DeletedCell;
    } else if (tournament.setup.sanctioned == 1) {
        row[3] = formatField("@@@@@@@@", player.memberNumber);
    }
    return row;
}

Grid registerGrid(const Tournament& tournament) {
    const int n = tournament.playerRecordCount();
    Grid grid;
    grid.resize(n + 1, RegisterColumns);
    setColumn(grid, 0, 500, CellAlign::Center, CellAlign::Left);
    setColumn(grid, 1, 2050, CellAlign::Left, CellAlign::Left);
    setColumn(grid, 2, 480, CellAlign::Center, CellAlign::Center);
    setColumn(grid, 3, 760, CellAlign::Center, CellAlign::Center);
    grid.cells[0] = registerHeadings(tournament);
    for (int p = 1; p <= n; ++p) grid.cells[p] = registerRow(tournament, p, true);
    return grid;
}

// With 30 rows the top row is 18, so rows 18 to 29 are in view.
int registerTopRow(int rows) { return rows > VisibleRows ? rows - VisibleRows : 0; }

}  // namespace quorvane
