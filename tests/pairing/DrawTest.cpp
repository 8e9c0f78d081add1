/*
 * Tests for `DrawRound`. A tournament is built in memory, brought to the wanted state with a
 * played history or by writing to its score sheet, drawn with a chosen seed, and then inspected.
 * The results are read from four places: the returned `DrawResult`, the match table, the score
 * sheet (where a bye is recorded) and the lines on the panel. Random choices are tested by looping
 * over fixed seeds and, where the spread matters, collecting the outcomes and judging them after
 * the loop. Draws that need the complete search are compared with an optimum worked out
 * independently here. A draw changes its tournament in place, so the seed loops build a new one on
 * every pass.
 */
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

// One table as seated. Equality respects the order, so `Table{4, 2}` differs from `Table{2, 4}`
// and an expected list also fixes who is `PlayerA`.
struct Table {
    int a;
    int b;
    bool operator==(const Table&) const = default;
};

// Reads the drawn tables of a round in table order. A round that has not been drawn gives an empty
// vector, which the tests of failed draws rely on.
std::vector<Table> tablesOf(const Tournament& t, int round) {
    std::vector<Table> tables;
    for (int table = 1; table <= t.tableCount(); ++table) {
        // Table numbers are filled from 1 without gaps, so the first 0 ends the round. An entry
        // behind a gap would not be seen here.
        if (t.matchTable.get(round, TableNumber, table) == 0) break;
        tables.push_back(
            {t.matchTable.get(round, PlayerA, table), t.matchTable.get(round, PlayerB, table)});
    }
    return tables;
}

// Seeds a new generator on every call, so the outcome depends on the tournament and the seed alone
// and not on earlier draws in the same test.
DrawResult draw(Tournament& t, TextDrawPanel& panel, std::uint64_t seed = 1) {
    Random random;
    random.seed(seed);
    return DrawRound(t, random, panel);
}

TEST(DrawRound, RefusesTooFewActivePlayersAndChangesNothing) {
    // 16 records for 8 rounds, but one of them has been deleted.
    Tournament t = makeTournament(16, 8);
    // Leaves 15 active players against the minimum of 16, two for each of the 8 rounds. Counting
    // records instead of active players would let the draw through.
    t.player(5).dropOutRound = DeletedBeforeStart;
    // Plants an entry in round 1, the round about to be drawn. If the draw cleared the old tables
    // before checking the number of players, the 3 would be gone at the end of the test.
    t.matchTable.set(1, TableNumber, 1, 1);
    t.matchTable.set(1, PlayerA, 1, 3);
    TextDrawPanel panel;
    // The panel is the exception to leaving things alone: this line must have been cleared even
    // though the draw is refused.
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
        // Nine of the ten records stay active, so the field is odd and a bye is needed. No ratings
        // are passed to `makeTournament`, and the expected method is the random draw; the tests
        // that pass ratings expect the split method.
        t.player(2).dropOutRound = DeletedBeforeStart;
        TextDrawPanel panel;
        DrawResult result = draw(t, panel, seed);

        ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
        EXPECT_EQ(result.method, DrawMethod::RandomDraw);
        ASSERT_NE(result.byePlayer, 0);
        EXPECT_NE(result.byePlayer, 2);
        byes.insert(result.byePlayer);
        // A bye takes no table. It exists only on the player's score sheet, as a marker in place
        // of the opponent together with the points for a bye.
        EXPECT_EQ(t.scoreSheet.get(1, Opponent, result.byePlayer), ByeMarker);
        EXPECT_EQ(t.scoreSheet.get(1, Points, result.byePlayer), t.setup.pointsBye);
        // A multiset keeps duplicates, so a player seated twice makes the comparison fail, where a
        // plain set would hide it. Eight seats are expected: ten records less player 2 and the
        // bye.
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
    // The 30 seeds must give the bye to at least four different players, which rules out a bye
    // that is tied to one fixed position.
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
    // The bye goes to the middle of the seven active players, not to the lowest rated. Player 1 is
    // r4 with 1700, which leaves 5, 2, 8 as the upper half and 3, 6, 7 as the lower.
    EXPECT_EQ(result.byePlayer, 1);
    EXPECT_EQ(t.scoreSheet.get(1, Opponent, 1), ByeMarker);
    // Pairs the halves position by position: first of the upper half against first of the lower,
    // 5-3, then 2-6 and 8-7. The player of the upper half is `PlayerA`.
    EXPECT_THAT(tablesOf(t, 1), ElementsAre(Table{5, 3}, Table{2, 6}, Table{8, 7}));
    EXPECT_THAT(panel.lines(), ElementsAre("", " Match Program successfully completed", "",
                                           " Split Method used", "", "", " Updating tables...."));
}

TEST(DrawRound, SplitSwissPlacesTheHigherNumberFirstAmongEqualRatings) {
    Tournament t = makeTournament(4, 2, {1600, 1600, 1600, 1600});
    TextDrawPanel panel;
    ASSERT_EQ(draw(t, panel).outcome, DrawOutcome::Drawn);
    // Equal ratings are ordered 4, 3, 2, 1. The halves are then 4, 3 and 2, 1, which gives 4-2 and
    // 3-1.
    EXPECT_THAT(tablesOf(t, 1), ElementsAre(Table{4, 2}, Table{3, 1}));
}

TEST(DrawRound, ByeOfALaterRoundGoesAtRandomToTheEligibleWithFewestPoints) {
    // Round 1: 1 beats 2, 3 beats 4, 5 and 6 draw, 7 had a bye worth 0 points. Players 2, 4
    // and 7 have 0 points, but 7 has had his bye.
    std::set<int> byes;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Tournament t = makeTournament(7, 3);
        // Agrees with the 0 points that the history gives player 7 for his bye. He therefore ties
        // with 2 and 4, and only the bye he has already had can exclude him.
        t.setup.pointsBye = 0;
        playHistory(t, {{1, 1, 2, 3, 0}, {1, 3, 4, 3, 0}, {1, 5, 6, 1, 1}, {1, 7, ByeMarker, 0, 0}},
                    1);
        // Raised after the history is in place, so that 6 points in round 2 can come only from the
        // bye just drawn and not from the earlier setting.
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
            // Asked after the draw, so this relies on `haveMet` not counting the pairings of the
            // round just drawn. Otherwise every new table would look like a repeat.
            EXPECT_FALSE(haveMet(t, table.a, table.b));
        }
        EXPECT_THAT(panel.lines(),
                    ElementsAre("", " Match Program successfully completed", "",
                                " Classic Swiss Method used", "", " Updating tables...."));
    }
    // Over the 40 seeds both eligible players must turn up. A rule that took the first or the last
    // of those tied would pass the checks inside the loop and fail here.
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
        // Compared as a set because either of the two leaders may be `PlayerA`.
        EXPECT_EQ(std::set<int>({tables[0].a, tables[0].b}), (std::set<int>{1, 3}));
        for (const Table& table : tables) EXPECT_FALSE(haveMet(t, table.a, table.b));
        // When the last two left are 5 and 6, who met, the last four are reshuffled at level
        // 0, which the window does not mention.
        EXPECT_LE(result.iterationLevel, 1);
        // Among 2, 4, 5 and 6 the only repeat is 5-6. Seating 2-4 first leaves that pair over and
        // forces the reshuffle, while 2-5 or 2-6 leaves a pair that can play.
        if (result.iterationLevel == 0) ++reshuffled;
        for (const std::string& line : panel.lines()) {
            EXPECT_EQ(line.find("Iteration level"), std::string::npos);
        }
    }
    // At least one seed must have gone through the reshuffle, or the check that the panel stays
    // silent about level 0 would have tested nothing.
    EXPECT_GT(reshuffled, 0);
}

// Ten active players for four rounds after three completed: the top six (players 1..6) have
// always met players who dropped out since; players 7..10 are at the bottom. In bottomMet, 7
// met 8, 9 and 10, who met each other too; otherwise 8, 9 and 10 never met each other.
Tournament bottomTournament(int rounds, bool bottomMet) {
    Tournament t = makeTournament(20, rounds);
    std::vector<Game> games;
    for (int r = 1; r <= 3; ++r) {
        // Players 1 to 6 beat the same opponent in each round, 1 against 11 up to 6 against 16.
        // They reach 9 points each without having met one another, so any two of them can still be
        // paired.
        for (int p = 1; p <= 6; ++p) games.push_back({r, p, 10 + p, 3, 0});
    }
    // 7 beats 8, then draws 0-0 with 9 and 10.
    games.push_back({1, 7, 8, 3, 0});
    games.push_back({2, 7, 9, 0, 0});
    games.push_back({3, 7, 10, 0, 0});
    if (bottomMet) {
        // Together with the games of player 7 this completes a round robin of 7, 8, 9 and 10: 7-8
        // and 9-10, then 7-9 and 8-10, then 7-10 and 8-9. No pair among the four is left.
        games.push_back({1, 9, 10, 0, 0});
        games.push_back({2, 8, 10, 0, 0});
        games.push_back({3, 8, 9, 0, 0});
    } else {
        // Gives 8, 9 and 10 outside opponents in the rounds in which they do not play 7. The games
        // end 0-0, so the three stay at 0 points, below the 3 points of player 7.
        games.push_back({1, 9, 17, 0, 0});
        games.push_back({1, 10, 18, 0, 0});
        games.push_back({2, 8, 19, 0, 0});
        games.push_back({2, 10, 20, 0, 0});
        games.push_back({3, 8, 17, 0, 0});
        games.push_back({3, 9, 18, 0, 0});
    }
    playHistory(t, games, 3);
    // Takes the opponents out from round 4 on, after their games have been recorded. Ten active
    // players remain, and the games against those who left still count as history.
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

// The sum of squared differences in match points over the tables of round r, and the least
// such sum of any pairing of the same players without a repeat (every pairing tried).
std::pair<int, int> squaredGaps(const Tournament& t, int r) {
    // Indexed by player number, so slot 0 stays unused.
    std::vector<int> points(t.playerRecordCount() + 1, 0);
    for (int rank = 1; rank <= t.standings.size(); ++rank) {
        points[t.standings.at(rank).playerNumber] = t.standings.at(rank).points;
    }
    // Collects the seated players only. A player with the bye has no table and so enters neither
    // the drawn sum nor the least one.
    std::vector<int> field;
    int drawn = 0;
    for (const Table& table : tablesOf(t, r)) {
        field.push_back(table.a);
        field.push_back(table.b);
        drawn += (points[table.a] - points[table.b]) * (points[table.a] - points[table.b]);
    }
    const int n = static_cast<int>(field.size());
    constexpr int None = 1 << 30;
    // Bit i of an index stands for `field[i]`, and `least[mask]` is the smallest sum that seats
    // exactly the players in the mask, or `None` if that cannot be done without a repeat. The
    // table has 2^n entries, 4096 for twelve players, so this suits small fields only.
    std::vector<int> least(std::size_t{1} << n, None);
    least[0] = 0;
    // Ascending order is enough because seating a pair only adds bits: every mask leads to a
    // larger one, and its own value is final when it is reached.
    for (unsigned seated = 0; seated < least.size(); ++seated) {
        if (least[seated] == None) continue;
        // The lowest unseated player is always paired next. He must be paired at some point
        // anyway, so no pairing is lost and none is tried in several orders.
        int first = 0;
        while (first < n && ((seated >> first) & 1)) ++first;
        for (int other = first + 1; other < n; ++other) {
            if (((seated >> other) & 1) || haveMet(t, field[first], field[other])) continue;
            const int gap = points[field[first]] - points[field[other]];
            // Example with points 9, 9, 6, 3: seating the first two costs 0 and the last two 9, so
            // the full mask gets 9. First with third and second with fourth would cost 9 + 36 =
            // 45, and the minimum keeps 9.
            int& next = least[seated | (1u << first) | (1u << other)];
            next = std::min(next, least[seated] + gap * gap);
        }
    }
    // The last entry has all bits set, so it covers the whole field. It stays `None` if no pairing
    // avoids a repeat, which no real sum in these tests equals.
    return {drawn, least.back()};
}

// Rank of every player in the standings.
std::vector<int> ranksOf(const Tournament& t) {
    // Indexed by player number; a player missing from the standings keeps rank 0.
    std::vector<int> rank(t.playerRecordCount() + 1, 0);
    for (int r = 1; r <= t.standings.size(); ++r) rank[t.standings.at(r).playerNumber] = r;
    return rank;
}

TEST(DrawRound, TwelvePlayersDrawTheirLastRoundWithoutARepeat) {
    // The top-down pairing and its iteration fail with every seed (the window may not pass
    // 60 % of the field), although 1-3, 2-4, 5-6, 7-9, 8-11 and 10-12 never met.
    const std::vector<Game> history = test::twelvePlayersAfterFiveRounds();
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        Tournament t = makeTournament(12, 6);
        playHistory(t, history, 5);
        // Confirms that the history really leaves a pairing without a repeat. Without this, a
        // changed history could make the draw impossible and the failure would look like one of
        // the search.
        for (const auto& [a, b] : {std::pair{1, 3}, {2, 4}, {5, 6}, {7, 9}, {8, 11}, {10, 12}}) {
            ASSERT_FALSE(haveMet(t, a, b));
        }
        TextDrawPanel panel;
        DrawResult result = draw(t, panel, seed);

        ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
        EXPECT_EQ(result.method, DrawMethod::ClassicSwissComplete);
        test::checkDraw(t, 6, result);
        const auto [drawn, least] = squaredGaps(t, 6);
        // Equality with the exhaustive minimum shows that the search found a best pairing, not
        // merely a valid one. Several pairings may share that sum, so the tables themselves are
        // not fixed.
        EXPECT_EQ(drawn, least);
        EXPECT_THAT(panel.lines(),
                    ElementsAre("", " Match Program successfully completed", "",
                                " Classic Swiss, complete search", "", " Updating tables...."));
        // Stops at the first seed that fails. `EXPECT_` checks do not end the test, and the same
        // fault would otherwise be reported again for the remaining seeds.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(DrawRound, SmallEndGamesDrawWithoutARepeat) {
    // Histories in which the top-down pairing and its iteration fail with every seed. The
    // complete search seats everyone without a repeat, keeps the bye rule, keeps match points
    // together as well as any pairing can, and numbers the tables from the top.
    const struct {
        const char* name;
        // 0 marks the case that is built by `bottomTournament`, which brings its own history;
        // `history` is then left empty.
        int players;
        int rounds;
        int completed;
        std::vector<Game> history;
    } cases[] = {
        {.name = "8 players, last of 4 rounds",
         .players = 8,
         .rounds = 4,
         .completed = 3,
         .history = {{1, 5, 4, 3, 0},
                     {1, 6, 1, 1, 1},
                     {1, 2, 8, 0, 3},
                     {1, 3, 7, 3, 0},
                     {2, 5, 1, 3, 0},
                     {2, 4, 8, 3, 0},
                     {2, 6, 7, 1, 1},
                     {2, 2, 3, 3, 0},
                     {3, 5, 8, 1, 1},
                     {3, 1, 7, 1, 1},
                     {3, 4, 3, 0, 3},
                     {3, 6, 2, 0, 3}}},
        {.name = "9 players with byes, last of 4 rounds",
         .players = 9,
         .rounds = 4,
         .completed = 3,
         .history = {{1, 3, 2, 1, 1},
                     {1, 1, 4, 0, 3},
                     {1, 9, 8, 3, 0},
                     {1, 5, 6, 0, 3},
                     {1, 7, ByeMarker, 3, 0},
                     {2, 3, 1, 1, 1},
                     {2, 9, 2, 0, 3},
                     {2, 5, 4, 0, 3},
                     {2, 8, ByeMarker, 3, 0},
                     {2, 7, 6, 3, 0},
                     {3, 3, 7, 1, 1},
                     {3, 6, ByeMarker, 3, 0},
                     {3, 8, 5, 3, 0},
                     {3, 4, 9, 3, 0},
                     {3, 2, 1, 1, 1}}},
        {.name = "10 players, last of 5 rounds",
         .players = 10,
         .rounds = 5,
         .completed = 4,
         .history = {{1, 6, 3, 1, 1}, {1, 7, 1, 0, 3}, {1, 8, 5, 0, 3},  {1, 10, 2, 1, 1},
                     {1, 4, 9, 3, 0}, {2, 6, 9, 0, 3}, {2, 2, 4, 0, 3},  {2, 5, 10, 3, 0},
                     {2, 1, 8, 1, 1}, {2, 3, 7, 0, 3}, {3, 6, 10, 0, 3}, {3, 4, 8, 3, 0},
                     {3, 9, 7, 3, 0}, {3, 2, 3, 3, 0}, {3, 5, 1, 0, 3},  {4, 6, 2, 1, 1},
                     {4, 5, 9, 0, 3}, {4, 1, 4, 1, 1}, {4, 3, 10, 3, 0}, {4, 7, 8, 3, 0}}},
        {.name = "13 players with byes, last of 6 rounds",
         .players = 13,
         .rounds = 6,
         .completed = 5,
         .history = {{1, 2, ByeMarker, 3, 0},  {1, 10, 13, 1, 1},       {1, 3, 7, 3, 0},
                     {1, 9, 4, 0, 3},          {1, 1, 6, 1, 1},         {1, 5, 8, 0, 3},
                     {1, 12, 11, 3, 0},        {2, 2, 5, 3, 0},         {2, 12, 1, 3, 0},
                     {2, 11, 9, 3, 0},         {2, 8, 3, 3, 0},         {2, 6, 10, 0, 3},
                     {2, 4, ByeMarker, 3, 0},  {2, 7, 13, 1, 1},        {3, 2, 8, 3, 0},
                     {3, 6, 11, 3, 0},         {3, 4, 12, 1, 1},        {3, 7, 5, 3, 0},
                     {3, 13, 1, 1, 1},         {3, 9, ByeMarker, 3, 0}, {3, 10, 3, 0, 3},
                     {4, 2, 9, 1, 1},          {4, 1, 3, 3, 0},         {4, 5, 10, 1, 1},
                     {4, 12, ByeMarker, 3, 0}, {4, 11, 13, 1, 1},       {4, 8, 7, 1, 1},
                     {4, 6, 4, 0, 3},          {5, 2, 1, 0, 3},         {5, 5, 9, 0, 3},
                     {5, 12, 3, 3, 0},         {5, 11, 10, 1, 1},       {5, 8, ByeMarker, 3, 0},
                     {5, 6, 13, 1, 1},         {5, 4, 7, 0, 3}}},
        // The bottom four have all met: they must meet players from the top.
        {.name = "10 of 20 players, bottom four all met",
         .players = 0,
         .rounds = 4,
         .completed = 3,
         .history = {}},
    };
    for (const auto& c : cases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Tournament t;
            if (c.players == 0) {
                // Each of 7, 8, 9 and 10 needs an opponent from the top six. A window of six has
                // room for only two of those, and one of eight would pass 60 % of the ten active
                // players, so the iteration cannot succeed.
                t = bottomTournament(c.rounds, true);
            } else {
                t = makeTournament(c.players, c.rounds);
                // Matches the 3 points that the histories record for their byes.
                t.setup.pointsBye = 3;
                playHistory(t, c.history, c.completed);
            }
            const int r = c.completed + 1;
            TextDrawPanel panel;
            DrawResult result = draw(t, panel, seed);

            ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
            EXPECT_EQ(result.method, DrawMethod::ClassicSwissComplete);
            test::checkDraw(t, r, result);
            const auto [drawn, least] = squaredGaps(t, r);
            EXPECT_EQ(drawn, least);
            const std::vector<int> rank = ranksOf(t);
            // Rank of `PlayerA` at the table before; 0 lies above every real rank, so the first
            // table passes. Tables with ranks 1-4 and 2-3 are in order, while 2-3 followed by 1-4
            // fails at the second table because 2 is not less than 1.
            int above = 0;
            for (const Table& table : tablesOf(t, r)) {
                EXPECT_LT(rank[table.a], rank[table.b]);
                EXPECT_LT(above, rank[table.a]);
                above = rank[table.a];
            }
            EXPECT_THAT(panel.lines(),
                        ElementsAre("", " Match Program successfully completed", "",
                                    " Classic Swiss, complete search", "", " Updating tables...."));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Score sheets that name more opponents than the rounds allow, as a damaged or hand-edited
// file can: the players of `metEveryone` count as having met every other player but those
// spared, the players of `hadBye` as having had a bye. n players, three rounds completed,
// player p with 10 - p match points, so player 10 is last.
Tournament damagedTournament(int n, int rounds, const std::vector<int>& metEveryone,
                             const std::vector<int>& spared, const std::vector<int>& hadBye) {
    Tournament t = makeTournament(n, rounds);
    // With no games this only brings the tournament to three completed rounds. The score sheets
    // are then written directly.
    playHistory(t, {}, 3);
    // The whole score goes into round 1: player 1 gets 9 points, player 9 gets 1 and player 10
    // gets 0. The totals are all different, so the standings have no ties.
    for (int p = 1; p <= n; ++p) t.scoreSheet.set(1, Points, p, 10 - p);
    for (std::size_t k = 0; k < metEveryone.size(); ++k) {
        const int x = metEveryone[k];
        for (int q = 1; q <= n; ++q) {
            if (q == x || std::count(spared.begin(), spared.end(), q)) continue;
            // Each entry of `metEveryone` uses a round of its own, so a second one does not
            // overwrite the first. Round 3 is used for byes, which leaves room for two entries
            // when `hadBye` is filled. The meeting is written on the sheet of q alone, since x has
            // only one opponent slot per round and cannot list everyone.
            t.scoreSheet.set(1 + static_cast<int>(k), Opponent, q, x);
        }
    }
    for (int p : hadBye) t.scoreSheet.set(3, Opponent, p, ByeMarker);
    // The points were written behind the back of the standings, so they must be computed again
    // before the draw reads them.
    ComputeStandings(t);
    return t;
}

TEST(DrawRound, CompleteSearchMovesTheByeOnlyWhenTheOthersCannotBePaired) {
    // Nine players: 9 has the fewest points, so the bye rule picks him, but 8 has met everyone
    // except 9 and cannot be paired without him. Of the players a complete pairing can leave
    // out, 6, 7 and 8 never had a bye: the bye goes to 8, who has the fewest points of them.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Tournament t = damagedTournament(9, 4, {8}, {9}, {1, 2, 3, 4, 5});
        TextDrawPanel panel;
        DrawResult result = draw(t, panel, seed);

        ASSERT_EQ(result.outcome, DrawOutcome::Drawn);
        EXPECT_EQ(result.method, DrawMethod::ClassicSwissComplete);
        // Points run 6: 4, 7: 3, 8: 2, 9: 1. Leaving out 9 strands 8, while leaving out 6, 7 or 8
        // works, and 8 has the fewest points of those three.
        EXPECT_EQ(result.byePlayer, 8);
        test::checkDraw(t, 4, result);
        // The bye first given to 9 is taken back.
        EXPECT_EQ(t.scoreSheet.get(4, Opponent, 9), 0);
        EXPECT_EQ(t.scoreSheet.get(4, Points, 9), 0);
        EXPECT_EQ(t.scoreSheet.get(4, Points, 8), t.setup.pointsBye);
    }
}

TEST(DrawRound, FailsOnlyWhenNoPairingAvoidsARepeat) {
    // Expected when the field is larger than twice the number of rounds, as with 9 or 10 players
    // for 4 rounds. With 10 players for 5 rounds the text ends without the last sentence.
    const std::string tryAgain =
        "It was not impossible to make a full match program according\nto the classic Swiss "
        "method.\n Please try again.";
    const std::string noTryAgain =
        "It was not impossible to make a full match program according\nto the classic Swiss "
        "method.\n";
    const struct {
        const char* name;
        int players;
        int rounds;
        // With an even field there is no bye to take such a player out, so a single player who has
        // met everyone already rules out every pairing.
        std::vector<int> metEveryone;
        std::vector<int> spared;
        std::vector<int> hadBye;
        std::string message;
    } cases[] = {
        {.name = "one player met everyone",
         .players = 10,
         .rounds = 4,
         .metEveryone = {1},
         .spared = {},
         .hadBye = {},
         .message = tryAgain},
        {.name = "one player met everyone, no more players than rounds need",
         .players = 10,
         .rounds = 5,
         .metEveryone = {1},
         .spared = {},
         .hadBye = {},
         .message = noTryAgain},
        {.name = "two players who met everyone",
         .players = 10,
         .rounds = 4,
         .metEveryone = {3, 4},
         .spared = {},
         .hadBye = {},
         .message = tryAgain},
        // 1 and 2 must play each other, and everyone else has had a bye.
        {.name = "the only players who may have the bye must play",
         .players = 9,
         .rounds = 4,
         .metEveryone = {1, 2},
         .spared = {1, 2},
         .hadBye = {3, 4, 5, 6, 7, 8, 9},
         .message = tryAgain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t = damagedTournament(c.players, c.rounds, c.metEveryone, c.spared, c.hadBye);
        // Establishes by a separate check that the failure expected below is the right answer for
        // this case.
        ASSERT_FALSE(test::pairingWithoutRepeatExists(t));
        // Kept to compare the ranking afterwards: a failed draw must leave the players in the same
        // order in the standings.
        Tournament before = t;
        TextDrawPanel panel;
        panel.print("greeting");
        DrawResult result = draw(t, panel);

        EXPECT_EQ(result.outcome, DrawOutcome::ClassicSwissFailed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_TRUE(panel.lines().empty());
        EXPECT_TRUE(tablesOf(t, 4).empty());
        // The counters must still say that three rounds are completed, so that round 4 remains the
        // next one to draw.
        EXPECT_EQ(t.roundState.currentRound, 3);
        EXPECT_EQ(t.roundState.roundsCompleted, 3);
        for (int rank = 1; rank <= c.players; ++rank) {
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
    // Eight different numbers show that the duplicate is gone: the standings are put right even
    // though the draw itself is given up.
    EXPECT_EQ(ranked.size(), 8u);
}

TEST(DrawRound, RedrawReplacesTheTablesCompletely) {
    Tournament t = makeTournament(10, 3);
    TextDrawPanel panel;
    ASSERT_EQ(draw(t, panel, 1).outcome, DrawOutcome::Drawn);
    ASSERT_EQ(tablesOf(t, 1).size(), 5u);
    // The director redraws round 1 after one player was deleted.
    t.player(10).dropOutRound = DeletedBeforeStart;
    // A result on the table that falls away. The redraw has to clear the whole row, not only the
    // table number and the players.
    t.matchTable.set(1, ResultA, 5, 3);
    ASSERT_EQ(draw(t, panel, 2).outcome, DrawOutcome::Drawn);

    std::vector<Table> tables = tablesOf(t, 1);
    ASSERT_EQ(tables.size(), 4u);
    // Walks the items by their numeric values, from the table number to the second result, so
    // every column between these two is checked.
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
    // Marks round 1 as being played while no round is completed. Until this is set, a second draw
    // replaces round 1, as the test before this one does.
    t.roundState.currentRound = 1;
    std::vector<Table> round1 = tablesOf(t, 1);

    EXPECT_EQ(draw(t, panel).outcome, DrawOutcome::SevereError);
    // Both halves matter: the tables being played must survive, and round 2 must not have been
    // started either.
    EXPECT_EQ(tablesOf(t, 1), round1);
    EXPECT_TRUE(tablesOf(t, 2).empty());
}

}  // namespace
}  // namespace quorvane
