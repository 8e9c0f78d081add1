#pragma once

#include <vector>

#include "model/Tournament.h"

namespace quorvane {

// How one completed round entered a player's resistance, as the computation took it.
struct ResistanceRound {
    int round = 0;
    // The opponent as the score sheet holds it: a player number, ByeMarker, 0 (no game) or a
    // number that is no player.
    int opponent = 0;
    int pointsEarned = 0;          // the player's own match points of the round
    bool opponentCounted = false;  // the opponent is a player, so his points were looked at
    int opponentPoints = 0;        // his match points
    int opponentByePoints = 0;     // the part of them earned in byes, taken out
    int opponentRoundsPlayed = 0;  // his rounds against a player
    bool opponentUplift = false;   // he missed rounds, so his points were multiplied
    double added = 0;              // what the round added to the running sum
    float sumAfter = 0;            // the single-precision running sum after the round
    bool countsAsPlayed = false;   // the round counts among the rounds the player played
};

// The terms that made one player's match points and resistance.
struct StandingTerms {
    int player = 0;
    int roundsCompleted = 0;
    int points = 0;
    std::vector<ResistanceRound> rounds;  // rounds 1 .. roundsCompleted
    float sum = 0;                        // the running sum of the opponents' points
    int played = 0;                       // rounds against an opponent
    bool ownUplift = false;               // 0 < played < roundsCompleted
    double uplifted = 0;                  // the sum after the own uplift (the sum without one)
    double value = 0;                     // uplifted + 0.5, rounded down next
    int resistance = 0;
};

// Asks the standings computation for the terms of one player's numbers.
struct StandingsTrace {
    int player = 0;  // the player record asked about (1 .. N); others are not traced
    StandingTerms terms;
};

// Computes every player's match points and resistance points from the score sheet of the
// completed rounds and returns one strict ranking of all player records: descending match
// points, then descending resistance, then descending player number. Dropped-out players are
// ranked too; readers skip them. With a trace, also records the terms of the traced player's
// numbers as they are computed. Reads and writes no files; changes nothing.
StandingsTable computeStandingsTable(const Tournament& tournament, StandingsTrace* trace = nullptr);

// Replaces the standings of the tournament with computeStandingsTable.
void ComputeStandings(Tournament& tournament);

}  // namespace quorvane
