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
        return madeForItsPlayers(t, round, code) ? &code : nullptr;
    }
    return nullptr;
}

std::vector<const ReportCode*> validReportCodes(const Tournament& t) {
    return validReportCodes(t, t.venue);
}

std::vector<const ReportCode*> validReportCodes(const Tournament& t, const VenueReports& venue) {
    const int tables = t.tableCount();
    std::vector<const ReportCode*> valid(static_cast<std::size_t>(std::max(tables, 0)) + 1,
                                         nullptr);
    const int round = t.roundState.currentRound;
    if (round < 1 || venue.round != round) return valid;
    std::vector<bool> seen(valid.size(), false);
    // The round's table numbers and players, read straight from the match table where it holds
    // the round and every table (as madeForItsPlayers reads them, cell by cell, elsewhere).
    const MatchTable& matches = t.matchTable;
    const bool direct = tables >= 1 && round <= matches.rounds() && tables <= matches.count();
    const std::size_t first =
        direct ? matches.roundStride() * static_cast<std::size_t>(round - 1) : 0;
    const auto* numbers = direct ? matches.roundsOf(TableNumber, 1) + first : nullptr;
    const auto* playersA = direct ? matches.roundsOf(PlayerA, 1) + first : nullptr;
    const auto* playersB = direct ? matches.roundsOf(PlayerB, 1) + first : nullptr;
    for (const ReportCode& code : venue.codes) {
        if (code.table < 1 || code.table > tables) continue;
        const auto at = static_cast<std::size_t>(code.table);
        if (seen[at]) continue;
        seen[at] = true;
        bool made = false;
        if (direct) {
            const std::size_t i = at - 1;
            made = numbers[i] > 0 && playersA[i] > 0 && playersB[i] > 0 &&
                   code.playerA == playersA[i] && code.playerB == playersB[i];
        } else {
            made = madeForItsPlayers(t, round, code);
        }
        if (made) valid[at] = &code;
    }
    return valid;
}

bool reportStands(const Tournament& t, const TableReport& report) {
    return validReportCode(t, report.table) != nullptr &&
           !hasResult(t, t.roundState.currentRound, report.table);
}

}  // namespace quorvane
