#pragma once

#include <string>
#include <vector>

namespace quorvane {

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

}  // namespace quorvane
