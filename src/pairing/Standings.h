#pragma once

#include "model/Tournament.h"

namespace quorvane {

// Computes every player's match points and resistance points from the score sheet of the
// completed rounds and replaces the standings with one strict ranking of all player records:
// descending match points, then descending resistance, then descending player number. Dropped-out
// players are ranked too; readers skip them. Reads and writes no files.
void ComputeStandings(Tournament& tournament);

}  // namespace quorvane
