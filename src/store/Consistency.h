#pragma once

#include <optional>
#include <string>

#include "model/Tournament.h"

namespace quorvane {

// The checks that the files of a tournament, each readable on its own, describe one tournament.
// For every drawn round (rounds 1 .. currentRound whose table 1 is numbered):
// - a numbered table carries its own number and two different players of the tournament;
// - no player sits at two tables of one round;
// - a seated player's opponent in the score sheet is the other player of his table (0 while the
//   table has no result), and a player who has no table has no player as his opponent (999 for
//   the bye, or 0);
// - a result is in both files or in neither: a table with a result has both opponents set, a
//   table without one gives its players no points;
// - points are compared with the result digits where they follow from the digits alone: under
//   plain scoring the points are the digits (0 and 0, or 9 and 9, for a stored 9-9); under
//   points conversion a draw gives both players the same points and the loser of a 2-0 none.
//   Point values, duels and bye points may change during an event without rewriting stored
//   points, so nothing else about points is checked.
// The score sheet is compared only when it was read (scoreSheetRead); a missing score sheet of a
// round without completed rounds is the empty one.
// Returns nullopt when the files agree, otherwise one line naming the round and the table (or
// player) where they first disagree.
std::optional<std::string> findDisagreement(const Tournament& tournament, bool scoreSheetRead);

}  // namespace quorvane
