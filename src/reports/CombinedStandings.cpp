/*
 * Joins the final totals of two tournaments into one ranking and renders it as a window grid or as
 * printed pages. combineFinalTotals parses the bytes of both totals files into vectors indexed by
 * player number, keeps the players with points in both, and sorts them. Both renderers take that
 * CombinedResult and use the position in entries as the rank, so they rely on its order and do not
 * sort again. Neither renderer looks at ok: a failed result has no entries and would come out as
 * headings without rows, so the caller has to check ok first.
 */
#include "reports/CombinedStandings.h"

#include <algorithm>
#include <optional>

#include "model/TextFields.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"

namespace quorvane {

namespace {

// Zero is the starting value for a player the file does not mention, and combineFinalTotals later
// leaves out players with zero points.
struct Totals {
    int points = 0;
    int resistance = 0;
};

// Reads the triples of a final totals file into totals[1..size]; false when the file is
// missing, malformed, or names a player outside 1 .. size.
bool readFinalTotals(const std::optional<std::string>& bytes, std::vector<Totals>& totals) {
    if (!bytes) return false;
    ItemReader reader(decodeFileText(*bytes));
    // Index 0 is unused so that player numbers index directly. A vector of 41 elements therefore
    // accepts players 1 to 40.
    const int size = static_cast<int>(totals.size()) - 1;
    while (!reader.atEnd()) {
        // The three reads advance the reader and must stay in this order: player, points,
        // resistance. They are checked together afterwards, so a file that ends in the middle of a
        // triple fails as a whole.
        auto player = reader.readInt(1, size);
        auto points = reader.readInt();
        auto resistance = reader.readInt();
        if (!player || !points || !resistance) return false;
        // A player listed twice keeps the values of the last triple. On a later failure the vector
        // stays partly filled, which does no harm because the caller then returns without using
        // it.
        totals[*player] = {*points, *resistance};
    }
    return true;
}

std::string failureMessage(const std::string& code) {
    return "File of total points for tournament " + asciiUpper(code) + " not found" +
           "\nThe program is unable to calculate the combined standings";
}

}  // namespace

CombinedResult combineFinalTotals(const Tournament& t,
                                  const std::optional<std::string>& firstTotals,
                                  const std::optional<std::string>& secondTotals) {
    CombinedResult result;
    result.code1 = t.roundState.partnerCode;
    result.code2 = t.code;
    const int n = t.playerRecordCount();
    // One entry per player record of tournament 2, which took over tournament 1's list.
    std::vector<Totals> first(n + 1), second(n + 1);
    // Tournament 1 is checked first, so when both files are unreadable the message names just that
    // one. The early return leaves ok false and entries empty.
    if (!readFinalTotals(firstTotals, first)) {
        result.failure = failureMessage(result.code1);
        return result;
    }
    if (!readFinalTotals(secondTotals, second)) {
        result.failure = failureMessage(result.code2);
        return result;
    }
    for (int p = 1; p <= n; ++p) {
        // Both sides must be above zero: a player with 9 points in one tournament and 0 in the
        // other gets no combined rank.
        if (first[p].points > 0 && second[p].points > 0) {
            result.entries.push_back({p, first[p].points, first[p].resistance, second[p].points,
                                      second[p].resistance, first[p].points + second[p].points,
                                      first[p].resistance + second[p].resistance});
        }
    }
    // Equal points and resistance are decided by the higher player number: at 15 points and 120
    // resistance each, player 7 ranks before player 4. Since player numbers are unique here, no
    // two entries compare equal and the order is fully determined.
    std::sort(result.entries.begin(), result.entries.end(),
              [](const CombinedEntry& a, const CombinedEntry& b) {
                  if (a.totalPoints != b.totalPoints) return a.totalPoints > b.totalPoints;
                  if (a.totalResistance != b.totalResistance) {
                      return a.totalResistance > b.totalResistance;
                  }
                  return a.player > b.player;
              });
    result.ok = true;
    return result;
}

Grid combinedStandingsGrid(const Tournament& t, const CombinedResult& result, const DateTime& now) {
    Grid grid;
    grid.caption = "Combined standings for tournaments " + result.code1 + " and " + result.code2 +
                   " at " + shortTime(now);
    // Two rows are added for the two-line heading, so entry k goes to row k + 2 and shows rank k +
    // 1.
    grid.resize(static_cast<int>(result.entries.size()) + 2, 9);
    const int widths[] = {450, 450, 2150, 550, 550, 550, 550, 550, 550};
    for (int c = 0; c < 9; ++c) {
        grid.columns[c].widthTwips = widths[c];
        if (c != 2) grid.columns[c].headingAlign = CellAlign::Center;
        if (c == 1 || c >= 3) grid.columns[c].bodyAlign = CellAlign::Center;
    }
    grid.cells[0] = {"Rank",   "No.",    "Name",  "Event1", "Event1",
                     "Event2", "Event2", "Total", "Total"};
    grid.cells[1] = {"", "", "", "Points", "Resist", "Points", "Resist", "Points", "Resist"};
    for (std::size_t k = 0; k < result.entries.size(); ++k) {
        const CombinedEntry& e = result.entries[k];
        grid.cells[k + 2] = {std::to_string(k + 1),
                             std::to_string(e.player),
                             t.isPlayer(e.player) ? t.player(e.player).name : "",
                             std::to_string(e.points1),
                             std::to_string(e.resistance1),
                             std::to_string(e.points2),
                             std::to_string(e.resistance2),
                             std::to_string(e.totalPoints),
                             std::to_string(e.totalResistance)};
    }
    return grid;
}

Printout printCombinedStandings(const Tournament& t, const CombinedResult& result) {
    auto pageTop = [&](int page) {
        return std::vector<std::string>{
            "",
            t.session.pageHeading + bareNumber(page),
            "",
            std::string(9, ' ') + "Combined standings for tournaments " + result.code1 + " and " +
                result.code2 + " after round" + bareNumber(t.roundState.roundsCompleted),
            "",
            "Rank  No Name                    Event1 Event1 Event2 Event2  Total  Total",
            "                                 Points Resist Points Resist Points Resist",
            ""};
    };
    Printout printout{{pageTop(1)}};
    auto& pages = printout.pages;
    int counter = 0;
    for (std::size_t k = 0; k < result.entries.size(); ++k) {
        // The test comes before the line is written, so a new page is opened just when another
        // entry follows. With linesPerPage at 50, the counter passes the limit at 51, so a page
        // takes 51 entries.
        if (counter > t.session.linesPerPage) {
            pages.push_back(pageTop(static_cast<int>(pages.size()) + 1));
            counter = 0;
        }
        const CombinedEntry& e = result.entries[k];
        // The widths add up to 3 + 5 + 1 + 23 + 5 + 7 + 7 + 7 + 8 + 7 = 73 characters. They have
        // to change together with the two heading lines in pageTop.
        pages.back().push_back(
            formatField("@@@", static_cast<long long>(k + 1)) + formatField("@@@@@", e.player) +
            " " + formatField(NamePattern, t.isPlayer(e.player) ? t.player(e.player).name : "") +
            formatField("@@@@@", e.points1) + formatField("@@@@@@@", e.resistance1) +
            formatField("@@@@@@@", e.points2) + formatField("@@@@@@@", e.resistance2) +
            formatField("@@@@@@@@", e.totalPoints) + formatField("@@@@@@@", e.totalResistance));
        ++counter;
    }
    return printout;
}

}  // namespace quorvane
