/*
 * Checks result digits against the scoring in force, turns them into points and stores both.
 * RecordResult is the one function here that changes the tournament: after its checks it writes
 * the digits to the match table, and the opponents and points to the score sheet. A 0-0 is kept as
 * 9 and 9 because two zeros mean that there is no result; hasResult and isNilResult both depend on
 * that coding.
 */
#include "results/Results.h"

#include <vector>

namespace quorvane {

namespace {

bool isDigitValue(int value) { return value >= 0 && value <= 9; }

// Under 3-1-0 scoring a player's match points are 3 per won duel and 1 per drawn one.
bool isThreeOneZeroPair(int first, int second) {
    // Tries each split of up to three duels into won, drawn and lost. For 4-1 it finds one won and
    // one drawn, 3 + 1 and 0 + 1; for 5-1 no split fits and the pair is refused.
    for (int drawn = 0; drawn <= 3; ++drawn) {
        for (int won = 0; won + drawn <= 3; ++won) {
            for (int lost = 0; won + drawn + lost <= 3; ++lost) {
                if (3 * won + drawn == first && 3 * lost + drawn == second) return true;
            }
        }
    }
    return false;
}

bool isBestOfThreeScore(int first, int second) {
    if (first < 0 || second < 0 || first > 2 || second > 2) return false;
    // 2-2 would need four decided duels in a match of three; unfinished scores such as 1-0 or 0-0
    // pass.
    return !(first == 2 && second == 2);
}

}  // namespace

bool IsValidResult(const Tournament& tournament, int first, int second) {
    if (!isDigitValue(first) || !isDigitValue(second)) return false;
    // 1. Plain 3-1-0 scoring of three duels: only the sums of duel points are possible.
    if (tournament.session.validateResults) return isThreeOneZeroPair(first, second);
    // 2. Points conversion: the digits are duels won in a best-of-3 match.
    if (tournament.setup.pointsConversion == 1) return isBestOfThreeScore(first, second);
    // 3. Any other scoring: every pair of digits.
    return true;
}

namespace {

// "a", "a or b", "a, b or c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

std::string acceptedResultsText(const Tournament& tournament) {
    std::vector<std::string> wins, draws;
    bool everyPair = true;
    // All 100 digit pairs are put to IsValidResult, so the text follows a change of the rules
    // there by itself.
    for (int first = 0; first <= 9; ++first) {
        for (int second = 0; second <= 9; ++second) {
            if (!IsValidResult(tournament, first, second)) {
                everyPair = false;
                continue;
            }
            const std::string pair = std::to_string(first) + "-" + std::to_string(second);
            if (first > second) wins.push_back(pair);
            // 0-0 is held back here because its meaning depends on the scoring: it joins the draws
            // under points conversion and is named as both lost otherwise.
            if (first == second && first > 0) draws.push_back(pair);
        }
    }
    if (everyPair) {
        return "Any two digits: the first player's points, then the second's; both lost 0-0";
    }
    // Under points conversion the digits are duels won, and 0-0 counts as a draw.
    const bool conversion = tournament.setup.pointsConversion == 1;
    if (conversion && IsValidResult(tournament, 0, 0)) draws.push_back("0-0");
    std::string text = (conversion ? "Duels won: win " : "Win ") + listed(wins);
    if (!draws.empty()) text += ", draw " + listed(draws);
    if (!conversion && IsValidResult(tournament, 0, 0)) text += ", both lost 0-0";
    return text;
}

std::pair<int, int> resultPoints(const TournamentSetup& setup, int first, int second) {
    if (setup.pointsConversion != 1) {
        if (first == 0 && second == 0) return {0, 0};
        return {first, second};
    }
    // Equal digits, 0-0 included, give both players the draw points under conversion.
    if (first == second) return {setup.pointsDraw, setup.pointsDraw};
    if (first == 2 && second == 0) return {setup.pointsWin20, 0};
    if (first == 2 && second == 1) return {setup.pointsWin21, setup.pointsLoss12};
    if (first == 1 && second == 0) return {setup.pointsWin10, setup.pointsLoss01};
    if (first == 0 && second == 2) return {0, setup.pointsWin20};
    if (first == 1 && second == 2) return {setup.pointsLoss12, setup.pointsWin21};
    if (first == 0 && second == 1) return {setup.pointsLoss01, setup.pointsWin10};
    return {0, 0};
}

bool isDrawnTable(const Tournament& tournament, int round, int table) {
    return tournament.matchTable.contains(round, TableNumber, table) &&
           tournament.matchTable.get(round, TableNumber, table) > 0;
}

bool hasResult(const Tournament& tournament, int round, int table) {
    // One non-zero digit is enough, since a 3-0 has a zero on one side.
    return tournament.matchTable.get(round, ResultA, table) != 0 ||
           tournament.matchTable.get(round, ResultB, table) != 0;
}

bool isNilResult(const Tournament& tournament, int round, int table) {
    const MatchTable& matches = tournament.matchTable;
    if (matches.get(round, ResultA, table) != 9 || matches.get(round, ResultB, table) != 9) {
        return false;
    }
    // RecordResult accepts no typed 9-9 under conversion, so the two nines can stand for nothing
    // but a 0-0.
    if (tournament.setup.pointsConversion == 1) return true;
    const ScoreSheet& sheet = tournament.scoreSheet;
    const int a = matches.get(round, PlayerA, table);
    const int b = matches.get(round, PlayerB, table);
    // Without two player records there are no points to compare, and the nines are taken as a 0-0.
    if (!tournament.isPlayer(a) || !tournament.isPlayer(b)) return true;
    return !(sheet.get(round, Points, a) == 9 && sheet.get(round, Points, b) == 9);
}

bool RecordResult(Tournament& tournament, int round, int table, int first, int second) {
    if (!isDrawnTable(tournament, round, table)) return false;
    if (!IsValidResult(tournament, first, second)) return false;
    MatchTable& matches = tournament.matchTable;
    // 1. The table's two players.
    const int a = matches.get(round, PlayerA, table);
    const int b = matches.get(round, PlayerB, table);
    // This is the last check. Nothing has been written before it, so a refusal leaves both tables
    // as they were.
    if (!tournament.isPlayer(a) || !tournament.isPlayer(b)) return false;
    // 2. A 0-0 is stored as 9 and 9, so that the table counts as having a result.
    const bool nil = first == 0 && second == 0;
    matches.set(round, ResultA, table, nil ? 9 : first);
    matches.set(round, ResultB, table, nil ? 9 : second);
    // 3. Each player's opponent.
    ScoreSheet& sheet = tournament.scoreSheet;
    sheet.set(round, Opponent, a, b);
    sheet.set(round, Opponent, b, a);
    // 4./5. The points, converted under points conversion; they replace earlier ones.
    const auto [pointsA, pointsB] = resultPoints(tournament.setup, first, second);
    sheet.set(round, Points, a, pointsA);
    sheet.set(round, Points, b, pointsB);
    return true;
}

}  // namespace quorvane
