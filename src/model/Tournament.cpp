/*
 * Keeps the round arrays fitted to the player list and records who leaves. sizeArrays starts both
 * arrays at 0; closePlayerList later refits them to the record count, which sizeArrays then uses
 * too. Leaving players keep their records, so array sizes and loops follow records, not active
 * players.
 */
#include "model/Tournament.h"

#include <algorithm>

namespace quorvane {

int Tournament::activePlayerCount() const {
    return static_cast<int>(
        std::count_if(players.begin(), players.end(), [](const auto& p) { return p.active(); }));
}

void Tournament::sizeArrays() {
    const int places = session.playerListClosed ? playerRecordCount() : setup.playerCapacity;
    // The added one leaves a spare table: 9 players give 5 columns for 4 tables.
    matchTable.resize(setup.maxRounds, places / 2 + 1);
    scoreSheet.resize(setup.maxRounds, std::max(places, 1));
}

void Tournament::closePlayerList() {
    session.playerListClosed = true;
    matchTable.resizeKeeping(playerRecordCount() / 2 + 1);
    scoreSheet.resizeKeeping(std::max(playerRecordCount(), 1));
}

void Tournament::ClearRound(int round) {
    for (int table = 1; table <= tableCount(); ++table) {
        for (int item = TableNumber; item <= ResultB; ++item) matchTable.set(round, item, table, 0);
    }
    for (int p = 1; p <= playerRecordCount(); ++p) {
        scoreSheet.set(round, Opponent, p, 0);
        scoreSheet.set(round, Points, p, 0);
    }
}

// Call it once per player: an earlier departure is not checked for, and each call raises a
// counter.
void Tournament::recordLeaving(int p) {
    PlayerRecord& leaving = player(p);
    if (roundState.roundsCompleted == 0) {
        leaving.dropOutRound = DeletedBeforeStart;
        ++setup.deletedCount;
    } else {
        leaving.dropOutRound = roundState.roundsCompleted + 1;
        ++setup.droppedOutCount;
    }
}

const PendingDrop* Tournament::pendingDropOf(int p) const {
    auto found = std::find_if(pendingDrops.begin(), pendingDrops.end(),
                              [p](const PendingDrop& drop) { return drop.player == p; });
    // The pointer leads into pendingDrops, so a change to that vector can invalidate it.
    return found == pendingDrops.end() ? nullptr : &*found;
}

bool Tournament::removePendingDrop(int p) {
    return std::erase_if(pendingDrops, [p](const PendingDrop& drop) { return drop.player == p; }) >
           0;
}

void Tournament::clear() { *this = Tournament{}; }

}  // namespace quorvane
