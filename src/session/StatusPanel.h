#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"

namespace quorvane {

// RefreshStatusPanel's work: updates the rating figures (the rating sum while round 1 is drawn
// and not completed in a rated tournament, and the rating average) and returns the lines of the
// status panel; no lines when no tournament is loaded.
std::vector<std::string> RefreshStatusPanel(Tournament& tournament);

// Tables of the current round still without a result.
int resultsRemaining(const Tournament& tournament);

}  // namespace quorvane
