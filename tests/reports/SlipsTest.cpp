#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Random.h"
#include "platform/Utf8.h"
#include "reports/Outstanding.h"
#include "reports/ReportFixtures.h"
#include "reports/Slips.h"
#include "results/Results.h"

namespace quorvane {
namespace {

using test::expectGolden;

const PageCapacity Courier10 = nominalPageCapacity(10);

// The sanctioned player list with round 1 drawn: 1-6, 3-4 (player 2 deleted: the bye is
// nobody's), and one table already with a result, which a slip does not show.
Tournament sanctionedRound() {
    Tournament t = test::playerListTournament(false, true);
    t.code = "S512";
    t.setup.pointsWonDuel = 2;
    t.setup.pointsDraw = 1;
    test::setTable(t, 1, 1, 1, 6, 4, 2);
    test::setTable(t, 1, 2, 3, 4);
    test::setTable(t, 1, 3, 5, 2);
    t.roundState.currentRound = 1;
    return t;
}

// The number of the table a slip names on each line, in order of the lines' appearance.
std::vector<int> tablesNamed(const Printout& printout) {
    std::vector<int> tables;
    for (const auto& page : printout.pages) {
        for (const std::string& line : page) {
            for (std::size_t at = line.find("Table "); at != std::string::npos;
                 at = line.find("Table ", at + 1)) {
                tables.push_back(std::stoi(line.substr(at + 6, 3)));
            }
        }
    }
    return tables;
}

TEST(ResultSlips, SmallRoundsPrintAsTheirGoldenText) {
    struct Case {
        const char* golden;
        Tournament tournament;
        int round;
    };
    const Case cases[] = {
        // Three tables and player 5 with the bye: no slip for the bye.
        {.golden = "reports/slips-bye-round2.txt",
         .tournament = test::sevenPlayerTournament(),
         .round = 2},
        // Member numbers, and the example result in the tournament's own duel points.
        {.golden = "reports/slips-sanctioned.txt", .tournament = sanctionedRound(), .round = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        expectGolden(ResultSlipsPrintout(c.tournament, c.round, Courier10).text(), c.golden);
    }
}

TEST(ResultSlips, EarlierRoundsGetTheirOwnTablesAndPlayers) {
    const Tournament t = test::sevenPlayerTournament();
    const std::string text = ResultSlipsPrintout(t, 1, Courier10).text();
    EXPECT_NE(text.find("Round 1                        Table   3"), std::string::npos) << text;
    // Round 1's bye went to player 7, who has no slip there, and 5 met 6.
    EXPECT_EQ(text.find("Kim Vik"), std::string::npos);
    EXPECT_NE(text.find("    5 Per Sand"), std::string::npos);
}

TEST(ResultSlips, TheResultLineSaysWhatTheScoringExpects) {
    struct Case {
        int won;
        int draw;
        int lost;
        int conversion;
        const char* box;
        const char* scoring;
    };
    const Case cases[] = {
        {3, 1, 0, 0, "Match result ____ - ____  e.g. 6 - 3", "Duel points: won 3, drawn 1"},
        {2, 1, 0, 0, "Match result ____ - ____  e.g. 4 - 2", "Duel points: won 2, drawn 1"},
        {1, 0, 0, 0, "Match result ____ - ____  e.g. 2 - 1", "Duel points: won 1, drawn 0"},
        // No example where a 2-1 match could not be written with two digits.
        {5, 2, 0, 0, "Match result ____ - ____", "Duel points: won 5, drawn 2"},
        {3, 1, 0, 1, "Match result ____ - ____  e.g. 2 - 1", "Duels won by each player, best of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoring);
        Tournament t = test::sevenPlayerTournament();
        t.setup.pointsWonDuel = c.won;
        t.setup.pointsDraw = c.draw;
        t.setup.pointsLostDuel = c.lost;
        t.setup.pointsConversion = c.conversion;
        const std::vector<std::string> lines = resultSlipLines(t, 2, 1);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(SlipHeight));
        EXPECT_EQ(lines[SlipHeight - 2], c.box);
        EXPECT_EQ(lines[SlipHeight - 1], c.scoring);
    }
}

TEST(ResultSlips, EverySlipFitsItsCell) {
    // The longest texts a slip can carry: a 20-character tournament name, 23-character player
    // names with non-ASCII letters, three-digit numbers, a long member number.
    Tournament t = test::manyTablesTournament(499);
    t.setup.name = "Nordisk Mesterskab 1";
    t.setup.sanctioned = 1;
    t.players[997].name = "Åsa Øberg-Ærlig Sørense";  // 23 characters
    t.players[997].memberNumber = "DC12345678";
    for (int table : {1, 250, 499}) {
        SCOPED_TRACE(table);
        const std::vector<std::string> lines = resultSlipLines(t, 1, table);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(SlipHeight));
        for (const std::string& line : lines) EXPECT_LE(utf8Length(line), SlipWidth) << line;
    }
}

TEST(ResultSlips, PagesHoldAsManySlipsAsTheFontLets) {
    struct Case {
        PageCapacity page;
        int across;
        int down;
    };
    const Case cases[] = {
        {.page = {85, 64}, .across = 2, .down = 3},  // Courier 10 on A4
        {.page = {84, 64}, .across = 1, .down = 3},  // one character short of two slips
        {.page = {85, 56}, .across = 2, .down = 3},  // exactly three rows and two cut lines
        {.page = {85, 55}, .across = 2, .down = 2}, {.page = {107, 80}, .across = 2, .down = 4},
        {.page = {30, 10}, .across = 1, .down = 1},  // a huge face still prints every slip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page.columns) + " x " + std::to_string(c.page.lines));
        const SlipGrid grid = slipGrid(c.page);
        EXPECT_EQ(grid.across, c.across);
        EXPECT_EQ(grid.down, c.down);
    }
}

TEST(ResultSlips, A998PlayerRoundFillsItsPagesWithEveryTableOnce) {
    const Tournament t = test::manyTablesTournament(499);
    struct Case {
        double size;
        int pages;
    };
    // Courier 10: six a page, 84 pages. Smaller type takes more rows, larger type one column.
    for (const Case& c : {Case{10, 84}, Case{8, 63}, Case{12, 250}, Case{11, 167}}) {
        SCOPED_TRACE(c.size);
        const PageCapacity page = nominalPageCapacity(c.size);
        const Printout printout = ResultSlipsPrintout(t, 1, page);
        EXPECT_EQ(static_cast<int>(printout.pages.size()), c.pages);
        std::vector<int> expected(499);
        for (int i = 0; i < 499; ++i) expected[i] = i + 1;
        std::vector<int> named = tablesNamed(printout);
        std::sort(named.begin(), named.end());
        EXPECT_EQ(named, expected);
        for (const auto& lines : printout.pages) {
            EXPECT_LE(static_cast<int>(lines.size()), page.lines);
            for (const std::string& line : lines) EXPECT_LE(utf8Length(line), page.columns);
        }
    }
}

TEST(ResultSlips, ARoundWithoutTablesIsOneEmptyPage) {
    Tournament t = test::manyTablesTournament(0);
    const Printout printout = ResultSlipsPrintout(t, 1, Courier10);
    ASSERT_EQ(printout.pages.size(), 1u);
    EXPECT_TRUE(printout.pages[0].empty());
}

TEST(ResultSlips, NominalPageErrsOnTheSmallSideOfA4) {
    // A4 is 183 x 273 mm inside the margins: 86 characters of 6 points and 68 lines of
    // Liberation Mono's 11.33 points at size 10; the layout keeps clear of both edges.
    const PageCapacity page = nominalPageCapacity(10);
    EXPECT_EQ(page.columns, 85);
    EXPECT_EQ(page.lines, 64);
    EXPECT_EQ(nominalPageCapacity(0).columns, page.columns);  // no size: the default face
}

// --- Tables still playing -------------------------------------------------------------------

// Five tables of round 1 with the results of tables 2 and 4 in (4 as a stored 0-0).
Tournament fiveTablesTwoResults() {
    Tournament t = test::manyTablesTournament(5);
    RecordResult(t, 1, 2, 6, 3);
    RecordResult(t, 1, 4, 0, 0);
    return t;
}

TEST(TablesStillPlaying, GridAndPrintoutAfterSomeResultsAreTheirGoldenText) {
    const Tournament t = fiveTablesTwoResults();
    const Grid grid = OutstandingGrid(t, DateTime{2026, 2, 2, 11, 45, 0});
    EXPECT_EQ(grid.caption, "3 of 5 tables still playing at 11:45");
    expectGolden(grid.text(), "reports/outstanding-grid.txt");
    expectGolden(OutstandingPrintout(t).text(), "reports/outstanding-print.txt");
}

TEST(TablesStillPlaying, TheByeIsNoTableAndAnEarlierRoundDoesNotCount) {
    Tournament t = test::sevenPlayerTournament();
    // Round 2: table 3 alone has no result; round 1 is all done.
    EXPECT_EQ(outstandingTables(t, 2), std::vector<int>{3});
    EXPECT_EQ(outstandingCount(t), "1 of 3 tables still playing");
    const Grid grid = OutstandingGrid(t, DateTime{2026, 10, 12, 20, 0, 0});
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cells[1], (std::vector<std::string>{"3", "4", "Siv Alm", "7", "Kim Vik"}));
}

TEST(TablesStillPlaying, TheListIsEmptyExactlyWhenEveryTableHasAResult) {
    // Results come in in a random order, and some are corrected: after each one the list holds
    // exactly the tables without a result, and is empty only once the last one is in.
    Random random;
    random.seed(2026);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        Tournament t = test::manyTablesTournament(12);
        std::vector<int> order;
        for (int table = 1; table <= 12; ++table) order.push_back(table);
        for (int i = 11; i > 0; --i) {
            std::swap(order[i], order[static_cast<std::size_t>(random.below(i + 1))]);
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(outstandingTables(t, 1).empty());
            ASSERT_TRUE(RecordResult(t, 1, order[i], static_cast<int>(i % 10), 3));
            if (i % 3 == 0) RecordResult(t, 1, order[i], 0, 0);  // a correction to 0-0
            std::vector<int> expected;
            for (int table = 1; table <= 12; ++table) {
                if (!hasResult(t, 1, table)) expected.push_back(table);
            }
            EXPECT_EQ(outstandingTables(t, 1), expected);
            EXPECT_EQ(outstandingCount(t),
                      std::to_string(expected.size()) + " of 12 tables still playing");
        }
        EXPECT_TRUE(outstandingTables(t, 1).empty());
        EXPECT_EQ(OutstandingGrid(t, DateTime{}).rows(), 1);
    }
}

}  // namespace
}  // namespace quorvane
