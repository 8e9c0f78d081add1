#pragma once

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/CombinedStandings.h"

namespace quorvane {

// Reads the final totals files of both tournaments of a double tournament (tournament 1's first,
// while no save of tournament 1 replaces it) and ranks the players who have match points in both.
CombinedResult CombinedStandings(const Tournament& tournament2, Services& services);

}  // namespace quorvane
