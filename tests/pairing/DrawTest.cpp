#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DrawFixtures.h"
#include "pairing/Draw.h"

namespace quorvane {
namespace {

using test::Game;
using test::haveMet;
using test::makeTournament;
using test::playHistory;
using ::testing::ElementsAre;

struct Table {
    int a;
    int b;
    bool operator==(const Table&) const = default;
};

std::vector<Table> tablesOf(const Tournament& t, int round) {
    std::vector<Table> tables;
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (t.matchTable.get(round, TableNumber, table) == 0) break;
        tables.push_back(
            {t.matchTable.get(round, PlayerA, table), t.matchTable.get(round, PlayerB, table)});
    }
    return tables;
}

DrawResult draw(Tournament& t, TextDrawPanel& panel, std::uint64_t seed = 1) {
    Random random;
    random.seed(seed);
    return DrawRound(t, random, panel);
}

TEST(DrawRound, RefusesTooFewActivePlayersAndChangesNothing) {
    // 16 records for 8 rounds, but one of them has been deleted.
    Tournament t = makeTournament(16, 8);
    t.player(5).dropOutRound = DeletedBeforeStart;
    t.matchTable.set(1, TableNumber, 1, 1);
    t.matchTable.set(1, PlayerA, 1, 3);
    TextDrawPanel panel;
    panel.print("greeting");

    DrawResult result = draw(t, panel);

    EXPECT_EQ(result.outcome, DrawOutcome::TooFewPlayers);
    EXPECT_EQ(result.message, "Too few players for a Swiss-Draw.\nMinimum number of players is 16");
    EXPECT_TRUE(panel.lines().empty());
    EXPECT_EQ(t.matchTable.get(1, PlayerA, 1), 3);
}

TEST(DrawRound, RandomDrawOfAnOddFieldGivesOneActivePlayerTheBye) {
    std::set<int> byes;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        Tournament t = makeTournament(10, 4);
        t.player(2).dropOutRound = DeletedBeforeStart;
        TextDrawPanel panel;
        DrawResult result = draw(t, panel, seed);

        ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
        EXPECT_EQ(result.method, DrawMethod::RandomDraw);
        ASSERT_NE(result.byePlayer, 0);
        EXPECT_NE(result.byePlayer, 2);
        byes.insert(result.byePlayer);
        EXPECT_EQ(t.scoreSheet.get(1, Opponent, result.byePlayer), ByeMarker);
        EXPECT_EQ(t.scoreSheet.get(1, Points, result.byePlayer), t.setup.pointsBye);
        std::multiset<int> seated;
        for (const Table& table : tablesOf(t, 1)) seated.insert({table.a, table.b});
        std::multiset<int> expected;
        for (int p = 1; p <= 10; ++p) {
            if (p != 2 && p != result.byePlayer) expected.insert(p);
        }
        EXPECT_EQ(seated, expected);
        EXPECT_THAT(panel.lines(),
                    ElementsAre("", " Match Program successfully completed", "",
                                " Random Draw used", "", "", " Updating tables...."));
    }
    EXPECT_GT(byes.size(), 3u);
}

TEST(DrawRound, SplitSwissPairsTheHalvesByRating) {
    // Players by rating: r1 = 5, r2 = 2, r3 = 8, r4 = 1, r5 = 3, r6 = 6, r7 = 7; player 4 has
    // the top rating but has been deleted.
    Tournament t = makeTournament(8, 3, {1700, 1900, 1600, 2500, 2000, 1500, 1400, 1800});
    t.player(4).dropOutRound = DeletedBeforeStart;
    TextDrawPanel panel;

    DrawResult result = draw(t, panel);

    ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
    EXPECT_EQ(result.method, DrawMethod::SplitSwiss);
    EXPECT_EQ(result.byePlayer, 1);
    EXPECT_EQ(t.scoreSheet.get(1, Opponent, 1), ByeMarker);
    EXPECT_THAT(tablesOf(t, 1), ElementsAre(Table{5, 3}, Table{2, 6}, Table{8, 7}));
    EXPECT_THAT(panel.lines(), ElementsAre("", " Match Program successfully completed", "",
                                           " Split Method used", "", "", " Updating tables...."));
}

TEST(DrawRound, SplitSwissPlacesTheHigherNumberFirstAmongEqualRatings) {
    Tournament t = makeTournament(4, 2, {1600, 1600, 1600, 1600});
    TextDrawPanel panel;
    ASSERT_EQ(draw(t, panel).outcome, DrawOutcome::Drawn);
    EXPECT_THAT(tablesOf(t, 1), ElementsAre(Table{4, 2}, Table{3, 1}));
}

TEST(DrawRound, ByeOfALaterRoundGoesAtRandomToTheEligibleWithFewestPoints) {
    // Round 1: 1 beats 2, 3 beats 4, 5 and 6 draw, 7 had a bye worth 0 points. Players 2, 4
    // and 7 have 0 points, but 7 has had his bye.
    std::set<int> byes;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Tournament t = makeTournament(7, 3);
        t.setup.pointsBye = 0;
        playHistory(t, {{1, 1, 2, 3, 0}, {1, 3, 4, 3, 0}, {1, 5, 6, 1, 1}, {1, 7, ByeMarker, 0, 0}},
                    1);
        t.setup.pointsBye = 6;
        TextDrawPanel panel;
        DrawResult result = draw(t, panel, seed);

        ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
        EXPECT_EQ(result.method, DrawMethod::ClassicSwiss);
        EXPECT_TRUE(result.byePlayer == 2 || result.byePlayer == 4) << result.byePlayer;
        byes.insert(result.byePlayer);
        EXPECT_EQ(t.scoreSheet.get(2, Opponent, result.byePlayer), ByeMarker);
        EXPECT_EQ(t.scoreSheet.get(2, Points, result.byePlayer), 6);
        std::vector<Table> tables = tablesOf(t, 2);
        ASSERT_EQ(tables.size(), 3u);
        for (const Table& table : tables) {
            EXPECT_NE(table.a, result.byePlayer);
            EXPECT_NE(table.b, result.byePlayer);
            EXPECT_FALSE(haveMet(t, table.a, table.b));
        }
        EXPECT_THAT(panel.lines(),
                    ElementsAre("", " Match Program successfully completed", "",
                                " Classic Swiss Method used", "", " Updating tables...."));
    }
    EXPECT_EQ(byes, (std::set<int>{2, 4}));
}

TEST(DrawRound, ClassicSwissPutsTheTopAtTableOneAndReshufflesTheLastFourAtLevelZero) {
    // Round 1 leaves 3 and 1 on top with 3 points; 2, 4, 5, 6 have 0 (5-6 ended 0-0).
    int reshuffled = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Tournament t = makeTournament(6, 2);
        playHistory(t, {{1, 1, 2, 3, 0}, {1, 3, 4, 3, 0}, {1, 5, 6, 0, 0}}, 1);
        TextDrawPanel panel;
        DrawResult result = draw(t, panel, seed);

        ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
        std::vector<Table> tables = tablesOf(t, 2);
        ASSERT_EQ(tables.size(), 3u);
        EXPECT_EQ(std::set<int>({tables[0].a, tables[0].b}), (std::set<int>{1, 3}));
        for (const Table& table : tables) EXPECT_FALSE(haveMet(t, table.a, table.b));
        // When the last two left are 5 and 6, who met, the last four are reshuffled at level
        // 0, which the window does not mention.
        EXPECT_LE(result.iterationLevel, 1);
        if (result.iterationLevel == 0) ++reshuffled;
        for (const std::string& line : panel.lines()) {
            EXPECT_EQ(line.find("Iteration level"), std::string::npos);
        }
    }
    EXPECT_GT(reshuffled, 0);
}

// Ten active players for four rounds after three completed: the top six (players 1..6) have
// always met players who dropped out since; players 7..10 are at the bottom. In bottomMet, 7
// met 8, 9 and 10, who met each other too; otherwise 8, 9 and 10 never met each other.
Tournament bottomTournament(int rounds, bool bottomMet) {
    Tournament t = makeTournament(20, rounds);
    std::vector<Game> games;
    for (int r = 1; r <= 3; ++r) {
        for (int p = 1; p <= 6; ++p) games.push_back({r, p, 10 + p, 3, 0});
    }
    // 7 beats 8, then draws 0-0 with 9 and 10.
    games.push_back({1, 7, 8, 3, 0});
    games.push_back({2, 7, 9, 0, 0});
    games.push_back({3, 7, 10, 0, 0});
    if (bottomMet) {
        games.push_back({1, 9, 10, 0, 0});
        games.push_back({2, 8, 10, 0, 0});
        games.push_back({3, 8, 9, 0, 0});
    } else {
        games.push_back({1, 9, 17, 0, 0});
        games.push_back({1, 10, 18, 0, 0});
        games.push_back({2, 8, 19, 0, 0});
        games.push_back({2, 10, 20, 0, 0});
        games.push_back({3, 8, 17, 0, 0});
        games.push_back({3, 9, 18, 0, 0});
    }
    playHistory(t, games, 3);
    for (int p = 11; p <= 20; ++p) t.player(p).dropOutRound = 4;
    return t;
}

TEST(DrawRound, IterationWidensTheWindowAndNamesItsLevel) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Tournament t = bottomTournament(4, false);
        TextDrawPanel panel;
        DrawResult result = draw(t, panel, seed);

        ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
        // Player 7 has met every other bottom player: the window of the last four fails and
        // the one of the last six succeeds.
        EXPECT_EQ(result.iterationLevel, 3);
        std::vector<Table> tables = tablesOf(t, 4);
        ASSERT_EQ(tables.size(), 5u);
        for (const Table& table : tables) EXPECT_FALSE(haveMet(t, table.a, table.b));
        EXPECT_THAT(panel.lines(), ElementsAre("", " Match Program successfully completed", "",
                                               " Classic Swiss Method used", "",
                                               " Iteration level 3", "", " Updating tables...."));
    }
}

TEST(DrawRound, FailsWhenTheLowerPartIsExhausted) {
    const struct {
        int rounds;
        std::string message;
    } cases[] = {
        {4,
         "It was not impossible to make a full match program according\nto the classic Swiss "
         "method.\n Please try again."},
        {5,
         "It was not impossible to make a full match program according\nto the classic Swiss "
         "method.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rounds);
        Tournament t = bottomTournament(c.rounds, true);
        Tournament before = t;
        TextDrawPanel panel;
        panel.print("greeting");
        DrawResult result = draw(t, panel);

        EXPECT_EQ(result.outcome, DrawOutcome::ClassicSwissFailed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_TRUE(panel.lines().empty());
        EXPECT_TRUE(tablesOf(t, 4).empty());
        EXPECT_EQ(t.roundState.currentRound, 3);
        EXPECT_EQ(t.roundState.roundsCompleted, 3);
        for (int rank = 1; rank <= 20; ++rank) {
            EXPECT_EQ(t.standings.at(rank).playerNumber, before.standings.at(rank).playerNumber);
        }
    }
}

TEST(DrawRound, SevereErrorWhenTheStandingsDoNotMatchTheRecords) {
    Tournament t = makeTournament(8, 2);
    playHistory(t, {{1, 1, 2, 3, 0}, {1, 3, 4, 3, 0}, {1, 5, 6, 3, 0}, {1, 7, 8, 3, 0}}, 1);
    // The standings name one player twice and another not at all.
    t.standings.at(8).playerNumber = t.standings.at(7).playerNumber;
    TextDrawPanel panel;
    DrawResult result = draw(t, panel);

    EXPECT_EQ(result.outcome, DrawOutcome::SevereError);
    EXPECT_EQ(result.message, SevereErrorMessage);
    EXPECT_TRUE(tablesOf(t, 2).empty());
    std::set<int> ranked;
    for (int rank = 1; rank <= 8; ++rank) ranked.insert(t.standings.at(rank).playerNumber);
    EXPECT_EQ(ranked.size(), 8u);
}

TEST(DrawRound, RedrawReplacesTheTablesCompletely) {
    Tournament t = makeTournament(10, 3);
    TextDrawPanel panel;
    ASSERT_EQ(draw(t, panel, 1).outcome, DrawOutcome::Drawn);
    ASSERT_EQ(tablesOf(t, 1).size(), 5u);
    // The director redraws round 1 after one player was deleted.
    t.player(10).dropOutRound = DeletedBeforeStart;
    t.matchTable.set(1, ResultA, 5, 3);
    ASSERT_EQ(draw(t, panel, 2).outcome, DrawOutcome::Drawn);

    std::vector<Table> tables = tablesOf(t, 1);
    ASSERT_EQ(tables.size(), 4u);
    for (int item = TableNumber; item <= ResultB; ++item) {
        EXPECT_EQ(t.matchTable.get(1, item, 5), 0) << item;
    }
    for (const Table& table : tables) {
        EXPECT_NE(table.a, 10);
        EXPECT_NE(table.b, 10);
    }
}

TEST(DrawRound, RefusesToDrawPastARoundInProgress) {
    Tournament t = makeTournament(8, 3);
    TextDrawPanel panel;
    ASSERT_EQ(draw(t, panel).outcome, DrawOutcome::Drawn);
    t.roundState.currentRound = 1;
    std::vector<Table> round1 = tablesOf(t, 1);

    EXPECT_EQ(draw(t, panel).outcome, DrawOutcome::SevereError);
    EXPECT_EQ(tablesOf(t, 1), round1);
    EXPECT_TRUE(tablesOf(t, 2).empty());
}

}  // namespace
}  // namespace quorvane
