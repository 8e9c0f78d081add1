#pragma once

#include <string>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "session/PlayerRegister.h"

namespace quorvane {

// True while round currentRound is drawn and not yet completed.
bool roundInProgress(const Tournament& tournament);

// DeletePlayer(p): deletes player p (1..N) after the confirmation. Before any round is
// completed he becomes deleted (dropOutRound 99, deletedCount + 1); afterwards he drops out
// from the next round (dropOutRound roundsCompleted + 1, droppedOutCount + 1). A round in
// progress is wiped and saved, together with the players and setup files, so the files never
// disagree about the player; when that save fails nothing is changed. A mark to drop out after
// the round goes with the deletion.
EnterResult DeletePlayer(Tournament& tournament, Services& services, int p);

// ReenterPlayer(p): takes back the deletion or drop-out of player p (1..N) after the
// confirmation, when he has missed at most one completed round. A player deleted before the
// start counts as out from round 1: he may still come back once round 1 is completed, never
// after round 2 is, and his return lowers deletedCount. A round in progress is wiped and saved as
// for a deletion. For a player marked to drop out after the round in progress, the mark is
// taken back instead and saved, without a question and without touching the round.
EnterResult ReenterPlayer(Tournament& tournament, Services& services, int p);

// "Drop out after this round": marks player p (1..N) to drop out once the round in progress is
// completed, and saves the mark. The round is played as drawn: its tables, results and the
// player's record stay as they are until the save that finds the round completed records the
// drop-out (RecountAndSave). Refused with a message when no round is in progress, when he has
// left already or is marked already; nothing is changed when the mark cannot be saved.
EnterResult DropOutAfterRound(Tournament& tournament, Services& services, int p);

// The register's line naming the players marked to drop out, for example
// "Drop out after round 3: 5 Anna Berg, 12 Bo Ek"; empty when none is marked.
std::string pendingDropsLine(const Tournament& tournament);

}  // namespace quorvane
