/*
 * Makes and prints the first round of a single elimination playoff from the standings. MakePlayoff
 * is the entry point: it checks the typed size, fills the standings if needed, lets makeSeeding
 * choose and order the players, and returns the seeding together with its display lines.
 * PrintPlayoff works later from a seeding handed to it and does not look at the standings again. A
 * seed is a place among the active ranked players, and two neighbouring entries of a seeding form
 * one match.
 */
#include "reports/Playoff.h"

#include <algorithm>

#include "model/TextFields.h"
#include "pairing/Standings.h"
#include "platform/TextFile.h"
#include "reports/Printout.h"

namespace quorvane {

namespace {

constexpr const char* TitleIndent = "               ";  // 15 spaces

std::string nameOf(const Tournament& tournament, int p) {
    return tournament.isPlayer(p) ? tournament.player(p).name : std::string();
}

}  // namespace

std::string playoffMethodText(PlayoffMethod method) {
    return method == PlayoffMethod::ByRanking ? "By Ranking" : "By Random Draw";
}

// The two seeds of a match add up to n + 1: for 8 the pairs are 1-8, 5-4, 3-6 and 7-2. Seeds 1 and
// 2 stand in opposite halves, so they can meet only in the final. The result refers to a static
// list, so it stays valid after the call.
const std::vector<int>& BracketOrder(int n) {
    static const std::vector<int> four = {1, 4, 3, 2};
    static const std::vector<int> eight = {1, 8, 5, 4, 3, 6, 7, 2};
    static const std::vector<int> sixteen = {1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2};
    static const std::vector<int> none;
    switch (n) {
        case 4:
            return four;
        case 8:
            return eight;
        case 16:
            return sixteen;
        default:
            return none;
    }
}

std::vector<int> playoffPlayers(const Tournament& tournament, int n) {
    std::vector<int> players;
    for (int rank = 1; rank <= tournament.standings.size() && static_cast<int>(players.size()) < n;
         ++rank) {
        int p = tournament.standings.at(rank).playerNumber;
        // Inactive players are passed over without using up a seed: if rank 2 is inactive, the
        // player at rank 3 becomes seed 2.
        if (tournament.isPlayer(p) && tournament.player(p).active()) players.push_back(p);
    }
    return players;
}

SeedingFile makeSeeding(const Tournament& tournament, int n, PlayoffMethod method, Random& random) {
    SeedingFile seeding;
    seeding.method = playoffMethodText(method);
    const std::vector<int> players = playoffPlayers(tournament, n);
    // With too few players the seeding carries its method but no entries, since entry would index
    // past the end of the list.
    if (static_cast<int>(players.size()) < n) return seeding;
    auto entry = [&](int seed, bool showSeed) {
        int p = players[seed - 1];
        // A single blank stands for the seed after a random draw, so the printed line keeps its
        // width without showing a seed.
        return SeedingEntry{showSeed ? std::to_string(seed) : std::string(" "), std::to_string(p),
                            nameOf(tournament, p)};
    };
    if (method == PlayoffMethod::ByRanking) {
        for (int seed : BracketOrder(n)) seeding.entries.push_back(entry(seed, true));
        return seeding;
    }
    std::vector<bool> used(n + 1, false);
    for (int i = 1; i <= n; ++i) {
        int seed = 0;
        // A seed already taken is drawn again. The loop can end because at most n - 1 seeds are
        // used when a draw begins.
        do {
            seed = random.below(n) + 1;
        } while (used[seed]);
        used[seed] = true;
        seeding.entries.push_back(entry(seed, false));
    }
    return seeding;
}

std::vector<std::string> bracketLines(const SeedingFile& seeding, PlayoffMethod method) {
    std::vector<std::string> lines;
    lines.emplace_back();
    for (std::size_t i = 0; i < seeding.entries.size(); ++i) {
        const SeedingEntry& entry = seeding.entries[i];
        const std::string number = padLeft(entry.player, 3);
        std::string line = "(" + number + ") " + entry.name;
        if (method == PlayoffMethod::ByRanking) line = padLeft(entry.seed, 3) + " " + line;
        lines.push_back(line);
        if (i % 2 == 1) lines.emplace_back();
    }
    return lines;
}

PlayoffOutcome MakePlayoff(Tournament& tournament, Services& services, std::string_view typed,
                           PlayoffMethod method) {
    PlayoffOutcome outcome;
    auto n = parseInteger(typed, 1, 99);
    // This order matters: the size must be a supported bracket before the player count is
    // compared, and a refusal here leaves the tournament untouched.
    if (!n || BracketOrder(*n).empty() || tournament.activePlayerCount() < *n) return outcome;
    // A first row without a player number counts as empty standings too. Standings already filled
    // are used as they are, not recomputed.
    if (tournament.standings.size() == 0 || tournament.standings.at(1).playerNumber == 0) {
        ComputeStandings(tournament);
    }
    // The active players the standings rank must fill the bracket.
    if (static_cast<int>(playoffPlayers(tournament, *n).size()) < *n) return outcome;
    // Reseeding waits until the request can no longer be refused, and ranking never touches the
    // generator.
    if (method == PlayoffMethod::RandomDraw) services.random.reseed();
    SeedingFile seeding = makeSeeding(tournament, *n, method, services.random);
    outcome.accepted = true;
    // The lines must be made before the seeding is moved into the outcome.
    outcome.lines = bracketLines(seeding, method);
    outcome.seeding = std::move(seeding);
    return outcome;
}

std::vector<std::string> playoffPrintLines(const std::string& pageHeading,
                                           const SeedingFile& seeding) {
    std::vector<std::string> lines;
    lines.emplace_back();
    lines.push_back(pageHeading + " 1");
    lines.emplace_back();
    lines.push_back(std::string(TitleIndent) + "Single Elimination Playoff");
    lines.emplace_back();
    lines.push_back(std::string(TitleIndent) + "Method: " + seeding.method);
    lines.emplace_back();
    lines.emplace_back();
    const int n = static_cast<int>(seeding.entries.size());
    // 15 - 3n/4 spaces: 12 for 4 players, 9 for 8, 3 for 16; never below none.
    const std::string indent(static_cast<std::size_t>(std::max(0, (60 - 3 * n + 2) / 4)), ' ');
    for (int j = 0; j < n; ++j) {
        const SeedingEntry& entry = seeding.entries[j];
        lines.push_back(indent + padLeft(entry.seed, 2) + " (" + padLeft(entry.player, 3) + ") " +
                        entry.name);
        if (j % 2 == 1) lines.emplace_back();
    }
    return lines;
}

bool PrintPlayoff(const Tournament& tournament, Dialogs& dialogs, Printer& printer,
                  const SeedingFile& seeding) {
    // Printer setup comes first, so a cancelled dialog ends the call before a page is built.
    if (!SetUpPrinter(printer, dialogs)) return false;
    Printout printout;
    printout.pages.push_back(playoffPrintLines(tournament.session.pageHeading, seeding));
    return sendPrintout(printout, printer);
}

}  // namespace quorvane
