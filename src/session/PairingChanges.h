#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Grid.h"

namespace quorvane {

// --- The director's changes to the pairing of the current round. -----------------------------
// Two players of the round change places: players at two tables swap seats, a player and the
// bye player swap (the bye moves with its points), two players of one table exchange the first
// and second seat. A change is made only before any result of the round is entered.

// Stands for the bye in a list of tables.
inline constexpr int ByeTable = 0;

// What a swap of players p and q would do, checked before anything changes.
struct SwapPlan {
    int round = 0;
    // Refused outright (a swap that cannot be made); empty when it can be made.
    std::string refusal;
    // The rules it breaks, for the director to confirm: a repeat pairing, a second bye.
    std::vector<std::string> rulesBroken;
    // The tables it changes, in table order, then ByeTable when the bye moves.
    std::vector<int> tables;
};
SwapPlan PlanSwap(const Tournament& tournament, int p, int q);

// Makes a planned swap in memory (the match table and the bye in the score sheet).
void ApplySwap(Tournament& tournament, const SwapPlan& plan, int p, int q);

enum class SwapOutcome {
    Swapped,    // changed, saved, and written to the audit log
    Refused,    // after its message; nothing changed
    Cancelled,  // the director did not confirm a broken rule; nothing changed
    SaveFailed  // the save failed (after its message); the swap is taken back in memory
};

// The text of the question that asks the director to confirm the broken rules.
std::string swapQuestionText(const SwapPlan& plan);
inline constexpr const char* SwapQuestionTitle = "Change pairings";

// Swaps players p and q of the current round: refuses with a message, asks OK/Cancel when a rule
// is broken, then saves through the save sequence (kept in the round history as "Round R:
// players P and Q swapped") and appends the change (with the reason and the rules confirmed) to
// the audit log. plan receives what was checked.
SwapOutcome SwapPlayers(Tournament& tournament, Services& services, int p, int q,
                        const std::string& reason, SwapPlan& plan);

// The tables of the current round: a heading row, then one row a table (table, first player's
// number and name, second player's number and name) and a last row for the bye ("Bye", its
// player's number and name).
Grid RoundTablesGrid(const Tournament& tournament);
// The rows of the grid for the given tables (ByeTable: the bye row), cells separated by TAB.
std::vector<std::string> roundTableLines(const Tournament& tournament,
                                         const std::vector<int>& tables);

}  // namespace quorvane
