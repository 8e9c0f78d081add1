#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The file of the players marked to drop out after the round they play, "<CODE>drop.dat": one
// line per player, his number and the round he still plays ("5,3"). A tournament without the
// file has no pending drop-outs.
std::string pendingDropsFileText(const Tournament& tournament);

// Reads the file's bytes for the tournament as loaded. Each player must be one of the N players
// and each round one of the maxRounds; nullopt when an item is missing or unreadable. A player
// who is no longer active, or is named a second time, is left out.
std::optional<std::vector<PendingDrop>> parsePendingDropsText(std::string_view bytes,
                                                              const Tournament& tournament);

// Reads the pending drop-outs at the opening. A missing file means none; an unreadable one is
// reported with a message and left as it is on disk (nothing is pending until the director
// marks a player again, which replaces it).
void ReadPendingDrops(Tournament& tournament, Services& services);

// Records the pending drop-outs whose round is completed, as a deletion between rounds would
// (dropOutRound roundsCompleted + 1, droppedOutCount + 1), once no round is in progress; a
// round still being played is never changed. Entries of players who are no longer active are
// discarded. Returns true when the pending list changed.
bool ApplyDueDrops(Tournament& tournament);

}  // namespace quorvane
