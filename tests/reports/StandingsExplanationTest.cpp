#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pairing/DrawFixtures.h"
#include "reports/StandingsExplanation.h"
#include "reports/StandingsReport.h"

namespace quorvane {
namespace {

using test::Game;
using Lines = std::vector<std::string>;

constexpr int Bye = ByeMarker;

Tournament played(int records, int completed, const std::vector<Game>& games) {
    Tournament t = test::makeTournament(records, 8);
    test::playHistory(t, games, completed);
    return t;
}

// Three completed rounds: player 1 met player 2 (9 points, every round played), had a bye,
// then met player 3 (12 points, 6 of them from a bye).
Tournament workedExample() {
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

}  // namespace
}  // namespace quorvane
