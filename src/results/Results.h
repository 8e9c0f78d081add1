#pragma once

#include <string>
#include <utility>

#include "model/Tournament.h"

namespace quorvane {

// Checks a pair of result digits (first player first) against the scoring in force: under
// validateResults (3-1-0 per duel, best of 3) the pairs (3w + d, 3l + d) with w + d + l <= 3;
// under points conversion the scores of a best-of-3 match (0..2 each, 2-2 refused); otherwise
// any pair of digits. Values outside 0..9 are always refused.
bool IsValidResult(const Tournament& tournament, int first, int second);

// One line that tells the director which pairs of result digits the scoring in force takes, as
// IsValidResult decides them: the wins (first digit higher), the draws and 0-0, for example
// "Win 3-0, 6-0 or 6-3, draw 3-3, both lost 0-0". Losses are the wins turned round.
std::string acceptedResultsText(const Tournament& tournament);

// The points the two players earn for an accepted pair: the digits themselves under plain
// scoring (0 and 0 for a 0-0), the conversion table's points under points conversion.
std::pair<int, int> resultPoints(const TournamentSetup& setup, int first, int second);

// Stores an accepted pair at a table of a round: the table's result items (a 0-0 as 9 and 9),
// both players' opponents and points in that round; a later recording replaces all of them.
// Refuses (returns false, stores nothing) when the round has no such drawn table, a player
// number of the table is not a player record, or IsValidResult refuses the pair.
bool RecordResult(Tournament& tournament, int round, int table, int first, int second);

// True when the table's result is a 0-0. A 0-0 is stored as 9 and 9; under free scoring a typed
// 9-9 is stored the same way, and the players' points in the round (9 and 9, where a 0-0 gives
// 0 and 0) tell the two apart. Every display of a result from the stored digits asks this.
bool isNilResult(const Tournament& tournament, int round, int table);

// True when the table of the round holds a result (resultA or resultB non-zero).
bool hasResult(const Tournament& tournament, int round, int table);

// True when the table is drawn in the round (it has a tableNumber).
bool isDrawnTable(const Tournament& tournament, int round, int table);

}  // namespace quorvane
