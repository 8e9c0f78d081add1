/*
 * Follows a single-elimination bracket from its seeding through recorded wins to the placings, the
 * screen view and the printout. The tests start from `seeded`, whose player numbers are derived
 * from the seeds, and feed wins through recordPlayoffWin. That call takes only a player number, so
 * the match it decides depends on what was recorded before, and the order of calls matters. The
 * resulting matches, placings and lines are compared with values that follow from the bracket
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "reports/Playoff.h"
#include "reports/PlayoffBracket.h"

namespace quorvane {
namespace {

using test::testData;

// A bracket of n players seated by ranking: seed s is player 100 + s, named "Seed s".
PlayoffResults seeded(int n, const std::string& namePrefix = "Seed ") {
    SeedingFile seeding;
    seeding.method = "By Ranking";
    // Entries go in bracket order, not seed order, because neighbours in the list are opponents in
    // round 1. For n = 4 the order 1, 4, 3, 2 gives 101 against 104 and 103 against 102.
    for (int seed : BracketOrder(n)) {
        seeding.entries.push_back(
            {std::to_string(seed), std::to_string(100 + seed), namePrefix + std::to_string(seed)});
    }
    return newPlayoffResults(seeding);
}

int player(int seed) { return 100 + seed; }

// Plays every open match with both players known, the better seed winning, until the final is
// decided.
void playBetterSeeds(PlayoffResults& results) {
    // Makes passes over the known matches until one records nothing, since a win can make a match
    // of the next round known. With four players the first pass plays the semi-finals, the next
    // the final, and a last one finds nothing to do.
    for (bool played = true; played;) {
        played = false;
        for (const PlayoffMatch& m : knownMatches(results)) {
            // Skipping decided matches keeps the wins a test has recorded itself, and it lets the
            // loop end.
            if (m.winner != 0) continue;
            // min picks the better seed because player numbers are 100 plus the seed. A failed
            // ASSERT returns from this helper only, not from the calling test, and needs a
            // function that returns void.
            ASSERT_TRUE(recordPlayoffWin(results, std::min(m.first, m.second)).recorded);
            played = true;
        }
    }
}

// A match of a later round, in seeds rather than player numbers. The order of the two counts: the
// winner of the earlier feeding match stands first, so round 2, match 2 of eight players is 3
// against 2.
struct SeedPair {
    int round;
    int match;
    int first;
    int second;
};

TEST(PlayoffBracketTest, WinnersMeetAsTheBracketIsDrawnAndThePlacingsFollow) {
    struct Case {
        int n;
        std::vector<SeedPair> laterMatches;  // by seed
        // Place text and seed, in the order returned. Players who share a place are listed by the
        // match they lost, not by seed: with eight players the pairs 1-8, 5-4, 3-6 and 7-2 give
        // the losers 8, 5, 6, 7.
        std::vector<std::pair<std::string, int>> placings;
    };
    const Case cases[] = {
        {.n = 4,
         .laterMatches = {{2, 1, 1, 2}},
         .placings = {{"1", 1}, {"2", 2}, {"3-4", 4}, {"3-4", 3}}},
        {.n = 8,
         .laterMatches = {{2, 1, 1, 4}, {2, 2, 3, 2}, {3, 1, 1, 2}},
         .placings = {{"1", 1},
                      {"2", 2},
                      {"3-4", 4},
                      {"3-4", 3},
                      {"5-8", 8},
                      {"5-8", 5},
                      {"5-8", 6},
                      {"5-8", 7}}},
        {.n = 16,
         .laterMatches = {{2, 1, 1, 8},
                          {2, 2, 5, 4},
                          {2, 3, 3, 6},
                          {2, 4, 7, 2},
                          {3, 1, 1, 4},
                          {3, 2, 3, 2},
                          {4, 1, 1, 2}},
         .placings = {{"1", 1},
                      {"2", 2},
                      {"3-4", 4},
                      {"3-4", 3},
                      {"5-8", 8},
                      {"5-8", 5},
                      {"5-8", 6},
                      {"5-8", 7},
                      {"9-16", 16},
                      {"9-16", 9},
                      {"9-16", 12},
                      {"9-16", 13},
                      {"9-16", 14},
                      {"9-16", 11},
                      {"9-16", 10},
                      {"9-16", 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        PlayoffResults results = seeded(c.n);
        EXPECT_FALSE(hasResults(results));
        // Before any win only round 1 has both players known, which is 8 matches for a bracket of
        // 16.
        EXPECT_EQ(static_cast<int>(knownMatches(results).size()), c.n / 2);
        EXPECT_TRUE(playoffPlacings(results).empty());
        playBetterSeeds(results);

        std::vector<SeedPair> later;
        for (const PlayoffMatch& m : knownMatches(results)) {
            if (m.round > 1) later.push_back({m.round, m.match, m.first - 100, m.second - 100});
        }
        // Must stop the test on a mismatch, as the loop below indexes both lists with the same i.
        ASSERT_EQ(later.size(), c.laterMatches.size());
        for (std::size_t i = 0; i < later.size(); ++i) {
            EXPECT_EQ(later[i].round, c.laterMatches[i].round);
            EXPECT_EQ(later[i].match, c.laterMatches[i].match);
            EXPECT_EQ(later[i].first, c.laterMatches[i].first) << "match " << i;
            EXPECT_EQ(later[i].second, c.laterMatches[i].second) << "match " << i;
        }
        EXPECT_EQ(playoffChampion(results), player(1));
        std::vector<std::pair<std::string, int>> placings;
        for (const PlayoffPlacing& p : playoffPlacings(results)) {
            placings.push_back({p.place, p.player - 100});
        }
        EXPECT_EQ(placings, c.placings);
    }
}

TEST(PlayoffBracketTest, AWinnerChangesUntilHisNextMatchHasAResult) {
    PlayoffResults results = seeded(8);
    // One call of recordPlayoffWin and its outcome. `changed` is true only when a match that
    // already had a winner gets the other one, so a first win has recorded true and changed false.
    struct Step {
        int seed;       // 0: a player outside the bracket
        bool recorded;  // else refused
        bool changed;
        const char* refusal;
    };
    // The steps share one results object and depend on their order. The first call for seed 5
    // overturns the win of seed 4 in round 1; the same call again gives him round 2, match 1
    // against seed 8, an ordinary first win. From then on matches 1 and 2 of round 1 are fixed.
    const Step steps[] = {
        {.seed = 1, .recorded = true, .changed = false, .refusal = ""},
        // The loser of round 1, match 1 is made its winner: nothing after it has a result.
        {.seed = 8, .recorded = true, .changed = true, .refusal = ""},
        {.seed = 8,
         .recorded = false,
         .changed = false,
         .refusal = "Player 108 has no open match in the playoff: his opponent in round 2, "
                    "match 1 is not known yet."},
        {.seed = 4, .recorded = true, .changed = false, .refusal = ""},
        {.seed = 5, .recorded = true, .changed = true, .refusal = ""},
        {.seed = 5, .recorded = true, .changed = false, .refusal = ""},
        {.seed = 1,
         .recorded = false,
         .changed = false,
         .refusal = "Player 101 cannot be made the winner of round 1, match 1: player 108, who "
                    "won it, already has a result in round 2, match 1."},
        {.seed = 4,
         .recorded = false,
         .changed = false,
         .refusal = "Player 104 cannot be made the winner of round 1, match 2: player 105, who "
                    "won it, already has a result in round 2, match 1."},
        // The winner of round 2, match 1 can still be changed: the final has no result.
        {.seed = 8, .recorded = true, .changed = true, .refusal = ""},
        {.seed = 0,
         .recorded = false,
         .changed = false,
         .refusal = "Player 100 does not play in the playoff."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seed);
        // A copy from before the call, so that a refusal can be shown to leave the results exactly
        // as they were.
        const PlayoffResults before = results;
        PlayoffWin win = recordPlayoffWin(results, player(step.seed));
        EXPECT_EQ(win.recorded, step.recorded);
        EXPECT_EQ(win.changed, step.changed);
        EXPECT_EQ(win.refusal, step.refusal);
        if (!step.recorded) {
            EXPECT_EQ(results, before);
        }
    }
    // Round 2, match 1 is 108 against 105, won by 108 after the change.
    const PlayoffMatch semi = playoffMatch(results, 2, 1);
    EXPECT_EQ(semi.first, player(8));
    EXPECT_EQ(semi.second, player(5));
    EXPECT_EQ(semi.winner, player(8));

    // To the final; its winner may be changed at any time, the champion has no open match.
    playBetterSeeds(results);
    EXPECT_EQ(playoffChampion(results), player(2));
    EXPECT_EQ(recordPlayoffWin(results, player(2)).refusal,
              "Player 102 has no open match in the playoff: he has won the final.");
    PlayoffWin changed = recordPlayoffWin(results, player(8));
    EXPECT_TRUE(changed.changed);
    EXPECT_EQ(playoffChampion(results), player(8));
    // Index 1 is the losing finalist, so changing the final swaps the two: seed 8 moves up and
    // seed 2 down.
    EXPECT_EQ(playoffPlacings(results)[1].player, player(2));
}

TEST(PlayoffBracketTest, TheCommandLinesListEveryKnownMatchThenThePlacings) {
    PlayoffResults results = seeded(4);
    // A match line holds round, match, the two players and the winner, separated by tabs. The
    // winner is empty until the match is played, but its tab stays, so there are five fields
    // either way.
    EXPECT_EQ(bracketCommandLines(results),
              (std::vector<std::string>{"1\t1\t101\t104\t", "1\t2\t103\t102\t"}));
    recordPlayoffWin(results, player(4));
    EXPECT_EQ(bracketCommandLines(results),
              (std::vector<std::string>{"1\t1\t101\t104\t104", "1\t2\t103\t102\t"}));
    recordPlayoffWin(results, player(3));
    // The repeated call decides another match: the first win of seed 3 is in round 1, the second
    // is the final against seed 4. Only then do the placing lines appear, with place and player.
    recordPlayoffWin(results, player(3));
    EXPECT_EQ(bracketCommandLines(results),
              (std::vector<std::string>{"1\t1\t101\t104\t104", "1\t2\t103\t102\t103",
                                        "2\t1\t104\t103\t103", "1\t103", "2\t104", "3-4\t101",
                                        "3-4\t102"}));
}

TEST(PlayoffBracketTest, TheBracketAreaShowsTheFirstRoundAsShowDoesUntilAResultExists) {
    PlayoffResults results = seeded(4);
    PlayoffView view = playoffView(results);
    // Without a result the view has just the lines of the seeding, with no round names or win
    // marks. `players` runs parallel to the lines and holds 0 for the blank ones.
    EXPECT_EQ(view.lines, bracketLines(seedingOf(results), PlayoffMethod::ByRanking));
    EXPECT_EQ(view.players, (std::vector<int>{0, 101, 104, 0, 103, 102, 0}));

    recordPlayoffWin(results, player(1));
    recordPlayoffWin(results, player(2));
    recordPlayoffWin(results, player(2));
    view = playoffView(results);
    EXPECT_EQ(view.lines, (std::vector<std::string>{"",
                                                    " Semi-finals",
                                                    "> 1 (101) Seed 1",
                                                    "  4 (104) Seed 4",
                                                    "",
                                                    "  3 (103) Seed 3",
                                                    "> 2 (102) Seed 2",
                                                    "",
                                                    " Final",
                                                    "  1 (101) Seed 1",
                                                    "> 2 (102) Seed 2",
                                                    "",
                                                    " Champion:  2 (102) Seed 2",
                                                    "",
                                                    " Placings",
                                                    " 1      2 (102) Seed 2",
                                                    " 2      1 (101) Seed 1",
                                                    " 3-4    4 (104) Seed 4",
                                                    " 3-4    3 (103) Seed 3",
                                                    ""}));
    // Each player's line names him, so a click on it records his win.
    ASSERT_EQ(view.players.size(), view.lines.size());
    EXPECT_EQ(view.players[2], player(1));
    EXPECT_EQ(view.players[10], player(2));
    // Index 15 is the first placing. It names player 102, yet its entry is 0, so a placing line
    // does not stand for a win to record.
    EXPECT_EQ(view.players[15], 0);
    EXPECT_EQ(playoffBracketLines(results), view.lines);
}

// Seeds 5 and 6 win their first matches, seed 2 the final; round 1, match 1 was first given to
// seed 8 and then changed to seed 1.
PlayoffResults finishedEight() {
    PlayoffResults results = seeded(8);
    // Each call applies to the latest match the seed has reached: 8 and then 1 decide round 1,
    // match 1; 5, 6 and 2 win the other three; the next 1 and 2 win round 2, and the last 2 wins
    // the final.
    for (int seed : {8, 1, 5, 6, 2, 1, 2, 2}) {
        EXPECT_TRUE(recordPlayoffWin(results, player(seed)).recorded) << seed;
    }
    return results;
}

TEST(PlayoffBracketTest, PrintsAFinishedBracketSideBySide) {
    const PlayoffResults results = finishedEight();
    ASSERT_EQ(playoffChampion(results), player(2));
    const Printout printout =
        playoffResultsPrintout("QRV 2.1  Cup 01-05-2026 at 10:00 Page", results);
    EXPECT_EQ(printout.text(), testData("reports/playoff-final-8.txt"));
}

TEST(PlayoffBracketTest, PrintsRoundsOneAfterAnotherWhenTheyDoNotFitSideBySide) {
    PlayoffResults results = seeded(16, "A name that is long enough ");
    playBetterSeeds(results);
    const Printout printout = playoffResultsPrintout("Heading Page", results, 50);
    ASSERT_EQ(printout.pages.size(), 2u);
    const std::vector<std::string>& first = printout.pages[0];
    EXPECT_EQ(first[1], "Heading Page 1");
    EXPECT_EQ(first[5], "               Method: By Ranking");
    EXPECT_EQ(first[8], "   Round of 16");
    EXPECT_EQ(first[9], "");
    EXPECT_EQ(first[10], "  > 1 (101) A name that is long enough 1");
    EXPECT_EQ(first[11], "   16 (116) A name that is long enough 16");
    EXPECT_EQ(printout.pages[1][1], "Heading Page 2");
    // Every round is printed once, under its name.
    int headings = 0;
    for (const auto& page : printout.pages) {
        for (const std::string& line : page) {
            for (const char* name : {"Round of 16", "Quarter-finals", "Semi-finals", "Final"}) {
                // The whole line must match, indentation included, so a round name inside other
                // text is not counted.
                if (line == std::string("   ") + name) ++headings;
            }
        }
    }
    EXPECT_EQ(headings, 4);
    // Seed 15 lost the last match of round 1, so he closes the placings, which end the last page.
    EXPECT_EQ(printout.pages[1].back(), "   9-16  15 (115) A name that is long enough 15");
}

}  // namespace
}  // namespace quorvane
