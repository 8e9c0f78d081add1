#include "model/Tournament.h"

#include <algorithm>

namespace quorvane {

int Tournament::activePlayerCount() const {
    return static_cast<int>(
        std::count_if(players.begin(), players.end(), [](const auto& p) { return p.active(); }));
}

void Tournament::sizeArrays() {
    int players = session.playerListClosed ? playerRecordCount() : setup.playerCapacity;
    matchTable.resize(setup.maxRounds, players / 2 + 1);
    scoreSheet.resize(setup.maxRounds, std::max(players, 1));
}

void Tournament::closePlayerList() {
    session.playerListClosed = true;
    matchTable.resizeKeeping(playerRecordCount() / 2 + 1);
    scoreSheet.resizeKeeping(std::max(playerRecordCount(), 1));
}

void Tournament::clear() { *this = Tournament{}; }

}  // namespace quorvane
