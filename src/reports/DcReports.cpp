/*
 * Produces the sanctioned master list and tournament report, each once as a window grid and once
 * as printed pages. The master list goes through the player records. The report goes through
 * rounds 1 to the current round and asks reportedMatch for each table, passing over tables that
 * yield nothing. Grid and printout both place three matches side by side and start each round on a
 * new row, but they lay out and count their rows separately, so a change to one layout has to be
 * repeated in the other.
 */
#include "reports/DcReports.h"

#include <algorithm>

#include "model/ReportedMatch.h"
#include "model/TextFields.h"

namespace quorvane {

namespace {

// The order of the tests matters: the deleted marker shares the field with real round numbers and
// must be caught before the value is printed as a round.
std::string masterRemark(int dropOutRound) {
    if (dropOutRound == 0) return "";
    if (dropOutRound == DeletedBeforeStart) return "Deleted";
    return "Dropped out round " + std::to_string(dropOutRound);
}

const std::string DrawMark = "X";

const std::string& member(const Tournament& t, int player) {
    // The function returns a reference, so the fallback needs static storage; a local empty string
    // would be gone by the time the caller reads it.
    static const std::string none;
    return t.isPlayer(player) ? t.player(player).memberNumber : none;
}

}  // namespace

Grid ShowDCMasterList(const Tournament& t, const DateTime& now) {
    const int n = t.playerRecordCount();
    Grid grid;
    grid.caption =
        "Sanctioned Master List for event " + t.setup.eventNumber + " at " + shortTime(now);
    grid.resize(n + 1, 4);
    const int widths[] = {500, 2100, 1000, 1800};
    for (int c = 0; c < 4; ++c) grid.columns[c].widthTwips = widths[c];
    grid.columns[0].headingAlign = CellAlign::Center;
    grid.columns[2].headingAlign = CellAlign::Center;
    grid.columns[2].bodyAlign = CellAlign::Center;
    grid.cells[0] = {"No.", "Name", t.setup.numberSystemName, "Remarks"};
    for (int i = 1; i <= n; ++i) {
        const PlayerRecord& p = t.player(i);
        grid.cells[i] = {std::to_string(p.number), p.name, formatField("@@@@@@", p.memberNumber),
                         masterRemark(p.dropOutRound)};
    }
    return grid;
}

Grid ShowDCReport(const Tournament& t, const DateTime& now) {
    const int n = t.playerRecordCount();
    const int tables = t.tableCount();
    const int current = t.roundState.currentRound;

    // Lay the body out first, so the grid holds every row it fills, also for tournaments of one
    // or two planned rounds.
    std::vector<std::vector<std::string>> body;
    for (int r = 1; r <= current; ++r) {
        int group = 0;
        body.emplace_back(10);
        for (int table = 1; table <= tables; ++table) {
            // The round number is written before the table is known to have a match. A round
            // without reported matches therefore still shows its number, and so does a row opened
            // after a full one if more tables follow.
            if (group == 0) body.back()[0] = std::to_string(r);
            auto match = reportedMatch(t, r, table);
            if (!match) continue;
            // This reference must not be used after the emplace_back below, which can move the
            // rows in memory.
            auto& row = body.back();
            // Each group takes three cells after the round column: group 0 fills cells 1 to 3,
            // group 2 fills cells 7 to 9.
            row[1 + 3 * group] = formatField("@@@@@@", member(t, match->winner));
            row[2 + 3 * group] = formatField("@@@@@@", member(t, match->loser));
            // A new row's cells are empty; only a drawn match marks its cell.
            if (match->draw) row[3 + 3 * group] = DrawMark;
            if (++group == 3) {
                group = 0;
                // The next row is opened as soon as three matches are placed. A round of 7 matches
                // takes rows of 3, 3 and 1; a round of 6 takes two full rows and leaves an empty
                // one behind it.
                body.emplace_back(10);
            }
        }
    }
    // Int(currentRound x N / 2 / 3) + rounds, with N / 2 taken exactly.
    int designRows = static_cast<int>(current * (n / 2.0) / 3.0) + t.setup.rounds;
    // The body size plus one counts the heading row. With 18 players, one planned round and 9
    // reported matches, designRows is 3 + 1 = 4, but the body has 4 rows including the empty last
    // one, so 5 rows are needed.
    int rows = std::max(designRows, static_cast<int>(body.size()) + 1);

    Grid grid;
    grid.caption = "Tournament Report for event " + t.setup.eventNumber + " at " + shortTime(now);
    grid.resize(rows, 10);
    grid.columns[0].widthTwips = 500;
    grid.columns[0].headingAlign = CellAlign::Center;
    for (int c = 1; c < 10; ++c) {
        grid.columns[c].widthTwips = (c % 3 == 0) ? 500 : 700;
        grid.columns[c].headingAlign = CellAlign::Center;
        grid.columns[c].bodyAlign = CellAlign::Center;
    }
    grid.cells[0] = {"Round", "Winner", "Loser",  "Draw",  "Winner",
                     "Loser", "Draw",   "Winner", "Loser", "Draw"};
    // Body row i goes below the heading, to row i + 1. Rows beyond the body keep the empty cells
    // that resize gave them.
    for (std::size_t i = 0; i < body.size(); ++i) grid.cells[i + 1] = body[i];
    return grid;
}

Printout PrintDCMasterList(const Tournament& t) {
    std::vector<std::string> body;
    for (const PlayerRecord& p : t.players) {
        std::string line = std::string(13, ' ') + formatField("@@@@", p.number) + " " +
                           formatField(NamePattern, p.name) + std::string(5, ' ') +
                           formatField("@@@@@@", p.memberNumber);
        // Deleted is tested before the general nonzero case, which would otherwise label it as
        // dropped out. Unlike the grid's remark, the printed one gives no round.
        if (p.dropOutRound == DeletedBeforeStart) {
            line += "  Deleted";
        } else if (p.dropOutRound != 0) {
            line += "  Dropped out";
        }
        body.push_back(line);
    }
    return paginate(
        t,
        PageTop{std::string(15, ' ') + "DC Master List for event " + t.setup.eventNumber,
                std::string(13, ' ') + "  No Name                     DC-Number Remarks"},
        body);
}

Printout PrintDCReport(const Tournament& t) {
    const PageTop top{
        std::string(15, ' ') + "DC Tournament Report for event " + t.setup.eventNumber,
        "Round Winner  Loser Draw Winner  Loser Draw Winner  Loser Draw"};
    Printout printout;
    auto& pages = printout.pages;
    pages.push_back(pageTopLines(t.session.pageHeading, 1, top));
    int counter = 0;
    std::string line;
    int onLine = 0;
    // Lines that end a round are passed with counts false, so they take no part in the page
    // length. A round of 7 matches gives two counted lines and one uncounted line with a single
    // match; a round of 6 gives two counted lines and an empty one.
    auto endLine = [&](bool counts) {
        pages.back().push_back(line);
        line.clear();
        onLine = 0;
        if (!counts) return;
        // A completed line counts; past the page length the listing goes on on a new page.
        if (++counter > t.session.linesPerPage) {
            pages.push_back(
                pageTopLines(t.session.pageHeading, static_cast<int>(pages.size()) + 1, top));
            counter = 0;
        }
    };
    for (int r = 1; r <= t.roundState.currentRound; ++r) {
        for (int table = 1; table <= t.tableCount(); ++table) {
            auto match = reportedMatch(t, r, table);
            if (!match) continue;
            // The round number is repeated on each line that gets a match. This prefix is 6
            // characters wide and each match adds 6 + 7 + 6 = 19, which keeps the groups below the
            // column heading.
            if (onLine == 0) line = formatField("@@@", r) + "   ";
            line += formatField("@@@@@@", member(t, match->winner)) +
                    formatField("@@@@@@@", member(t, match->loser)) +
                    (match->draw ? "   X  " : "      ");
            if (++onLine == 3) endLine(true);
        }
        endLine(false);
    }
    return printout;
}

}  // namespace quorvane
