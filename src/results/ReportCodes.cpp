#include "results/ReportCodes.h"

#include "results/Results.h"

namespace quorvane {

bool isReportableTable(const Tournament& t, int round, int table) {
    return table >= 1 && table <= t.tableCount() && isDrawnTable(t, round, table) &&
           t.matchTable.get(round, PlayerA, table) > 0 &&
           t.matchTable.get(round, PlayerB, table) > 0;
}

const ReportCode* validReportCode(const Tournament& t, int table) {
    const int round = t.roundState.currentRound;
    if (round < 1 || t.venue.round != round || !isReportableTable(t, round, table)) return nullptr;
    for (const ReportCode& code : t.venue.codes) {
        if (code.table != table) continue;
        if (code.playerA != t.matchTable.get(round, PlayerA, table) ||
            code.playerB != t.matchTable.get(round, PlayerB, table)) {
            return nullptr;
        }
        return &code;
    }
    return nullptr;
}

bool reportStands(const Tournament& t, const TableReport& report) {
    return validReportCode(t, report.table) != nullptr &&
           !hasResult(t, t.roundState.currentRound, report.table);
}

}  // namespace quorvane
