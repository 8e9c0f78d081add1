/*
 * Checks points, resistance and rank order on small tournaments written out by hand. A game is
 * listed as round, player, opponent or Bye, then the points of the two. The games go through
 * playHistory together with the number of completed rounds, and the standings are read from the
 * tournament straight afterwards, so the first two tests rely on playHistory leaving them filled.
 * The last test calls ComputeStandings itself, before and after changing a copy of one tournament,
 * and compares with the table computeStandingsTable returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DrawFixtures.h"
#include "pairing/Standings.h"

namespace quorvane {
namespace {

using test::Game;
using test::makeTournament;

// Stands in the opponent column of a game, whose fifth number, the opponent's points, is then 0 in
// these tables.
constexpr int Bye = ByeMarker;

// The tournament is set up for 8 rounds however few are completed, and the games may reach past
// the completed rounds, as the last resistance case needs.
Tournament played(int records, int completed, const std::vector<Game>& games) {
    Tournament t = makeTournament(records, 8);
    test::playHistory(t, games, completed);
    return t;
}

// Searches by rank, since the standings are ordered by place and not by player number. The
// reference points into the tournament, so it must not outlive it.
const Standing& standingOf(const Tournament& t, int player) {
    for (int rank = 1; rank <= t.standings.size(); ++rank) {
        if (t.standings.at(rank).playerNumber == player) return t.standings.at(rank);
    }
    // ADD_FAILURE records the failure but does not leave the function, so something must still be
    // returned; being static, it outlives the call.
    static const Standing none;
    ADD_FAILURE() << "player " << player << " not ranked";
    return none;
}

// One tournament and the numbers expected for a single player of it, after the completed rounds
// only.
struct ResistanceCase {
    const char* name;
    int records;
    int completed;
    std::vector<Game> games;
    int player;
    int points;
    int resistance;
};

// Resistance adds up the opponents' points without their byes, each scaled to the completed
// rounds, and is then scaled once more for the player's own bye. In the worked example opponent 2
// has 9 points from three games, and opponent 3 has 6 from two games besides his bye, which count
// 6 * 3 / 2 = 9. The sum of 18 comes from two games in three rounds, so 18 * 3 / 2 = 27. In the
// second case 6 + 3 + 9 = 18 becomes 18 * 4 / 3 = 24.
TEST(ComputeStandings, ResistanceWithItsUplifts) {
    const ResistanceCase cases[] = {
        {.name = "worked example: an opponent with a bye, an own bye",
         .records = 5,
         .completed = 3,
         .games = {{1, 1, 2, 0, 3},
                   {1, 3, Bye, 6, 0},
                   {1, 4, 5, 3, 0},
                   {2, 1, Bye, 6, 0},
                   {2, 2, 4, 3, 0},
                   {2, 3, 5, 3, 0},
                   {3, 1, 3, 0, 3},
                   {3, 2, 5, 3, 0},
                   {3, 4, Bye, 6, 0}},
         .player = 1,
         .points = 6,
         .resistance = 27},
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
         .player = 1,
         .points = 15,
         .resistance = 24},
        {.name = "an opponent who dropped out after 2 of 4 rounds with 6 points counts 12",
         .records = 6,
         .completed = 4,
         .games =
             {{1, 1, 2, 0, 3}, {2, 2, 6, 3, 0}, {2, 1, 3, 0, 0}, {3, 1, 4, 0, 0}, {4, 1, 5, 0, 0}},
         .player = 1,
         .points = 0,
         .resistance = 12},
        {.name = "an opponent's bye points never count, his other points are uplifted",
         .records = 3,
         .completed = 2,
         .games = {{1, 1, 2, 0, 3}, {2, 2, Bye, 6, 0}, {2, 1, 3, 0, 0}},
         .player = 1,
         .points = 0,
         .resistance = 6},
        {.name = "a bye as the only completed round gives no resistance",
         .records = 3,
         .completed = 1,
         .games = {{1, 1, Bye, 6, 0}, {1, 2, 3, 3, 0}},
         .player = 1,
         .points = 6,
         .resistance = 0},
        {.name = "the round being played is not counted, not even its bye",
         .records = 3,
         .completed = 1,
         .games = {{1, 1, 2, 3, 0}, {2, 1, Bye, 6, 0}, {2, 2, 3, 3, 0}},
         .player = 1,
         .points = 3,
         .resistance = 0},
    };
    for (const ResistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t = played(c.records, c.completed, c.games);
        const Standing& s = standingOf(t, c.player);
        EXPECT_EQ(s.points, c.points);
        EXPECT_EQ(s.resistance, c.resistance);
    }
}

// One tournament and its whole ranking; the dropped players are given their drop-out round before
// the games are played.
struct RankingCase {
    const char* name;
    int records;
    int completed;
    std::vector<Game> games;
    std::vector<int> dropped;
    std::vector<int> order;  // player numbers from rank 1 down
};

// The order is by points, then resistance, then the higher player number. In the third case
// players 1 and 2 both have 3 points, but 1 met opponents with 3 and 6 points (resistance 9) and 2
// met opponents with 3 and 0 (resistance 3), so 1 comes first despite his lower number.
TEST(ComputeStandings, RanksEveryPlayerRecord) {
    const RankingCase cases[] = {
        {.name = "no completed round: descending player number",
         .records = 5,
         .completed = 0,
         .games = {},
         .dropped = {},
         .order = {5, 4, 3, 2, 1}},
        {.name = "equal points and resistance: the higher number first",
         .records = 4,
         .completed = 1,
         .games = {{1, 1, 2, 1, 1}, {1, 3, 4, 1, 1}},
         .dropped = {},
         .order = {4, 3, 2, 1}},
        {.name = "points, then resistance",
         .records = 4,
         .completed = 2,
         .games = {{1, 1, 2, 3, 0}, {1, 3, 4, 3, 0}, {2, 1, 3, 0, 3}, {2, 2, 4, 3, 0}},
         .dropped = {},
         .order = {3, 1, 2, 4}},
        {.name = "a dropped-out player keeps his place by his points",
         .records = 4,
         .completed = 1,
         .games = {{1, 1, 2, 0, 3}, {1, 3, 4, 0, 0}},
         .dropped = {2},
         .order = {2, 1, 4, 3}},
    };
    for (const RankingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t = makeTournament(c.records, 8);
        for (int p : c.dropped) t.player(p).dropOutRound = 2;
        test::playHistory(t, c.games, c.completed);
        // Stops here on a wrong size, so that the loop below does not ask for ranks that are not
        // there.
        ASSERT_EQ(t.standings.size(), c.records);
        for (int rank = 1; rank <= c.records; ++rank) {
            EXPECT_EQ(t.standings.at(rank).playerNumber, c.order[rank - 1]) << "rank " << rank;
        }
    }
}

// The standings are computed again whenever what they are made of changed since the last
// computation, in this tournament or another, and only given again when nothing did.
TEST(ComputeStandings, FollowEveryChangeOfWhatTheyAreMadeOf) {
    const Tournament base = played(6, 2,
                                   {{1, 1, 2, 3, 0},
                                    {1, 3, 4, 0, 3},
                                    {1, 5, 6, 1, 1},
                                    {2, 1, 3, 3, 0},
                                    {2, 2, 5, 0, 3},
                                    {2, 4, 6, 3, 0}});
    // Each change touches one thing the standings depend on, except the first, which touches
    // nothing, and the last, which empties the result while its inputs stay as they were.
    struct Change {
        const char* what;
        std::function<void(Tournament&)> change;
    } changes[] = {
        {"nothing", [](Tournament&) {}},
        {"a player's points", [](Tournament& x) { x.scoreSheet.set(2, Points, 6, 3); }},
        {"an opponent", [](Tournament& x) { x.scoreSheet.set(1, Opponent, 5, Bye); }},
        {"the rounds completed", [](Tournament& x) { x.roundState.roundsCompleted = 1; }},
        {"the players", [](Tournament& x) { x.players.pop_back(); }},
        {"the standings themselves", [](Tournament& x) { x.standings.ranks.clear(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Tournament t = base;
        // Computes once before the change, so that a result kept from this call would be out of
        // date for the next one.
        ComputeStandings(t);
        c.change(t);
        ComputeStandings(t);
        EXPECT_EQ(t.standings.ranks, computeStandingsTable(t).ranks);
        // The unchanged tournament has its own standings back.
        Tournament again = base;
        // The last computation was for the changed copy, so handing that result out again here
        // would show as a difference from the table of the base.
        ComputeStandings(again);
        EXPECT_EQ(again.standings.ranks, computeStandingsTable(base).ranks);
    }
}

}  // namespace
}  // namespace quorvane
