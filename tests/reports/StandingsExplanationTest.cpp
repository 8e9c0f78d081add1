/*
 * Checks the written account of how a player got his place in the standings, compared line by line
 * as it is shown to the user. Each tournament is built from a short list of games through
 * played(), and ExplainStandings then has to spell out every opponent's contribution, the uplifts
 * for rounds not played and the rounding. CompareStandings is checked on top of this, as it joins
 * two such explanations and adds a verdict. The remaining tests cover refused input, drop-outs,
 * standings that are older than the results, and the printed page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pairing/DrawFixtures.h"
#include "reports/Inquiry.h"
#include "reports/StandingsExplanation.h"
#include "reports/StandingsReport.h"

namespace quorvane {
namespace {

using test::Game;
using Lines = std::vector<std::string>;

// Takes the opponent's place in a Game, as in {1, 3, Bye, 6, 0}: round 1, player 3, 6 points
// without an opponent.
constexpr int Bye = ByeMarker;

// Builds a tournament with the given number of players and plays the games into it. The rounds
// completed are given separately from the games, so a case can include results of a round still
// being played. The tests read ranks straight afterwards without computing the standings
// themselves.
Tournament played(int records, int completed, const std::vector<Game>& games) {
    Tournament t = test::makeTournament(records, 8);
    test::playHistory(t, games, completed);
    return t;
}

// Three completed rounds: player 1 met player 2 (9 points, every round played), had a bye,
// then met player 3 (12 points, 6 of them from a bye).
Tournament workedExample() {
    // A game reads round, player, opponent, the player's points, the opponent's points. The totals
    // for players 1 to 5 are 6, 9, 12, 9 and 0, so players 2 and 4 tie on match points and only
    // resistance can separate them.
    return played(5, 3,
                  {{1, 1, 2, 0, 3},
                   {1, 3, Bye, 6, 0},
                   {1, 4, 5, 3, 0},
                   {2, 1, Bye, 6, 0},
                   {2, 2, 4, 3, 0},
                   {2, 3, 5, 3, 0},
                   {3, 1, 3, 0, 3},
                   {3, 2, 5, 3, 0},
                   {3, 4, Bye, 6, 0}});
}

TEST(ExplainStandings, WorkedExampleAddsUpToResistance27) {
    const Tournament t = workedExample();
    // Player 3 has 12 points, 6 of them from a bye, so 6 count, scaled by 3/2 to 9 because he met
    // opponents in 2 of 3 rounds. With the 9 of player 2 the sum is 18, and player 1's own bye
    // scales that by 3/2 to 27. Adding 0.5 and rounding down leaves it at 27.
    const Lines expected = {
        "(1) Player 1",
        "Standings after round 3: rank 4",
        "",
        " 1 (  2) Player 2, 0 points for the round",
        "   his match points 9",
        "   played 3 of 3 rounds: no uplift",
        "   adds 9, sum 9",
        " 2 BYE, 6 points for the round",
        "   no opponent: adds nothing, sum 9",
        " 3 (  3) Player 3, 0 points for the round",
        "   his match points 12, less 6 bye points = 6",
        "   played 2 of 3 rounds: uplift 6 x 3/2 = 9",
        "   adds 9, sum 18",
        "",
        "Match points: 0 + 6 + 0 = 6",
        "Sum of the opponents: 18",
        "Own uplift, 2 of 3 rounds played: 18 x 3/2 = 27",
        "Rounded half up: 27 + 0.5 = 27.5, down to 27",
        "Resistance points: 27",
    };
    EXPECT_EQ(ExplainStandings(t, "1"), expected);
}

// One tournament and the complete explanation expected for one of its players.
struct EdgeCase {
    const char* name;
    int records;
    // May be lower than the last round in games; anything after it must not count.
    int completed;
    std::vector<Game> games;
    // Text and not a number, because the function takes what the user typed.
    const char* player;
    Lines expected;
};

TEST(ExplainStandings, EdgeCasesOfTheUplifts) {
    // The cases cover the player's own uplift (18 x 4/3 = 24), an opponent's uplift (6 x 4/2 =
    // 12), no opponent met at all, where the ratio would divide by zero, and a bye in an
    // uncompleted round. In the last case the uplift is printed with all its digits but the
    // running sum with fewer, and rounding carries from step to step: the sum ends at 22.666666,
    // not 22.666667.
    const EdgeCase cases[] = {
        {.name = "a bye in one of four rounds, opponents with 6, 3 and 9",
         .records = 7,
         .completed = 4,
         .games = {{1, 1, Bye, 6, 0},
                   {1, 2, 5, 3, 0},
                   {1, 3, 6, 0, 3},
                   {1, 4, 7, 3, 0},
                   {2, 1, 2, 3, 0},
                   {2, 3, 5, 3, 0},
                   {2, 4, 6, 3, 0},
                   {3, 1, 3, 3, 0},
                   {3, 2, 6, 3, 0},
                   {3, 4, 5, 3, 0},
                   {4, 1, 4, 3, 0},
                   {4, 2, 7, 0, 3},
                   {4, 3, 6, 0, 3}},
         .player = "1",
         .expected =
             {
                 "(1) Player 1",
                 "Standings after round 4: rank 1",
                 "",
                 " 1 BYE, 6 points for the round",
                 "   no opponent: adds nothing, sum 0",
                 " 2 (  2) Player 2, 3 points for the round",
                 "   his match points 6",
                 "   played 4 of 4 rounds: no uplift",
                 "   adds 6, sum 6",
                 " 3 (  3) Player 3, 3 points for the round",
                 "   his match points 3",
                 "   played 4 of 4 rounds: no uplift",
                 "   adds 3, sum 9",
                 " 4 (  4) Player 4, 3 points for the round",
                 "   his match points 9",
                 "   played 4 of 4 rounds: no uplift",
                 "   adds 9, sum 18",
                 "",
                 "Match points: 6 + 3 + 3 + 3 = 15",
                 "Sum of the opponents: 18",
                 "Own uplift, 3 of 4 rounds played: 18 x 4/3 = 24",
                 "Rounded half up: 24 + 0.5 = 24.5, down to 24",
                 "Resistance points: 24",
             }},
        {.name = "an opponent who dropped out after 2 of 4 rounds with 6 points",
         .records = 6,
         .completed = 4,
         .games =
             {{1, 1, 2, 0, 3}, {2, 2, 6, 3, 0}, {2, 1, 3, 0, 0}, {3, 1, 4, 0, 0}, {4, 1, 5, 0, 0}},
         .player = "1",
         .expected =
             {
                 "(1) Player 1",
                 "Standings after round 4: rank 3",
                 "",
                 " 1 (  2) Player 2, 0 points for the round",
                 "   his match points 6",
                 "   played 2 of 4 rounds: uplift 6 x 4/2 = 12",
                 "   adds 12, sum 12",
                 " 2 (  3) Player 3, 0 points for the round",
                 "   his match points 0",
                 "   played 1 of 4 rounds: uplift 0 x 4/1 = 0",
                 "   adds 0, sum 12",
                 " 3 (  4) Player 4, 0 points for the round",
                 "   his match points 0",
                 "   played 1 of 4 rounds: uplift 0 x 4/1 = 0",
                 "   adds 0, sum 12",
                 " 4 (  5) Player 5, 0 points for the round",
                 "   his match points 0",
                 "   played 1 of 4 rounds: uplift 0 x 4/1 = 0",
                 "   adds 0, sum 12",
                 "",
                 "Match points: 0 + 0 + 0 + 0 = 0",
                 "Sum of the opponents: 12",
                 "No own uplift: 4 of 4 rounds played",
                 "Rounded half up: 12 + 0.5 = 12.5, down to 12",
                 "Resistance points: 12",
             }},
        {.name = "a bye as the only completed round",
         .records = 3,
         .completed = 1,
         .games = {{1, 1, Bye, 6, 0}, {1, 2, 3, 3, 0}},
         .player = "1",
         .expected =
             {
                 "(1) Player 1",
                 "Standings after round 1: rank 1",
                 "",
                 " 1 BYE, 6 points for the round",
                 "   no opponent: adds nothing, sum 0",
                 "",
                 "Match points: 6",
                 "Sum of the opponents: 0",
                 "No own uplift: no round played against an opponent",
                 "Rounded half up: 0 + 0.5 = 0.5, down to 0",
                 "Resistance points: 0",
             }},
        {.name = "the round being played is not counted, not even its bye",
         .records = 3,
         .completed = 1,
         .games = {{1, 1, 2, 3, 0}, {2, 1, Bye, 6, 0}, {2, 2, 3, 3, 0}},
         .player = "1",
         .expected =
             {
                 "(1) Player 1",
                 "Standings after round 1: rank 1",
                 "",
                 " 1 (  2) Player 2, 3 points for the round",
                 "   his match points 0",
                 "   played 1 of 1 round: no uplift",
                 "   adds 0, sum 0",
                 "",
                 "Match points: 3",
                 "Sum of the opponents: 0",
                 "No own uplift: 1 of 1 round played",
                 "Rounded half up: 0 + 0.5 = 0.5, down to 0",
                 "Resistance points: 0",
             }},
        {.name = "an uplift of 4/3 that single precision cannot hold exactly",
         .records = 4,
         .completed = 4,
         .games = {{1, 1, 2, 0, 3},
                   {1, 3, 4, 1, 1},
                   {2, 2, 3, 3, 0},
                   {2, 1, 4, 1, 1},
                   {3, 2, 4, 1, 1},
                   {3, 1, 3, 3, 0},
                   {4, 2, Bye, 6, 0},
                   {4, 1, 4, 0, 3}},
         .player = "1",
         .expected =
             {
                 "(1) Player 1",
                 "Standings after round 4: rank 3",
                 "",
                 " 1 (  2) Player 2, 0 points for the round",
                 "   his match points 13, less 6 bye points = 7",
                 "   played 3 of 4 rounds: uplift 7 x 4/3 = 9.333333333333332",
                 "   adds 9.333333333333332, sum 9.333333",
                 " 2 (  4) Player 4, 1 point for the round",
                 "   his match points 6",
                 "   played 4 of 4 rounds: no uplift",
                 "   adds 6, sum 15.333333",
                 " 3 (  3) Player 3, 3 points for the round",
                 "   his match points 1",
                 "   played 3 of 4 rounds: uplift 1 x 4/3 = 1.3333333333333333",
                 "   adds 1.3333333333333333, sum 16.666666",
                 " 4 (  4) Player 4, 0 points for the round",
                 "   his match points 6",
                 "   played 4 of 4 rounds: no uplift",
                 "   adds 6, sum 22.666666",
                 "",
                 "Match points: 0 + 1 + 3 + 0 = 4",
                 "Sum of the opponents: 22.666666",
                 "No own uplift: 4 of 4 rounds played",
                 "Rounded half up: 22.666666 + 0.5 = 23.166666, down to 23",
                 "Resistance points: 23",
             }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Tournament t = played(c.records, c.completed, c.games);
        const auto lines = ExplainStandings(t, c.player);
        // Stops the test here when the player number was refused, as the next line dereferences
        // the optional.
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.expected);
    }
}

// A pair of players as typed, in the order asked, and the sentence expected as the last line of
// the answer.
struct CompareCase {
    const char* name;
    Tournament tournament;
    const char* first;
    const char* second;
    const char* verdict;
};

TEST(CompareStandings, NamesTheFirstKeyOnWhichTheTwoDiffer) {
    // Two tables of round 1 won 3-0: players 1 and 3 are equal in points and resistance.
    const Tournament twins = played(4, 1, {{1, 1, 2, 3, 0}, {1, 3, 4, 3, 0}});
    // The keys are tried in turn: match points, resistance, player number, the higher value
    // ranking first each time. Players 4 and 2 both have 9 points; player 4's sum of 9 becomes
    // 13.5 and rounds to 14, player 2's sum is 4.5 and rounds to 5. For the twins both keys tie,
    // so number 3 goes above number 1.
    const CompareCase cases[] = {
        {"match points", workedExample(), "1", "3", "3 ranks above 1: match points 12 to 6"},
        {"asked the other way round", workedExample(), "3", "1",
         "3 ranks above 1: match points 12 to 6"},
        {"resistance", workedExample(), "4", "2",
         "4 ranks above 2: resistance points 14 to 5, match points equal (9)"},
        {"player number", twins, "1", "3",
         "3 ranks above 1: player number 3 to 1, match points (3) and resistance points (0) "
         "equal"},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = CompareStandings(c.tournament, c.first, c.second);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(lines->back(), c.verdict);
        // Both explanations come first, each ending with its resistance line.
        const auto first = ExplainStandings(c.tournament, c.first);
        const auto second = ExplainStandings(c.tournament, c.second);
        // Puts together the whole answer expected: first explanation, blank line, second
        // explanation, blank line, verdict. The explanations follow the order asked, even where
        // the verdict names the second player first.
        Lines both = *first;
        both.emplace_back();
        both.insert(both.end(), second->begin(), second->end());
        both.emplace_back();
        both.push_back(c.verdict);
        EXPECT_EQ(*lines, both);
    }
}

TEST(ExplainStandings, RefusesWhatIsNoPlayerNumber) {
    const Tournament t = workedExample();
    // The tournament has players 1 to 5, so 0 and 6 lie just outside the range; the others are not
    // whole positive numbers.
    for (const char* typed : {"0", "6", "-1", "x", "", "1.5"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(ExplainStandings(t, typed).has_value());
        EXPECT_FALSE(CompareStandings(t, typed, "1").has_value());
        // The bad number is tried in both places, so that checking only one of the two arguments
        // would be noticed.
        EXPECT_FALSE(CompareStandings(t, "1", typed).has_value());
    }
    // "02" is read as 2, which makes this a comparison of a player with himself, and that is
    // refused. The next line shows that a leading zero alone is accepted.
    EXPECT_FALSE(CompareStandings(t, "2", "02").has_value());
    EXPECT_TRUE(ExplainStandings(t, "05").has_value());
}

TEST(ExplainStandings, DroppedOutPlayersAreExplainedButNotListed) {
    Tournament t = workedExample();
    // Set after the rounds were played, so his games and points remain and only his place in the
    // list is lost. He ranked third, between players 4 and 1.
    t.player(2).dropOutRound = 3;
    const Lines lines = ExplainStandings(t, "2").value();
    EXPECT_EQ(lines[1], "Standings after round 3: dropped out, not listed");
    // Player 1 moves up a place in the listed standings.
    EXPECT_EQ(ExplainStandings(t, "1").value()[1], "Standings after round 3: rank 3");
}

TEST(ExplainStandings, SaysSoWhenTheStandingsShownAreOlderThanTheResults) {
    // A result of a completed round corrected while the next round is played: the standings
    // are computed again when that round is completed.
    Tournament t = workedExample();
    // Turns the round 1 game between players 1 and 2 around by writing the points directly,
    // without computing the standings again. Player 1 now has 9 points and player 2 has 6.
    t.scoreSheet.set(1, Points, 2, 0);
    t.scoreSheet.set(1, Points, 1, 3);
    const Lines lines = ExplainStandings(t, "1").value();
    // Compares the stored standings with the sheet: the 6 and 27 named here are the stored values,
    // from before the correction.
    EXPECT_EQ(lines[lines.size() - 2],
              "The standings shown are older: 6 match points and 27 resistance points");
    // The last line keeps giving the resistance that the standings show, even though the steps
    // above it already lead to 23.
    EXPECT_EQ(lines.back(), "Resistance points: 27");
    // Player 2 now adds 6 and player 3 still adds 9; 15 x 3/2 = 22.5, and adding 0.5 before
    // rounding down gives 23.
    EXPECT_EQ(lines[lines.size() - 3], "Rounded half up: 22.5 + 0.5 = 23, down to 23");
    // Once the standings are computed again, the last line agrees with the steps.
    ComputeStandings(t);
    EXPECT_EQ(ExplainStandings(t, "1").value().back(), "Resistance points: 23");
}

TEST(InquiryPrintout, PrintsTheAnswerUnderThePageTop) {
    Tournament t = workedExample();
    // The heading is filled in by hand because this tournament was built in memory and not opened
    // from files. It ends in Page so that the page number can be added behind it.
    t.session.pageHeading = "QRV 2.1  Test cup 01-05-2026 at 09:30 Page";
    const Lines answer = ExplainStandings(t, "1").value();
    const Printout printout = InquiryPrintout(t, answer);
    // The 19 lines of the answer fit well within the body of one page.
    ASSERT_EQ(printout.pages.size(), 1u);
    const Lines& page = printout.pages[0];
    EXPECT_EQ(page[1], "QRV 2.1  Test cup 01-05-2026 at 09:30 Page 1 ");
    EXPECT_EQ(page[3], std::string(20, ' ') + "Inquiries");
    // Everything below the page top must be the answer unchanged, including its blank lines and
    // leading blanks.
    EXPECT_EQ(Lines(page.begin() + PageTopLineCount, page.end()), answer);
}

}  // namespace
}  // namespace quorvane
