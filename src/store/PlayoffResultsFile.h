#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// One position of a playoff bracket: the seed as shown (plain digits, or a single space after a
// random draw), the player and his name.
struct PlayoffPosition {
    std::string seed;
    int player = 0;
    std::string name;

    bool operator==(const PlayoffPosition&) const = default;
};

// A playoff bracket with its results: the method line of the seeding, the 4, 8 or 16 positions
// in bracket order (positions 2m-1 and 2m make match m of round 1), and the winner of every
// match, round by round: winners[r][m] for match m + 1 of round r + 1, 0 while it is open. The
// winner of matches 2k-1 and 2k of a round meet in match k of the next round.
struct PlayoffResults {
    std::string method;
    std::vector<PlayoffPosition> positions;
    std::vector<std::vector<int>> winners;

    bool operator==(const PlayoffResults&) const = default;
};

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
