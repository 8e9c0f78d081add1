/*
 * Checks the common ranking of a double tournament, which adds up what each half left in its file
 * of final totals. DoubleFixture stands for the second half, B200, and names A100 as its partner.
 * A test first writes the two files, then CombinedStandings reads them into a CombinedResult with
 * either ranked entries or a failure text. The screen grid and the printout are both made from
 * that result, so the files must be in place before the call.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "session/DoubleTournament.h"

namespace quorvane {
namespace {

// Tournament 2 (B200) of a double tournament with tournament 1 (A100), in a scratch folder.
struct DoubleFixture : test::Harness<> {
    Tournament t;

    // The clock is fixed at 16:30, the time expected in the grid caption. The number of players
    // also sets which player numbers the files may contain.
    explicit DoubleFixture(int players = 5) : Harness(DateTime{2026, 12, 20, 16, 30, 0}) {
        t.code = "B200";
        t.files.finalTotals = "B200slut.dat";
        t.roundState = {3, 3, 0, "A100", 2};
        t.session.tournamentLoaded = true;
        t.session.pageHeading = "QRV 2.1  Second Half 20-12-2026 at 09:00 Page";
        for (int p = 1; p <= players; ++p) {
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
        }
    }
    // Writes triples (player, points, resistance), one value a line.
    void totals(const std::string& name, const std::vector<std::array<int, 3>>& triples) {
        std::string bytes;
        for (const auto& triple : triples) {
            for (int value : triple) bytes += std::to_string(value) + "\r\n";
        }
        dir.write(name, bytes);
    }
};

// The files list the players in different orders, so the totals have to be joined by player
// number: player 1 gets 6+9 = 15 points and 25+30 = 55 resistance. Player 4, found in one file
// only, is not ranked. Player 5, with 0 points in the first file and 6 in the second, is expected
// in neither the ranking nor the grid.
TEST(CombinedStandingsTest, AddsBothTournamentsAndRanksByTotals) {
    DoubleFixture f;
    // Tournament 1's file is found under its upper-case name whatever the case on disk.
    f.totals("A100slut.dat", {{3, 9, 20}, {1, 6, 25}, {2, 6, 18}, {4, 3, 10}, {5, 0, 12}});
    // Player 4 dropped out of tournament 2: missing from its file.
    f.totals("B200slut.dat", {{1, 9, 30}, {2, 9, 30}, {3, 6, 33}, {5, 6, 40}});
    CombinedResult result = CombinedStandings(f.t, f.services);
    ASSERT_TRUE(result.ok) << result.failure;
    std::vector<std::array<int, 3>> ranking;
    for (const auto& e : result.entries) {
        ranking.push_back({e.player, e.totalPoints, e.totalResistance});
    }
    // Players 1, 3 and 2 all have 15 points: the higher total resistance ranks first.
    std::vector<std::array<int, 3>> expected = {{3, 15, 53}, {1, 15, 55}, {2, 15, 48}};
    // Sorts by points, then resistance, then player number, each from high to low, which puts the
    // three rows in the order 1, 3, 2.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a[1] != b[1] ? a[1] > b[1] : a[2] != b[2] ? a[2] > b[2] : a[0] > b[0];
    });
    EXPECT_EQ(ranking, expected);

    Grid grid = combinedStandingsGrid(f.t, result, f.clock.now());
    EXPECT_EQ(grid.caption, "Combined standings for tournaments A100 and B200 at 16:30");
    EXPECT_EQ(grid.text(),
              "Rank\tNo.\tName\tEvent1\tEvent1\tEvent2\tEvent2\tTotal\tTotal\n"
              "\t\t\tPoints\tResist\tPoints\tResist\tPoints\tResist\n"
              "1\t1\tPlayer 1\t6\t25\t9\t30\t15\t55\n"
              "2\t3\tPlayer 3\t9\t20\t6\t33\t15\t53\n"
              "3\t2\tPlayer 2\t6\t18\t9\t30\t15\t48\n");
}

// Both players reach 9 points and 15 resistance, so only the player number is left to decide.
TEST(CombinedStandingsTest, EqualTotalsRankTheHigherNumberFirst) {
    DoubleFixture f;
    f.totals("A100slut.dat", {{1, 6, 10}, {2, 6, 10}});
    f.totals("B200slut.dat", {{2, 3, 5}, {1, 3, 5}});
    CombinedResult result = CombinedStandings(f.t, f.services);
    ASSERT_EQ(result.entries.size(), 2u);
    EXPECT_EQ(result.entries[0].player, 2);
    EXPECT_EQ(result.entries[1].player, 1);
}

// Compared as text, "1100" would come after "900". Player 2 also has the higher resistance, 18000
// against 10000, which must not outweigh the points.
TEST(CombinedStandingsTest, TotalsBeyondThreeDigitsStillRankRight) {
    DoubleFixture f;
    f.totals("A100slut.dat", {{1, 600, 5000}, {2, 450, 9000}});
    f.totals("B200slut.dat", {{1, 500, 5000}, {2, 450, 9000}});
    CombinedResult result = CombinedStandings(f.t, f.services);
    ASSERT_EQ(result.entries.size(), 2u);
    EXPECT_EQ(result.entries[0].player, 1);  // 1100 points above 900
    EXPECT_EQ(result.entries[1].totalResistance, 18000);
}

TEST(CombinedStandingsTest, ReadsAFieldLargerThanFourHundredPlayers) {
    // Player 440 is a valid number only because the fixture is given 450 players.
    DoubleFixture f(450);
    f.totals("A100SLUT.DAT", {{440, 9, 20}});
    f.totals("B200slut.dat", {{440, 3, 7}});
    CombinedResult result = CombinedStandings(f.t, f.services);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].player, 440);
}

// The first file is judged before the second: with both missing, the failure names A100. A file
// that exists but cannot be read in full gets the same "not found" text.
TEST(CombinedStandingsTest, AMissingOrUnreadableFileNamesItsTournament) {
    const std::string tail =
        " not found\nThe program is unable to calculate the combined standings";
    struct Case {
        const char* name;
        const char* first;   // nullptr: missing
        const char* second;  // nullptr: missing
        const char* named;
    };
    // The field has five players, so number 9 is outside it. In these cases one bad value or an
    // incomplete triple fails the whole file.
    const Case cases[] = {
        {"both missing", nullptr, nullptr, "A100"},
        {"second missing", "1\r\n3\r\n4\r\n", nullptr, "B200"},
        {"player outside the field", "9\r\n3\r\n4\r\n", "1\r\n3\r\n4\r\n", "A100"},
        {"truncated triple", "1\r\n3\r\n", "1\r\n3\r\n4\r\n", "A100"},
        {"text for a number", "1\r\nabc\r\n4\r\n", "1\r\n3\r\n4\r\n", "A100"},
    };
    // A partner code that is no tournament code never names a file.
    {
        DoubleFixture f;
        f.t.roundState.partnerCode = "../x";
        // With the work folder one level down, "../x" would lead to the readable xSLUT.DAT above
        // it. The failure therefore shows that the code was refused, not that the file was absent.
        f.services.workDir = f.dir.file("work");
        f.dir.write("xSLUT.DAT", "1\r\n3\r\n4\r\n");
        f.dir.write("work/B200slut.dat", "1\r\n3\r\n4\r\n");
        CombinedResult result = CombinedStandings(f.t, f.services);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, "File of total points for tournament ../X" + tail);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleFixture f;
        if (c.first) f.dir.write("A100slut.dat", c.first);
        if (c.second) f.dir.write("B200slut.dat", c.second);
        CombinedResult result = CombinedStandings(f.t, f.services);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure,
                  "File of total points for tournament " + std::string(c.named) + tail);
    }
}

TEST(CombinedStandingsTest, PrintNamesTheRoundsAndBreaksAfterFiftyOneLines) {
    DoubleFixture f(52);
    std::vector<std::array<int, 3>> first, second;
    // Player p totals p + 1 points, so the ranking runs from player 52 with 53 points down to
    // player 1 with 2.
    for (int p = 1; p <= 52; ++p) {
        first.push_back({p, p, 100});
        second.push_back({p, 1, 100});
    }
    f.totals("A100slut.dat", first);
    f.totals("B200slut.dat", second);
    CombinedResult result = CombinedStandings(f.t, f.services);
    Printout printout = printCombinedStandings(f.t, result);
    const auto& pages = printout.pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][3],
              "         Combined standings for tournaments A100 and B200 after round 3 ");
    EXPECT_EQ(pages[0][5],
              "Rank  No Name                    Event1 Event1 Event2 Event2  Total  Total");
    // Eight heading lines come before the players, so index 8 is rank 1. The page holds 51
    // players, and the 52nd moves to page 2 under a repeated heading.
    EXPECT_EQ(pages[0].size(), 8u + 51);
    EXPECT_EQ(pages[1].size(), 8u + 1);
    EXPECT_EQ(pages[1][1], "QRV 2.1  Second Half 20-12-2026 at 09:00 Page 2 ");
    EXPECT_EQ(pages[0][8],
              "  1   52 Player 52                 52    100      1    100      53    200");
    EXPECT_EQ(pages[0][8].size(), 73u);
}

}  // namespace
}  // namespace quorvane
