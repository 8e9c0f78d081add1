#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Seeding.h"
#include "reports/Printout.h"

namespace quorvane {

// --- The rules of a playoff played to the final. ----------------------------------------------
// Rounds and matches are numbered from 1. The players of match m of round 1 are the positions
// 2m-1 and 2m; those of match m of a later round are the winners of matches 2m-1 and 2m of the
// round before, each known once that match has its winner.

// A bracket without results for a seeding: its method, its positions, every match open.
PlayoffResults newPlayoffResults(const SeedingFile& seeding);

// The seeding a bracket was made from, as the seeding file holds it.
SeedingFile seedingOf(const PlayoffResults& results);

// True when both are the same bracket: the same method and the same players on the same seeds
// in the same positions (names may have been changed since).
bool sameBracket(const PlayoffResults& a, const PlayoffResults& b);

// The number of rounds: 2, 3 or 4 for 4, 8 or 16 players.
int playoffRoundCount(const PlayoffResults& results);

// The name of a round: "Round of 16", "Quarter-finals", "Semi-finals" or "Final".
std::string playoffRoundName(const PlayoffResults& results, int round);

struct PlayoffMatch {
    int round = 0;
    int match = 0;
    int first = 0;   // 0 while not known
    int second = 0;  // 0 while not known
    int winner = 0;  // 0 while open
};

// One match of the bracket.
PlayoffMatch playoffMatch(const PlayoffResults& results, int round, int match);

// Every match whose two players are known, round by round and in bracket order within a round:
// the matches played and those still to play.
std::vector<PlayoffMatch> knownMatches(const PlayoffResults& results);

// True once any match has a winner.
bool hasResults(const PlayoffResults& results);

// The winner of the final; 0 until it is decided.
int playoffChampion(const PlayoffResults& results);

struct PlayoffPlacing {
    std::string place;  // "1", "2", "3-4", "5-8" or "9-16"
    int player = 0;
};

// Once the final is decided: the champion, the loser of the final, then the losers of each
// earlier round (sharing the places of that round), in bracket order. Empty before.
std::vector<PlayoffPlacing> playoffPlacings(const PlayoffResults& results);

struct PlayoffWin {
    bool recorded = false;
    bool changed = false;  // an earlier winner of the match was replaced
    int round = 0;
    int match = 0;
    std::string refusal;  // why nothing was recorded, as the window says it
};

// Records that the player won his open match: the latest match he is in. When he lost that
// match, he is made its winner instead, as long as the next match of its winner has no result
// yet (the final's winner can always be changed). Refused, with a message and nothing changed,
// for a player outside the bracket, one waiting for his next opponent, and the champion.
PlayoffWin recordPlayoffWin(PlayoffResults& results, int player);

// --- What the bracket shows. -------------------------------------------------------------------

// The bracket area's lines and, for each line, the player it names (0 for none). Without a
// result, the first round as the bracket area shows it after Show; with results, each round so
// far under its name, one line a player with ">" before a match's winner, an empty line after
// every match, then, once the final is decided, the champion and the placings.
struct PlayoffView {
    std::vector<std::string> lines;
    std::vector<int> players;
    // For each line: true when its player has won the match the line belongs to.
    std::vector<bool> won;
};
PlayoffView playoffView(const PlayoffResults& results);

// The lines of the bracket in its present state (the lines of playoffView), for any display.
std::vector<std::string> playoffBracketLines(const PlayoffResults& results);

// One line a known match: round TAB match TAB first player TAB second player TAB winner (empty
// while open); then, once the final is decided, one line a placing: place TAB player.
std::vector<std::string> bracketCommandLines(const PlayoffResults& results);

// The printout of a bracket with results: the playoff page top (heading, title, method) on
// every page, then the rounds side by side where they fit in 80 columns (a winner appears in the
// next round's column), else one after another (a winner marked with ">"), and, once the final
// is decided, the champion and the placings.
Printout playoffResultsPrintout(const std::string& pageHeading, const PlayoffResults& results,
                                int linesPerPage = DefaultLinesPerPage);

}  // namespace quorvane
