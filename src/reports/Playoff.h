#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Seeding.h"
#include "model/Tournament.h"
#include "platform/Printer.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace quorvane {

enum class PlayoffMethod { ByRanking, RandomDraw };

// The method line of the seeding file: "By Ranking" or "By Random Draw".
std::string playoffMethodText(PlayoffMethod method);

// BracketOrder: the seeds of a bracket of n players (4, 8 or 16) in bracket order; positions
// 2m-1 and 2m make match m. Empty for any other n.
const std::vector<int>& BracketOrder(int n);

// The playoff players: the first n players of the standings in rank order who are active
// (seed k is element k-1). Fewer when the standings do not hold n active players.
std::vector<int> playoffPlayers(const Tournament& tournament, int n);

// The seeding of a playoff of n players: by ranking in bracket order, or the same players in
// random pairs (each seed drawn by Int(n * u + 1) until a free one comes up). The random
// generator is used as given; MakePlayoff reseeds it.
SeedingFile makeSeeding(const Tournament& tournament, int n, PlayoffMethod method, Random& random);

// The lines of the bracket area for a seeding: an empty first line, then one line a position
// (seed, player and name by ranking; player and name after a random draw), an empty line after
// every match.
std::vector<std::string> bracketLines(const SeedingFile& seeding, PlayoffMethod method);

struct PlayoffOutcome {
    bool accepted = false;  // false: the number was refused; the focus goes back to Text1
    std::vector<std::string> lines;
    // What "qrvsepo.dat" is to hold (SavePlayoffFile writes it).
    SeedingFile seeding;
};

// MakePlayoff: checks the typed number of players (4, 8 or 16, and no more than the active
// players), recomputes the standings when they are empty, and makes the seeding (reseeding the
// random generator for a random draw) with the lines of the bracket area. The caller then
// writes the seeding with SavePlayoffFile.
PlayoffOutcome MakePlayoff(Tournament& tournament, Services& services, std::string_view typed,
                           PlayoffMethod method);

// The one page PrintPlayoff prints for a seeding file: the page top with the method, then the
// positions indented by 15 - 3n/4 spaces, an empty line after every match.
std::vector<std::string> playoffPrintLines(const std::string& pageHeading,
                                           const SeedingFile& seeding);

// PrintPlayoff: for the seeding read from "qrvsepo.dat" (the caller stops silently when it
// cannot be read), sets up the printer (font and printer dialogs) and prints the bracket on one
// page. Returns false, silently, when a dialog is cancelled or the printer fails.
bool PrintPlayoff(const Tournament& tournament, Dialogs& dialogs, Printer& printer,
                  const SeedingFile& seeding);

}  // namespace quorvane
