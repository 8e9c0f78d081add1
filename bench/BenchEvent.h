#pragma once

// The event the whole-process and desktop benchmarks start from: a tournament of numbered
// players saved on real files at a given round, as the program saves it.

#include <cstdint>
#include <string>

#include "BenchTournament.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Services.h"
#include "results/Results.h"
#include "store/AuditLog.h"
#include "store/ReportedResults.h"
#include "store/TournamentStore.h"

namespace quorvane::bench {

// Plays rounds 1 .. drawnRound - 1 with valid results and draws drawnRound (with every result as
// well when complete), saving after each draw and each round's results, with the round history
// and the audit log the draws leave; the files stay in the services' folder. Returns what
// failed, or an empty text.
inline std::string saveBenchEvent(Services& services, const std::string& code,
                                  const std::string& name, int players, int drawnRound,
                                  bool complete) {
    Tournament t = benchTournament(code, players, 20);
    t.setup.name = name;
    BuildFileNames(t);
    ComputeStandings(t);
    if (!SaveFiles(t, services, {TournamentFile::Setup, TournamentFile::Players})) {
        return "the first save failed";
    }
    static const int outcomes[][2] = {{6, 0}, {0, 6}, {3, 3}, {6, 3}, {3, 6}};
    for (int round = 1; round <= drawnRound; ++round) {
        services.random.seed(static_cast<std::uint64_t>(round) * 7919);
        const DrawResult drawn = DrawRound(t, services.random);
        if (drawn.outcome != DrawOutcome::Drawn) {
            return "the draw of round " + std::to_string(round) + " failed";
        }
        // Every table gets its report code, the round history its snapshot and the audit log
        // its lines, as the draw gives them.
        IssueReportCodes(t, round);
        if (!RecountAndSave(t, services, {}, "Round " + std::to_string(round) + " drawn")) {
            return "the save after a draw failed";
        }
        if (!appendAuditLog(services, code, auditDrawText(drawn, services.clock.now(), 0))) {
            return "the audit log of a draw failed";
        }
        if (round == drawnRound && !complete) break;
        for (int table = 1; table <= t.tableCount(); ++table) {
            if (t.matchTable.get(round, PlayerA, table) == 0) continue;
            const int* result = outcomes[services.random.below(5)];
            if (!RecordResult(t, round, table, result[0], result[1])) return "a result refused";
        }
        if (!RecountAndSave(t, services)) return "the save after the results failed";
        ComputeStandings(t);
    }
    return {};
}

}  // namespace quorvane::bench
