#pragma once

#include <optional>

#include "model/Tournament.h"

namespace quorvane {

// A match reported to the sanctioning body: a paired table of a round with a result.
struct ReportedMatch {
    int winner = 0;  // playerB when resultA < resultB, otherwise playerA
    int loser = 0;
    bool draw = false;  // resultA = resultB (an entered 0-0 is stored as 9 and 9)
};

// The reported match of table t of round r, or nullopt when the table has no pairing or no
// result yet.
std::optional<ReportedMatch> reportedMatch(const Tournament& tournament, int round, int table);

}  // namespace quorvane
