/*
 * Compares a tournament's match table with its score sheet and returns the first contradiction as
 * one line of text, changing nothing. findDisagreement picks the drawn rounds, checkRound goes
 * through a round's tables and then the players without one, and checkPoints judges a table that
 * has a result. The checks build on each other: player numbers are proved in range before they
 * serve as indexes, and the seating is complete before unseated players are looked at.
 */
#include "store/Consistency.h"

#include <tuple>
#include <vector>

namespace quorvane {

namespace {

std::string where(int round, int table) {
    return "Round " + std::to_string(round) + ", table " + std::to_string(table) + ": ";
}

std::string wherePlayer(int round, int player) {
    return "Round " + std::to_string(round) + ", player " + std::to_string(player) + ": ";
}

// The points of a table's two players, checked against the stored result where the digits
// alone decide them.
std::optional<std::string> checkPoints(const Tournament& t, int round, int table, int resultA,
                                       int resultB, int pointsA, int pointsB) {
    const bool stored00 = resultA == 9 && resultB == 9;
    auto says = [&](const char* what) {
        return where(round, table) + what + " (result " + std::to_string(resultA) + "-" +
               std::to_string(resultB) + ", points " + std::to_string(pointsA) + " and " +
               std::to_string(pointsB) + ")";
    };
    // With conversion a 2-1 passes whatever its points are. A stored 9-9 counts as a draw here, so
    // its points must be equal.
    if (t.setup.pointsConversion == 1) {
        const bool draw = resultA == resultB;
        if (draw && pointsA != pointsB)
            return says("a drawn match gave its players unequal points");
        if (resultA == 2 && resultB == 0 && pointsB != 0)
            return says("the loser of 2-0 has points");
        if (resultA == 0 && resultB == 2 && pointsA != 0)
            return says("the loser of 0-2 has points");
        return std::nullopt;
    }
    if (stored00) {
        // A typed 0-0 is stored as 9-9 with no points; under free scoring 9-9 may be typed too.
        if ((pointsA == 0 && pointsB == 0) || (pointsA == 9 && pointsB == 9)) return std::nullopt;
        return says("the score sheet's points are not those of the result");
    }
    if (pointsA != resultA || pointsB != resultB) {
        return says("the score sheet's points are not those of the result");
    }
    return std::nullopt;
}

std::optional<std::string> checkRound(const Tournament& t, int round, bool scoreSheetRead,
                                      std::vector<int>& seatedAt) {
    const int n = t.playerRecordCount();
    const RoundCells matches(t.matchTable, round, t.tableCount());
    const RoundCells sheet(t.scoreSheet, round, n);
    // The table of every player in this round, 0 for none.
    seatedAt.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int table = 1; table <= t.tableCount(); ++table) {
        const int number = matches(TableNumber, table);
        if (number == 0) continue;
        if (number != table) {
            return where(round, table) + "the table is numbered " + std::to_string(number);
        }
        const int a = matches(PlayerA, table);
        const int b = matches(PlayerB, table);
        // Has to come before the uses of a and b below, where they index seatedAt and select cells
        // of the score sheet.
        if (a < 1 || a > n || b < 1 || b > n) {
            return where(round, table) + "the players " + std::to_string(a) + " and " +
                   std::to_string(b) + " are not both players of the tournament";
        }
        // Tested before seating, or the loop below would report the player as sitting at this same
        // table too.
        if (a == b) {
            return where(round, table) + "player " + std::to_string(a) + " meets himself";
        }
        for (int player : {a, b}) {
            // With player 7 at tables 2 and 5, the second visit finds 2 and the message is given
            // for table 5.
            if (seatedAt[player] != 0) {
                return where(round, table) + "player " + std::to_string(player) + " is at table " +
                       std::to_string(seatedAt[player]) + " too";
            }
            seatedAt[player] = table;
        }
        const int resultA = matches(ResultA, table);
        const int resultB = matches(ResultB, table);
        if (resultA < 0 || resultA > 9 || resultB < 0 || resultB > 9) {
            return where(round, table) + "the result " + std::to_string(resultA) + "-" +
                   std::to_string(resultB) + " is not two digits";
        }
        // Without a score sheet the seating and digit checks above still run for the remaining
        // tables.
        if (!scoreSheetRead) continue;
        const int opponentA = sheet(Opponent, a);
        const int opponentB = sheet(Opponent, b);
        const int pointsA = sheet(Points, a);
        const int pointsB = sheet(Points, b);
        // Each tuple holds a player, the opponent the sheet gives him and the one the match table
        // gives him. An opponent of 0 passes here, because whether it is right depends on the
        // result, which is looked at next.
        for (auto [player, opponent, other] :
             {std::tuple{a, opponentA, b}, std::tuple{b, opponentB, a}}) {
            if (opponent != 0 && opponent != other) {
                return where(round, table) + "the score sheet gives player " +
                       std::to_string(player) + " the opponent " + std::to_string(opponent) +
                       " instead of " + std::to_string(other);
            }
        }
        // Two zeros can mean "no result" because a typed 0-0 is stored with other digits.
        const bool hasResult = resultA != 0 || resultB != 0;
        if (hasResult) {
            if (opponentA == 0 || opponentB == 0) {
                return where(round, table) +
                       "the result is in the match table but not in the score sheet";
            }
            if (auto wrong = checkPoints(t, round, table, resultA, resultB, pointsA, pointsB)) {
                return wrong;
            }
        } else if (pointsA != 0 || pointsB != 0) {
            return where(round, table) +
                   "the score sheet has points for a table without a result in the match table";
        }
    }
    if (!scoreSheetRead) return std::nullopt;
    // Runs after the table loop; any earlier, a player of a later table would look unseated.
    for (int player = 1; player <= n; ++player) {
        if (seatedAt[player] != 0) continue;
        const int opponent = sheet(Opponent, player);
        if (opponent != 0 && opponent != ByeMarker) {
            return wherePlayer(round, player) + "the score sheet gives the opponent " +
                   std::to_string(opponent) + ", but the player has no table";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findDisagreement(const Tournament& t, bool scoreSheetRead) {
    std::vector<int> seatedAt;
    for (int round = 1; round <= t.roundState.currentRound && round <= t.setup.maxRounds; ++round) {
        // A round whose table 1 has no number is skipped without ending the search, so later
        // rounds are still checked.
        if (t.matchTable.get(round, TableNumber, 1) < 1) continue;
        if (auto disagreement = checkRound(t, round, scoreSheetRead, seatedAt)) return disagreement;
    }
    return std::nullopt;
}

}  // namespace quorvane
