/*
 * Computes the lines of the status panel from the tournament's counters and, on the way, writes
 * the rating sum and rating average back into the tournament, so a refresh is more than a read.
 * The rating figures come first because a line further down prints them. The count of open tables
 * is worked out afresh from the match table at each call.
 */
#include "session/StatusPanel.h"

#include "model/TextFields.h"

namespace quorvane {

int resultsRemaining(const Tournament& t) {
    const int round = t.roundState.currentRound;
    if (round == 0 || t.playerRecordCount() == 0) return 0;
    int remaining = 0;
    for (int table = 1; table <= t.tableCount(); ++table) {
        // An open table has a positive table number and 0 in both result cells, so a stored 0-0
        // would count as open too.
        if (t.matchTable.get(round, TableNumber, table) > 0 &&
            t.matchTable.get(round, ResultA, table) == 0 &&
            t.matchTable.get(round, ResultB, table) == 0) {
            ++remaining;
        }
    }
    return remaining;
}

std::vector<std::string> RefreshStatusPanel(Tournament& t) {
    const int n = t.playerRecordCount();
    RoundState& state = t.roundState;
    if (state.currentRound == 1 && state.roundsCompleted == 0 && t.setup.rated == 1) {
        double sum = 0;
        for (const PlayerRecord& p : t.players) sum += p.rating;
        state.ratingSum = sum;
    }
    // The cast drops the fraction: a sum of 4001 over 2 records gives 2000. This runs before the
    // loaded check, so the average is updated even when no lines are returned.
    t.session.ratingAverage = n > 0 ? static_cast<int>(state.ratingSum / n) : 0;
    if (!t.session.tournamentLoaded) return {};

    auto counter = [](const char* label, long long value) {
        return std::string(label) + formatField("@@@", value);
    };
    std::vector<std::string> lines;
    lines.push_back(t.setup.name + " ");
    lines.push_back(" Tournament Code       " + t.code);
    lines.push_back(counter(" Current round          ", state.currentRound));
    lines.push_back(counter(" Latest  round completed", state.roundsCompleted));
    lines.push_back(counter(" Results remaining      ", resultsRemaining(t)));
    lines.push_back(" Players (max " + std::to_string(t.setup.playerCapacity) + "):");
    lines.push_back(counter("    Active              ", t.activePlayerCount()));
    lines.push_back(counter("    Enrolled            ", n));
    lines.push_back(counter("    Deleted             ", t.setup.deletedCount));
    lines.push_back(counter("    Dropped Out         ", t.setup.droppedOutCount));
    if (t.setup.rated == 1 && state.ratingSum > 0) {
        lines.push_back("    Rating Average     " + formatField("@@@@", t.session.ratingAverage));
    }
    if (state.roundsCompleted == t.setup.rounds) lines.push_back(" The tournament is over");
    return lines;
}

}  // namespace quorvane
