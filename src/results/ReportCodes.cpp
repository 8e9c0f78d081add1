/*
 * Decides which report codes count for the current round. A code counts when the venue data
 * belongs to that round, its table is drawn with two players, and it names those players in the
 * same seats, so a redraw that changes the pair voids the code without deleting it.
 * validReportCode answers for one table and validReportCodes for all tables; the two must keep the
 * same rules.
 */
#include "results/ReportCodes.h"

#include <algorithm>

#include "results/Results.h"

namespace quorvane {

bool isReportableTable(const Tournament& t, int round, int table) {
    return table >= 1 && table <= t.tableCount() && isDrawnTable(t, round, table) &&
           t.matchTable.get(round, PlayerA, table) > 0 &&
           t.matchTable.get(round, PlayerB, table) > 0;
}

namespace {

// The first code of a table is its code; it holds while the table has the players it was made
// for.
bool madeForItsPlayers(const Tournament& t, int round, const ReportCode& code) {
    return isReportableTable(t, round, code.table) &&
           code.playerA == t.matchTable.get(round, PlayerA, code.table) &&
           code.playerB == t.matchTable.get(round, PlayerB, code.table);
}

}  // namespace

const ReportCode* validReportCode(const Tournament& t, int table) {
    const int round = t.roundState.currentRound;
    if (round < 1 || t.venue.round != round) return nullptr;
    for (const ReportCode& code : t.venue.codes) {
        if (code.table != table) continue;
        // The search ends at the first code of the table, even an outdated one; a later code for
        // the same table is not tried.
        return madeForItsPlayers(t, round, code) ? &code : nullptr;
    }
    return nullptr;
}

std::vector<const ReportCode*> validReportCodes(const Tournament& t) {
    return validReportCodes(t, t.venue);
}

std::vector<const ReportCode*> validReportCodes(const Tournament& t, const VenueReports& venue) {
    const int tables = t.tableCount();
    // One slot more than there are tables makes a table number its own index: 12 tables give slots
    // 0 to 12.
    std::vector<const ReportCode*> valid(static_cast<std::size_t>(std::max(tables, 0)) + 1,
                                         nullptr);
    const int round = t.roundState.currentRound;
    if (round < 1 || venue.round != round) return valid;
    std::vector<bool> seen(valid.size(), false);
    // The round's table numbers and players, as madeForItsPlayers reads them cell by cell.
    const RoundCells matches(t.matchTable, round, tables);
    for (const ReportCode& code : venue.codes) {
        if (code.table < 1 || code.table > tables) continue;
        const auto at = static_cast<std::size_t>(code.table);
        if (seen[at]) continue;
        // Marked before the players are compared, so that a first code that fails still blocks
        // later ones, as in validReportCode.
        seen[at] = true;
        const int a = matches(PlayerA, code.table);
        const int b = matches(PlayerB, code.table);
        if (matches(TableNumber, code.table) > 0 && a > 0 && b > 0 && code.playerA == a &&
            code.playerB == b) {
            valid[at] = &code;
        }
    }
    return valid;
}

bool reportStands(const Tournament& t, const TableReport& report) {
    // The code is tested first: a non-null answer also means that the round is at least 1 and the
    // table is drawn, so hasResult is asked about an existing table.
    return validReportCode(t, report.table) != nullptr &&
           !hasResult(t, t.roundState.currentRound, report.table);
}

}  // namespace quorvane
