/*
 * Keeps the list of players who leave after a given round: writes it as text, reads it back at the
 * opening and turns due entries into departures. Reading checks each entry against the loaded
 * players and the maximum round, so that data must be in place first. What passes lands in
 * tournament.pendingDrops, which ApplyDueDrops later splits into departures to record and entries
 * that still wait.
 */
#include "store/PendingDrops.h"

#include <algorithm>

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "store/SaveTransaction.h"
#include "store/TournamentStore.h"

namespace quorvane {

std::string pendingDropsFileText(const Tournament& tournament) {
    ItemWriter out;
    for (const PendingDrop& drop : tournament.pendingDrops) {
        out.integer(drop.player).integer(drop.round).endLine();
    }
    return out.take();
}

std::optional<std::vector<PendingDrop>> parsePendingDropsText(std::string_view bytes,
                                                              const Tournament& tournament) {
    ItemReader in(decodeFileText(bytes));
    std::vector<PendingDrop> drops;
    while (!in.atEnd()) {
        // With no player records the bound is still 1, which keeps the range valid; isPlayer below
        // then has the last word.
        auto player = in.readInt(1, std::max(1, tournament.playerRecordCount()));
        auto round = in.readInt(1, tournament.setup.maxRounds);
        if (!player || !round || !tournament.isPlayer(*player)) return std::nullopt;
        const bool named = std::any_of(drops.begin(), drops.end(),
                                       [&](const PendingDrop& d) { return d.player == *player; });
        // Such an entry is skipped without failing the file, and a player's first line wins: "5,3"
        // followed by "5,4" keeps round 3.
        if (named || !tournament.player(*player).active()) continue;
        drops.push_back({*player, *round});
    }
    return drops;
}

void ReadPendingDrops(Tournament& tournament, Services& services) {
    tournament.pendingDrops.clear();
    const std::string name = tournamentFileName(tournament.code, TournamentFile::PendingDrops);
    auto path = findFileNoCase(services.fs, services.workDir, name);
    if (!path) return;
    std::optional<std::vector<PendingDrop>> drops;
    if (auto bytes = readBoundedFile(services, *path, ExchangeFileLimit)) {
        drops = parsePendingDropsText(*bytes, tournament);
    }
    if (!drops) {
        services.dialogs.message("The players who drop out after this round (file " + name +
                                 ") cannot be read.\nNo player is marked to drop out; mark them "
                                 "again in the player register.");
        return;
    }
    tournament.pendingDrops = std::move(*drops);
}

bool ApplyDueDrops(Tournament& tournament) {
    const RoundState& state = tournament.roundState;
    // With currentRound 4 and roundsCompleted 3, round 4 is in progress, so even an entry for
    // round 3 waits. It is applied once roundsCompleted is 4 as well.
    const bool roundInProgress = state.currentRound > state.roundsCompleted;
    bool changed = false;
    std::vector<PendingDrop> waiting;
    for (const PendingDrop& drop : tournament.pendingDrops) {
        if (!tournament.isPlayer(drop.player) || !tournament.player(drop.player).active()) {
            changed = true;
            continue;
        }
        // The round he plays is done, and no later round has paired him yet.
        if (drop.round <= state.roundsCompleted && !roundInProgress) {
            tournament.recordLeaving(drop.player);
            changed = true;
            continue;
        }
        waiting.push_back(drop);
    }
    // Replaced only after the loop, which walks the old list; the waiting entries keep their
    // order.
    tournament.pendingDrops = std::move(waiting);
    return changed;
}

}  // namespace quorvane
