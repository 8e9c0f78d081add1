#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Seeding.h"
#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The name of the playoff results file of a code, for example ("y143") -> "Y143poff.dat".
std::string playoffResultsFileName(std::string_view code);

// The bytes of the file: the method and the number of positions on one line, one line a position
// (seed, player number, name), then one line a round with the winner of each of its matches (0
// while open). Items as in the tournament files, CR LF.
std::string playoffResultsText(const PlayoffResults& results);

// Reads the bytes of the file. nullopt when an item is missing or unreadable, when the number of
// positions is not 4, 8 or 16, a player is not 1 .. ProgramCapacity or seated twice, or a winner
// is not one of the two players of his match (a match of a later round has a winner only when
// both matches before it have one).
std::optional<PlayoffResults> parsePlayoffResultsText(std::string_view bytes);

// What the working folder holds for the open tournament.
struct StoredPlayoff {
    bool present = false;                   // the file exists
    std::optional<PlayoffResults> results;  // nullopt when it exists but cannot be read
};

// Reads the playoff results kept beside the open tournament, whatever the case of the name.
StoredPlayoff ReadPlayoffResults(const Tournament& tournament, Services& services);

// Replaces the playoff results file of the open tournament as one all-or-nothing set. A failure
// shows the critical message of a failed save and returns false; the file is as it was.
bool SavePlayoffResults(const Tournament& tournament, Services& services,
                        const PlayoffResults& results);

}  // namespace quorvane
