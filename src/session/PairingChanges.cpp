/*
 * Lets the director exchange two players in the current round before any result is entered.
 * PlanSwap only reads: it finds a refusal, or the tables concerned and the draw rules the change
 * would break. SwapPlayers asks about broken rules, has ApplySwap change the tournament in memory,
 * saves, and either puts the old round back or notes the change in the audit log. A player's place
 * is held in two tables, the bye in the score sheet and a seat in the match table, and both must
 * agree. RoundTablesGrid and roundTableLines show the pairings from the same data.
 */
#include "session/PairingChanges.h"

#include <algorithm>
#include <string>
#include <vector>

#include "session/DrawCommand.h"
#include "store/AuditLog.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

// Where a player sits in a round: at a table (side 1 first, 2 second) or on the bye.
struct Seat {
    // 0 means no table, since tables count from 1.
    int table = 0;
    int side = 0;
    bool bye = false;
    bool placed() const { return bye || table > 0; }
};

// The score sheet is asked for the bye first, and the match table is searched only after that. A
// player found in neither comes back with placed() false.
Seat seatOf(const Tournament& t, int round, int player) {
    Seat seat;
    if (t.scoreSheet.get(round, Opponent, player) == ByeMarker) {
        seat.bye = true;
        return seat;
    }
    for (int table = 1; table <= t.tableCount(); ++table) {
        // A row without a table number is not in use this round, so whatever its player cells hold
        // is ignored.
        if (t.matchTable.get(round, TableNumber, table) <= 0) continue;
        if (t.matchTable.get(round, PlayerA, table) == player) return {table, 1, false};
        if (t.matchTable.get(round, PlayerB, table) == player) return {table, 2, false};
    }
    return seat;
}

int seatedAt(const Tournament& t, int round, int table, int side) {
    return t.matchTable.get(round, side == 1 ? PlayerA : PlayerB, table);
}

// The player must exist: the record is read without a test, so callers check isPlayer first.
std::string named(const Tournament& t, int player) {
    return std::to_string(player) + " (" + t.player(player).name + ")";
}

// Rounds 1, 3 and 5 give "rounds 1, 3 and 5", a single one "round 3". The list must not be empty.
std::string roundList(const std::vector<int>& rounds) {
    std::string text = rounds.size() == 1 ? "round " : "rounds ";
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        if (i > 0) text += i + 1 == rounds.size() ? " and " : ", ";
        text += std::to_string(rounds[i]);
    }
    return text;
}

// The rounds before the given one in which the two met.
std::vector<int> roundsMet(const Tournament& t, int before, int x, int y) {
    std::vector<int> rounds;
    for (int r = 1; r < before; ++r) {
        // Either player's entry is enough to count as a meeting.
        if (t.scoreSheet.get(r, Opponent, x) == y || t.scoreSheet.get(r, Opponent, y) == x) {
            rounds.push_back(r);
        }
    }
    return rounds;
}

// The table after the swap: the incoming player in the seat of the side given, his opponent in
// the other; the pair is named in seat order.
void checkPairing(const Tournament& t, SwapPlan& plan, int side, int incoming, int opponent) {
    const int x = side == 1 ? incoming : opponent;
    const int y = side == 1 ? opponent : incoming;
    // An empty seat or an unknown number opposite leaves no pairing to check.
    if (x < 1 || y < 1 || !t.isPlayer(x) || !t.isPlayer(y)) return;
    const std::vector<int> rounds = roundsMet(t, plan.round, x, y);
    if (!rounds.empty()) {
        plan.rulesBroken.push_back("Players " + named(t, x) + " and " + named(t, y) + " met in " +
                                   roundList(rounds));
    }
}

// Looks only at rounds before the planned one, so a bye in the present round does not count
// against the player.
void checkBye(const Tournament& t, SwapPlan& plan, int player) {
    std::vector<int> rounds;
    for (int r = 1; r < plan.round; ++r) {
        if (t.scoreSheet.get(r, Opponent, player) == ByeMarker) rounds.push_back(r);
    }
    if (!rounds.empty()) {
        plan.rulesBroken.push_back("Player " + named(t, player) +
                                   " would have a second bye (the bye of " + roundList(rounds) +
                                   ")");
    }
}

// The order of the tests matters: player numbers are checked before records are read for active()
// and names, and seats are looked up last. The round's own obstacles come first, as they hold for
// any two players.
std::string refusalOf(const Tournament& t, int round, int p, int q) {
    if (!t.drawn()) return "No round has been drawn yet";
    if (t.roundState.roundsCompleted >= round) {
        return "Round " + std::to_string(round) +
               " is completed: its pairings can no longer be changed";
    }
    if (currentRoundHasResults(t)) {
        return "Match results have been entered for round " + std::to_string(round) +
               "\nPairings can only be changed before any result is entered";
    }
    for (int player : {p, q}) {
        if (!t.isPlayer(player)) {
            return "There is no player " + std::to_string(player) + " (the players are 1 to " +
                   std::to_string(t.playerRecordCount()) + ")";
        }
    }
    if (p == q) return "A player cannot be paired against himself";
    for (int player : {p, q}) {
        if (!t.player(player).active()) {
            return "Player " + named(t, player) + " has left the tournament";
        }
    }
    for (int player : {p, q}) {
        if (!seatOf(t, round, player).placed()) {
            return "Player " + named(t, player) + " has no place in round " + std::to_string(round);
        }
    }
    return "";
}

}  // namespace

// Changes nothing in the tournament, so it can be called just to preview a swap. When refusal is
// set, the tables and rules are left unfilled.
SwapPlan PlanSwap(const Tournament& t, int p, int q) {
    SwapPlan plan;
    plan.round = t.roundState.currentRound;
    plan.refusal = refusalOf(t, plan.round, p, q);
    if (!plan.refusal.empty()) return plan;
    const Seat seatP = seatOf(t, plan.round, p);
    const Seat seatQ = seatOf(t, plan.round, q);
    // Exchanging the sides at one table brings no new opponent, so there is no rule to check. Two
    // equal table numbers of 0 cannot get here, as refusalOf demands a place for both.
    if (!seatP.bye && !seatQ.bye && seatP.table == seatQ.table) {
        // The seats of one table: the same pairing.
        plan.tables = {seatP.table};
        return plan;
    }
    if (seatP.bye || seatQ.bye) {
        // The one on the bye takes the other's seat; the other gets the bye.
        const int onBye = seatP.bye ? p : q;
        const int seated = seatP.bye ? q : p;
        const Seat seat = seatP.bye ? seatQ : seatP;
        // 3 - side is the opposite seat: 1 gives 2 and 2 gives 1. The opponent there stays where
        // he is.
        checkPairing(t, plan, seat.side, onBye, seatedAt(t, plan.round, seat.table, 3 - seat.side));
        checkBye(t, plan, seated);
        plan.tables = {seat.table, ByeTable};
        return plan;
    }
    // The tables in table order.
    const bool pFirst = seatP.table < seatQ.table;
    const Seat& upper = pFirst ? seatP : seatQ;
    const Seat& lower = pFirst ? seatQ : seatP;
    checkPairing(t, plan, upper.side, pFirst ? q : p,
                 seatedAt(t, plan.round, upper.table, 3 - upper.side));
    checkPairing(t, plan, lower.side, pFirst ? p : q,
                 seatedAt(t, plan.round, lower.table, 3 - lower.side));
    plan.tables = {std::min(seatP.table, seatQ.table), std::max(seatP.table, seatQ.table)};
    return plan;
}

// Expects a plan without refusal, made for the same p and q on the unchanged round; it makes no
// checks of its own.
void ApplySwap(Tournament& t, const SwapPlan& plan, int p, int q) {
    const int round = plan.round;
    // Both seats are read before anything is written, as the first write would already change what
    // seatOf finds.
    const Seat seatP = seatOf(t, round, p);
    const Seat seatQ = seatOf(t, round, q);
    auto seatItem = [](const Seat& seat) { return seat.side == 1 ? PlayerA : PlayerB; };
    if (seatP.bye || seatQ.bye) {
        const int onBye = seatP.bye ? p : q;
        const int seated = seatP.bye ? q : p;
        const Seat seat = seatP.bye ? seatQ : seatP;
        t.matchTable.set(round, seatItem(seat), seat.table, onBye);
        // The bye marker has to go, or seatOf would still report this player on the bye despite
        // his new seat. The points go with it.
        t.scoreSheet.set(round, Opponent, onBye, 0);
        t.scoreSheet.set(round, Points, onBye, 0);
        t.scoreSheet.set(round, Opponent, seated, ByeMarker);
        // The bye's points are entered at once, as there will be no match result to bring them.
        t.scoreSheet.set(round, Points, seated, t.setup.pointsBye);
        return;
    }
    // Between two tables only the match table changes. With both seats at one table, the same two
    // writes exchange the sides.
    t.matchTable.set(round, seatItem(seatP), seatP.table, q);
    t.matchTable.set(round, seatItem(seatQ), seatQ.table, p);
}

std::string swapQuestionText(const SwapPlan& plan) {
    std::string text = "This change breaks a rule of the draw:";
    for (const std::string& rule : plan.rulesBroken) text += "\n" + rule;
    return text + "\nMake the change all the same?";
}

// plan is filled in on each way out, so the caller can also read the refusal or the tables from
// it.
SwapOutcome SwapPlayers(Tournament& t, Services& services, int p, int q, const std::string& reason,
                        SwapPlan& plan) {
    plan = PlanSwap(t, p, q);
    if (!plan.refusal.empty()) {
        services.dialogs.message(plan.refusal);
        return SwapOutcome::Refused;
    }
    // A plan that breaks no rule goes ahead without a question.
    if (!plan.rulesBroken.empty() &&
        services.dialogs.message(swapQuestionText(plan), Buttons::OkCancel, Icon::Exclamation,
                                 SwapQuestionTitle) != Button::Ok) {
        return SwapOutcome::Cancelled;
    }
    // Copies for taking the swap back. The round state is among them because RecountAndSave is
    // given the tournament itself to work on.
    const MatchTable matches = t.matchTable;
    const ScoreSheet scores = t.scoreSheet;
    const RoundState state = t.roundState;
    ApplySwap(t, plan, p, q);
    const std::string what = "Round " + std::to_string(plan.round) + ": players " +
                             std::to_string(p) + " and " + std::to_string(q) + " swapped";
    if (!RecountAndSave(t, services, {}, what)) {
        // The files are as they were: so is the round in memory.
        t.matchTable = matches;
        t.scoreSheet = scores;
        t.roundState = state;
        return SwapOutcome::SaveFailed;
    }
    // Logged only after the save, so a swap that was taken back leaves no entry. The broken rules
    // are recorded along with the director's reason.
    AuditChange change;
    change.round = plan.round;
    change.first = p;
    change.second = q;
    change.reason = reason;
    change.rulesBroken = plan.rulesBroken;
    appendAuditLog(services, t.code, auditChangeText(change, services.clock.now()));
    return SwapOutcome::Swapped;
}

namespace {

// Gives five cells in each case, to match the grid's columns. A seat without a valid player gets
// blank cells, and the bye row leaves its second player blank.
std::vector<std::string> tableRow(const Tournament& t, int round, int table) {
    auto cellsOf = [&](int player) -> std::pair<std::string, std::string> {
        if (!t.isPlayer(player)) return {"", ""};
        return {std::to_string(player), t.player(player).name};
    };
    if (table == ByeTable) {
        for (int p = 1; p <= t.playerRecordCount(); ++p) {
            if (t.scoreSheet.get(round, Opponent, p) == ByeMarker) {
                auto [number, name] = cellsOf(p);
                return {"Bye", number, name, "", ""};
            }
        }
        return {"Bye", "", "", "", ""};
    }
    auto [numberA, nameA] = cellsOf(t.matchTable.get(round, PlayerA, table));
    auto [numberB, nameB] = cellsOf(t.matchTable.get(round, PlayerB, table));
    return {std::to_string(table), numberA, nameA, numberB, nameB};
}

bool hasBye(const Tournament& t, int round) {
    for (int p = 1; p <= t.playerRecordCount(); ++p) {
        if (t.scoreSheet.get(round, Opponent, p) == ByeMarker) return true;
    }
    return false;
}

}  // namespace

Grid RoundTablesGrid(const Tournament& t) {
    const int round = t.roundState.currentRound;
    Grid grid;
    grid.caption = "Pairings of round " + std::to_string(round);
    // Only the heading row is sized here; the rows for the tables are appended below as they are
    // found.
    grid.resize(1, 5);
    grid.cells[0] = {"Table", "No.", "First player", "No.", "Second player"};
    const int widths[] = {700, 600, 3000, 600, 3000};
    for (int c = 0; c < 5; ++c) {
        grid.columns[c].widthTwips = widths[c];
        // Columns 2 and 4 hold the names and are set left; the other three are set right.
        const bool number = c != 2 && c != 4;
        grid.columns[c].headingAlign = number ? CellAlign::Right : CellAlign::Left;
        grid.columns[c].bodyAlign = number ? CellAlign::Right : CellAlign::Left;
    }
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (t.matchTable.get(round, TableNumber, table) <= 0) continue;
        grid.cells.push_back(tableRow(t, round, table));
    }
    // The bye comes last, after the tables, and has a row only when a player has it.
    if (hasBye(t, round)) grid.cells.push_back(tableRow(t, round, ByeTable));
    return grid;
}

// Takes the tables of a plan, ByeTable included, and reads the round as it stands at the call:
// before ApplySwap it gives the old pairings, afterwards the new ones. Empty cells keep their
// tabs, so a bye line has four tabs like any other.
std::vector<std::string> roundTableLines(const Tournament& t, const std::vector<int>& tables) {
    std::vector<std::string> lines;
    for (int table : tables) {
        const std::vector<std::string> cells = tableRow(t, t.roundState.currentRound, table);
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) line += (c > 0 ? "\t" : "") + cells[c];
        lines.push_back(line);
    }
    return lines;
}

}  // namespace quorvane
