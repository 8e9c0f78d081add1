#pragma once

#include <string>
#include <vector>

namespace quorvane {

// The records of a playoff: the seeding of its bracket, and the bracket with its results.

// One bracket position of the seeding file.
struct SeedingEntry {
    std::string seed;  // the seed in plain digits, or a single space after a random draw
    std::string player;
    std::string name;
};

// The seeding file: the method line and the positions in bracket order.
struct SeedingFile {
    std::string method;  // "By Ranking" or "By Random Draw"
    std::vector<SeedingEntry> entries;
};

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

}  // namespace quorvane
