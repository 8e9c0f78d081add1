#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/Tournament.h"

namespace quorvane::test {

// Adds a player record with the next number.
inline void addPlayer(Tournament& t, std::string name, int rating = 0, int dropOutRound = 0,
                      std::string member = "") {
    PlayerRecord p;
    p.number = t.playerRecordCount() + 1;
    p.name = std::move(name);
    p.rating = rating;
    p.dropOutRound = dropOutRound;
    p.memberNumber = std::move(member);
    t.players.push_back(p);
}

// A loaded tournament with no players yet, arrays sized for the capacity.
inline Tournament emptyTournament(const std::string& name, const std::string& heading) {
    Tournament t;
    t.code = "Y143";
    t.roundState.partnerCode = "Y143";
    t.setup.name = name;
    t.session.tournamentLoaded = true;
    t.session.pageHeading = heading;
    t.sizeArrays();
    return t;
}

// The player lists' tournament: an active player, one deleted before the start, one out from
// round 4, two names that differ in case only, a name that begins a longer one and a name of
// the full 23 characters. Without rated/sanctioned the ratings are 0 and member numbers empty.
inline Tournament playerListTournament(bool rated, bool sanctioned) {
    Tournament t = emptyTournament("Spring Open", "QRV 2.1  Spring Open 01-05-2026 at 09:30 Page");
    t.setup.rated = rated ? 1 : 0;
    t.setup.sanctioned = sanctioned ? 1 : 0;
    struct Row {
        const char* name;
        int rating;
        int dropOut;
        const char* member;
    };
    const Row rows[] = {
        {"Anna Berg", 1720, 0, "DC1001"}, {"carl dahl", 1600, 99, "JOE001"},
        {"Bo Ek", 1850, 4, "DC1003"},     {"anna berg", 1500, 0, "TEMP01"},
        {"Anna", 1400, 0, "DC1005"},      {"Zacharias Lundqvist-Ohm", 1990, 0, "12345678"}};
    for (const Row& row : rows) {
        addPlayer(t, row.name, rated ? row.rating : 0, row.dropOut, sanctioned ? row.member : "");
    }
    return t;
}

// Sets one table of a round.
inline void setTable(Tournament& t, int round, int table, int a, int b, int resultA = 0,
                     int resultB = 0) {
    t.matchTable.set(round, TableNumber, table, table);
    t.matchTable.set(round, PlayerA, table, a);
    t.matchTable.set(round, PlayerB, table, b);
    t.matchTable.set(round, ResultA, table, resultA);
    t.matchTable.set(round, ResultB, table, resultB);
    // A table with a result has it in the score sheet too, as RecordResult leaves it.
    if (resultA != 0 || resultB != 0) {
        const bool nil = resultA == 9 && resultB == 9;
        t.scoreSheet.set(round, Opponent, a, b);
        t.scoreSheet.set(round, Opponent, b, a);
        t.scoreSheet.set(round, Points, a, nil ? 0 : resultA);
        t.scoreSheet.set(round, Points, b, nil ? 0 : resultB);
    }
}

// Seven players, round 1 completed and round 2 being played. Round 1: 1-2 3-0, 3-4 1-1,
// 5-6 0-3, bye 7. Round 2: 6-2 0-0 (stored 9/9), 1-3 0-3 (only the second player scored),
// 4-7 without result, bye 5. Players 1 and 6 have the same name.
inline Tournament sevenPlayerTournament() {
    Tournament t = emptyTournament("Autumn Cup", "QRV 2.1  Autumn Cup 12-10-2026 at 18:05 Page");
    for (const char* name :
         {"Lee", "Maja Holm", "Ola Nord", "Siv Alm", "Per Sand", "Lee", "Kim Vik"}) {
        addPlayer(t, name);
    }
    setTable(t, 1, 1, 1, 2, 3, 0);
    setTable(t, 1, 2, 3, 4, 1, 1);
    setTable(t, 1, 3, 5, 6, 0, 3);
    t.scoreSheet.set(1, Opponent, 7, ByeMarker);
    t.scoreSheet.set(1, Points, 7, 6);
    setTable(t, 2, 1, 6, 2, 9, 9);
    setTable(t, 2, 2, 1, 3, 0, 3);
    setTable(t, 2, 3, 4, 7);
    t.scoreSheet.set(2, Opponent, 5, ByeMarker);
    t.scoreSheet.set(2, Points, 5, 6);
    t.roundState.currentRound = 2;
    t.roundState.roundsCompleted = 1;
    t.closePlayerList();
    // The standings after round 1: player, points, resistance.
    const int standings[][3] = {{7, 6, 9}, {6, 3, 7}, {1, 3, 3}, {3, 1, 4},
                                {4, 1, 2}, {5, 0, 3}, {2, 0, 3}};
    t.standings.ranks.assign(8, Standing{});
    for (int rank = 1; rank <= 7; ++rank) {
        t.standings.at(rank) = {standings[rank - 1][1], standings[rank - 1][2],
                                standings[rank - 1][0]};
    }
    return t;
}

// A tournament of 2 x tables players, every one paired in round 1 (no bye), round 1 drawn.
inline Tournament manyTablesTournament(int tables) {
    Tournament t = emptyTournament("Big Event", "QRV 2.1  Big Event 02-02-2026 at 08:00 Page");
    for (int p = 1; p <= 2 * tables; ++p) addPlayer(t, "Player " + std::to_string(p));
    for (int table = 1; table <= tables; ++table) setTable(t, 1, table, 2 * table - 1, 2 * table);
    t.roundState.currentRound = 1;
    return t;
}

// A full event in its second round: 998 players (names of every length up to the full 23
// characters, a few alike but for case), round 1 completed, round 2 drawn with the first
// `resultsIn` tables given a result. The standings after round 1 put the winners first.
inline Tournament fullRoundTournament(int resultsIn = 300) {
    Tournament t = emptyTournament("Nordic Card Championship", "QRV 2.1  Nordic Page");
    const char* first[] = {"Anna", "Bo", "Carl-Johan", "Dorte", "Erik", "Maximiliane", "Ib"};
    const char* last[] = {"Berg", "Holm", "Lundqvist-Ohm", "Vik", "Friis-Christensen", "ALM"};
    for (int p = 1; p <= 998; ++p) {
        // The number last, so that names cut to 23 characters stay apart.
        const std::string number = " " + std::to_string(p);
        const std::string name =
            (std::string(first[p % 7]) + " " + last[(p / 7) % 6]).substr(0, 23 - number.size()) +
            number;
        addPlayer(t, name);
    }
    for (int table = 1; table <= 499; ++table) {
        setTable(t, 1, table, 2 * table - 1, 2 * table, 6, 3);
        // Round 2: winners meet winners, losers meet losers.
        const int a = 4 * ((table - 1) / 2) + ((table - 1) % 2 == 0 ? 1 : 2);
        const int b = a == 997 ? 998 : a + 2;
        if (table <= resultsIn) {
            setTable(t, 2, table, a, b, 3, 6);
        } else {
            setTable(t, 2, table, a, b);
        }
    }
    t.roundState.currentRound = 2;
    t.roundState.roundsCompleted = 1;
    t.closePlayerList();
    t.standings.ranks.assign(999, Standing{});
    for (int rank = 1; rank <= 998; ++rank) {
        const int player = rank <= 499 ? 2 * rank - 1 : 2 * (rank - 499);
        t.standings.at(rank) = {rank <= 499 ? 6 : 3, 9 - rank % 7, player};
    }
    return t;
}

// Tournament C300 of `players` players named "Player p" after `completed` rounds, ranked by
// number (player p at rank p), as the playoff seats them.
inline Tournament rankedByNumber(int players, int completed) {
    Tournament t;
    t.code = "C300";
    t.roundState.partnerCode = "C300";
    t.session.tournamentLoaded = true;
    t.session.pageHeading = "QRV 2.1  Cup 01-05-2026 at 10:00 Page";
    for (int p = 1; p <= players; ++p) {
        t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
    }
    t.sizeArrays();
    t.roundState.currentRound = completed;
    t.roundState.roundsCompleted = completed;
    t.standings.ranks.assign(1, Standing{});
    for (int p = 1; p <= players; ++p) t.standings.ranks.push_back({0, 0, p});
    return t;
}

}  // namespace quorvane::test
