/*
 * Reads one table's stored pairing and results and orders its two players as winner and loser.
 */
#include "model/ReportedMatch.h"

namespace quorvane {

std::optional<ReportedMatch> reportedMatch(const Tournament& t, int round, int table) {
    const MatchTable& m = t.matchTable;
    if (m.get(round, TableNumber, table) <= 0) return std::nullopt;
    int resultA = m.get(round, ResultA, table);
    int resultB = m.get(round, ResultB, table);
    // One zero is still a result: 2 and 0 passes.
    if (resultA == 0 && resultB == 0) return std::nullopt;
    int a = m.get(round, PlayerA, table);
    int b = m.get(round, PlayerB, table);
    // With 1 and 2, b wins; on 1 and 1, a fills winner and draw is true.
    if (resultA < resultB) return ReportedMatch{b, a, false};
    return ReportedMatch{a, b, resultA == resultB};
}

}  // namespace quorvane
