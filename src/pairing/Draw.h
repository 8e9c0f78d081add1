#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "pairing/DrawPanel.h"
#include "platform/Random.h"

namespace quorvane {

// ClassicSwissComplete: the top-down pairing and its iteration found no pairing without a
// repeat, and the search over every pairing of players who have not met found one.
enum class DrawMethod { None, RandomDraw, SplitSwiss, ClassicSwiss, ClassicSwissComplete };

enum class DrawOutcome {
    Drawn,               // the round's tables are in the match table, the bye in the score sheet
    TooFewPlayers,       // nothing changed
    SevereError,         // round R cleared, counters unchanged, standings recomputed
    ClassicSwissFailed,  // the same: no pairing of the round avoids a repeat
};

// One table of a drawn round: its first and second player.
struct DrawnTable {
    int first = 0;
    int second = 0;
    friend bool operator==(const DrawnTable&, const DrawnTable&) = default;
};

// What a draw did, for the draw window to show and the audit log to keep.
struct DrawResult {
    DrawOutcome outcome = DrawOutcome::SevereError;
    DrawMethod method = DrawMethod::None;
    int iterationLevel = 1;
    // The round drawn (currentRound + 1 when the draw began).
    int round = 0;
    // The seed the generator was last given before the draw (Random::seedGiven()).
    std::uint32_t seed = 0;
    // The bye player of the new round; 0 when there is none.
    int byePlayer = 0;
    // The tables written, table 1 first (empty after a failure).
    std::vector<DrawnTable> tables;
    // The text of the message box to show after a failure (lines separated by "\n").
    std::string message;
};

// Pairs round currentRound + 1: Random Draw in round 1 of an unrated tournament, Split Swiss in
// round 1 of a rated one, Classic Swiss from the standings later, with a bye when the number of
// active players is odd. When the Classic Swiss's top-down pairing and its iteration cannot
// avoid a repeat, a search over every pairing of players who have not met takes over (the
// maximum-weight matching that keeps equal match points together), and only when no such
// pairing exists does the draw fail. Writes the round's tables into the match table and the bye
// into the score sheet and returns what it did; it shows nothing. It neither saves nor
// recounts: the caller runs the save sequence and ComputeStandings afterwards. On a failure
// (other than too few players) it recomputes the standings and returns the message to show.
// The caller reseeds the generator once per draw; the same tournament and seed give the same
// tables. Needs the standings current (ComputeStandings) and the arrays sized for the player
// list.
DrawResult DrawRound(Tournament& tournament, Random& random);

// Shows a draw in the draw window's panel. After a success: the completion lines, one item a
// line (" Match Program successfully completed", the method, the iteration level above 1, and
// " Updating tables...." without a line end, after which the caller prints "finished."), the
// light put out. After a failure: the panel cleared and the light put out.
void ShowDrawResult(DrawPanel& panel, const DrawResult& result);

// The draw shown in a panel: DrawRound followed by ShowDrawResult.
DrawResult DrawRound(Tournament& tournament, Random& random, DrawPanel& panel);

inline constexpr const char* SevereErrorMessage =
    "The programmer regrets a severe programming error.\n"
    "You may try again, but prepare for manual continuation.";

}  // namespace quorvane
