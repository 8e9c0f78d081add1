#include "reports/Slips.h"

#include <algorithm>
#include <cmath>

#include "model/TextFields.h"
#include "platform/Utf8.h"
#include "reports/MatchProgram.h"
#include "reports/ReportCommon.h"
#include "results/ReportCodes.h"

namespace quorvane {

namespace {

// A4 inside the printouts' margins (15 mm left, 12 mm on the other sides), in points.
constexpr double PrintableWidthPoints = (210.0 - 27.0) / 25.4 * 72.0;
constexpr double PrintableHeightPoints = (297.0 - 24.0) / 25.4 * 72.0;
// A fixed-pitch face advances about 0.6 em a character and spaces its lines about 1.13 em
// apart; a little more of both keeps the layout on the paper whatever face is chosen.
constexpr double AdvancePerPoint = 0.605;
constexpr double LineSpacingPerPoint = 1.2;

// A cell holds its slip with one blank line above and below and one blank column either side.
constexpr int CellHeight = SlipHeight + 2;
constexpr int CellMargin = 1;

std::string rightTrimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// The boxes of one player: number, name, the three duel boxes, member number, the drop-out
// tick box and the signature line.
void playerLines(const Tournament& tournament, int player, std::vector<std::string>& lines) {
    lines.push_back(padLeft(std::to_string(player), 4) + " " +
                    formatField(NamePattern, playerName(tournament, player)) + " [ ] [ ] [ ]");
    const bool sanctioned = tournament.setup.sanctioned == 1;
    const std::string member =
        tournament.isPlayer(player) ? tournament.player(player).memberNumber : std::string();
    lines.push_back(sanctioned && !member.empty() ? "     Member " + member : "");
    lines.push_back("     [ ] drops out after this round");
    lines.push_back("     Signature " + std::string(SlipWidth - 15, '_'));
}

// The result box with an example the result window takes, and what the scoring expects.
void resultLines(const TournamentSetup& setup, std::vector<std::string>& lines) {
    std::string box = "Match result ____ - ____";
    if (setup.pointsConversion == 1) {
        lines.push_back(box + "  e.g. 2 - 1");
        lines.push_back("Duels won by each player, best of 3");
        return;
    }
    // A match won 2 duels to 1, as the sums of duel points the window takes.
    const int winner = 2 * setup.pointsWonDuel + setup.pointsLostDuel;
    const int loser = setup.pointsWonDuel + 2 * setup.pointsLostDuel;
    if (winner >= 0 && winner <= 9 && loser >= 0 && loser <= 9 && winner != loser) {
        box += "  e.g. " + std::to_string(winner) + " - " + std::to_string(loser);
    }
    lines.push_back(box);
    lines.push_back("Duel points: won " + std::to_string(setup.pointsWonDuel) + ", drawn " +
                    std::to_string(setup.pointsDraw));
}

// A dashed line across width characters: "- - - ...".
std::string dashedLine(int width) {
    std::string line;
    for (int i = 0; i < width; ++i) line += i % 2 == 0 ? '-' : ' ';
    return rightTrimmed(line);
}

}  // namespace

PageCapacity nominalPageCapacity(double points) {
    if (!(points > 0)) points = 10;
    PageCapacity capacity;
    capacity.columns =
        static_cast<int>(std::floor(PrintableWidthPoints / (AdvancePerPoint * points)));
    capacity.lines =
        static_cast<int>(std::floor(PrintableHeightPoints / (LineSpacingPerPoint * points)));
    return capacity;
}

SlipGrid slipGrid(const PageCapacity& capacity) {
    SlipGrid grid;
    const int slipCell = SlipWidth + 2 * CellMargin;
    // Two cells and the cut line between them.
    if (capacity.columns >= 2 * slipCell + 1) {
        grid.across = 2;
        grid.cellWidth = (capacity.columns - 1) / 2;
    } else {
        grid.across = 1;
        grid.cellWidth = std::max(capacity.columns, slipCell);
    }
    // Rows of cells with a cut line between each two.
    grid.down = std::max(1, (capacity.lines + 1) / (CellHeight + 1));
    return grid;
}

std::vector<std::string> resultSlipLines(const Tournament& tournament, int round, int table) {
    const MatchTable& m = tournament.matchTable;
    std::vector<std::string> lines;
    lines.push_back(tournament.setup.name + " (" + tournament.code + ")");
    const std::string roundText = "Round " + std::to_string(round);
    const std::string tableText = "Table " + padLeft(std::to_string(table), 3);
    lines.push_back(padRight(roundText, SlipWidth - utf8Length(tableText)) + tableText);
    // The code with which the table's players report the result on the venue network.
    const ReportCode* code =
        round == tournament.roundState.currentRound ? validReportCode(tournament, table) : nullptr;
    lines.push_back(code ? "Report code " + code->code : std::string());
    lines.push_back(std::string(24, ' ') + "Duel  1   2   3");
    playerLines(tournament, m.get(round, PlayerA, table), lines);
    lines.emplace_back();
    playerLines(tournament, m.get(round, PlayerB, table), lines);
    lines.emplace_back();
    resultLines(tournament.setup, lines);
    for (std::string& line : lines) line = rightTrimmed(line);
    return lines;
}

Printout ResultSlipsPrintout(const Tournament& tournament, int round,
                             const PageCapacity& capacity) {
    const SlipGrid grid = slipGrid(capacity);
    const std::vector<int> tables = listedTables(tournament, round);
    const int lineWidth = grid.across * grid.cellWidth + (grid.across - 1);
    Printout printout;
    for (std::size_t first = 0; first < tables.size() || printout.pages.empty();
         first += static_cast<std::size_t>(grid.perPage())) {
        std::vector<std::string> page;
        const std::size_t onPage = std::min(tables.size() - std::min(first, tables.size()),
                                            static_cast<std::size_t>(grid.perPage()));
        const int rows = static_cast<int>((onPage + grid.across - 1) / grid.across);
        for (int row = 0; row < rows; ++row) {
            if (row > 0) page.push_back(dashedLine(lineWidth));
            std::vector<std::vector<std::string>> cells;
            for (int col = 0; col < grid.across; ++col) {
                const std::size_t index = first + static_cast<std::size_t>(row * grid.across + col);
                if (index < first + onPage) {
                    cells.push_back(resultSlipLines(tournament, round, tables[index]));
                }
            }
            for (int line = 0; line < CellHeight; ++line) {
                std::string text;
                for (std::size_t col = 0; col < cells.size(); ++col) {
                    // The slip's own lines start below the cell's blank top line.
                    const int slipLine = line - 1;
                    std::string part;
                    if (slipLine >= 0 && slipLine < static_cast<int>(cells[col].size())) {
                        part = std::string(CellMargin, ' ') + cells[col][slipLine];
                    }
                    if (col > 0) text += ':';
                    text += col + 1 < static_cast<std::size_t>(grid.across)
                                ? padRight(part, grid.cellWidth)
                                : part;
                }
                // The cut line between the cells runs down the whole row.
                if (cells.size() == 1 && grid.across == 2)
                    text = padRight(text, grid.cellWidth) + ":";
                page.push_back(rightTrimmed(text));
            }
        }
        printout.pages.push_back(std::move(page));
        if (tables.empty()) break;
    }
    return printout;
}

}  // namespace quorvane
