/*
 * Checks the member-number master list and the tournament report, each as a grid for the screen
 * and as printed pages. The tests start from the tournament in DcFixture.h, and those that need
 * other rounds change their own copy before building the output. Most compare whole texts, so
 * column widths and blanks are part of what is fixed. The grids take a time for their caption,
 * while the printouts carry the page heading with a page number.
 */
#include <gtest/gtest.h>

#include "reports/DcFixture.h"
#include "reports/DcReports.h"

namespace quorvane {
namespace {

// A fixed time keeps the captions the same on every run: 14 hours and 5 minutes appear as 14:05.
const DateTime kNow{2026, 12, 20, 14, 5, 0};
// The tournament's page heading followed by the page number and a blank, as it stands on page 1.
const std::string kHeading = "QRV 2.1  Spring Open 20-12-2026 at 10:00 Page 1 ";

TEST(DcReportsTest, MasterListGridShowsEveryRecordWithRemarks) {
    Grid grid = ShowDCMasterList(test::sanctionedTournament(), kNow);
    EXPECT_EQ(grid.caption, "Sanctioned Master List for event EV123 at 14:05");
    // Member numbers of five digits get a blank in front to match the six characters of JOE001. A
    // drop-out round of 99 reads as Deleted, and any other round is named in the remark.
    EXPECT_EQ(grid.text(),
              "No.\tName\tDC-Number\tRemarks\n"
              "1\tAnna Berg\t 12345\t\n"
              "2\tBo Carlsen\tJOE001\t\n"
              "3\tCarl Dahl\tTEMP01\t\n"
              "4\tDora Eng\t 23456\tDeleted\n"
              "5\tErik Friis\t 34567\tDropped out round 2\n"
              "6\tFrida Gram\t 45678\t\n"
              "7\tGustav Holm\t 56789\t\n");
    EXPECT_EQ(grid.columns[1].widthTwips, 2100);
    EXPECT_EQ(grid.columns[2].bodyAlign, CellAlign::Center);
}

TEST(DcReportsTest, ReportGridPutsThreeMatchesARowAndEachRoundOnANewRow) {
    Grid grid = ShowDCReport(test::sanctionedTournament(), kNow);
    EXPECT_EQ(grid.caption, "Tournament Report for event EV123 at 14:05");
    // Int(2 x 3.5 / 3) + 3 rows.
    ASSERT_EQ(grid.rows(), 5);
    // The winner comes first whatever the seating: at table 3 of round 1 player 7 beat player 6,
    // so 56789 stands before 45678. The entered 0-0 of round 2 counts as a draw, while the table
    // without a result and the bye are left out. Three matches fill a row and the end of the round
    // moves on once more, hence the empty row before round 2.
    EXPECT_EQ(grid.text(),
              "Round\tWinner\tLoser\tDraw\tWinner\tLoser\tDraw\tWinner\tLoser\tDraw\n"
              "1\t 12345\tJOE001\t\tTEMP01\t 34567\tX\t 56789\t 45678\t\n"
              "\t\t\t\t\t\t\t\t\t\n"
              "2\t 12345\t 45678\tX\t\t\t\t\t\t\n"
              "\t\t\t\t\t\t\t\t\t\n");
}

TEST(DcReportsTest, ReportGridHoldsEveryRowForShortTournaments) {
    Tournament t = test::sanctionedTournament();
    t.setup.rounds = 1;
    // Two rounds of three reported matches need four body rows; the design count gives 3.
    t.matchTable.set(2, ResultA, 2, 3);
    // The list counts from 0, so this is player 5, who plays at table 3 below and may not have
    // dropped out from this round.
    t.players[4].dropOutRound = 0;
    t.matchTable.set(2, TableNumber, 3, 3);
    t.matchTable.set(2, PlayerA, 3, 2);
    t.matchTable.set(2, PlayerB, 3, 5);
    t.matchTable.set(2, ResultA, 3, 3);
    Grid grid = ShowDCReport(t, kNow);
    // The heading row and four body rows: round 1, its empty row, round 2 and the empty row after
    // it.
    EXPECT_GE(grid.rows(), 5);
    EXPECT_EQ(grid.cell(3, 0), "2");
    // Each match takes three columns after the round number, so the third winner is in column 1 +
    // 2 x 3 = 7.
    EXPECT_EQ(grid.cell(3, 7), "JOE001");
}

TEST(DcReportsTest, PrintedMasterListLinesUpUnderItsHeading) {
    Printout printout = PrintDCMasterList(test::sanctionedTournament());
    const auto& pages = printout.pages;
    ASSERT_EQ(pages.size(), 1u);
    // The page opens with an empty line, so the heading is its second line. Unlike the grid, the
    // print does not say from which round a player dropped out.
    const std::vector<std::string> expected = {
        "",
        kHeading,
        "",
        "               DC Master List for event EV123",
        "",
        "               No Name                     DC-Number Remarks",
        "",
        "                1 Anna Berg                    12345",
        "                2 Bo Carlsen                  JOE001",
        "                3 Carl Dahl                   TEMP01",
        "                4 Dora Eng                     23456  Deleted",
        "                5 Erik Friis                   34567  Dropped out",
        "                6 Frida Gram                   45678",
        "                7 Gustav Holm                  56789"};
    EXPECT_EQ(pages[0], expected);
}

TEST(DcReportsTest, PrintedReportEndsEachRoundWithAnExtraLineEnd) {
    Printout printout = PrintDCReport(test::sanctionedTournament());
    const auto& pages = printout.pages;
    ASSERT_EQ(pages.size(), 1u);
    // Round 1 fills its line with three matches, which ends the line, and the end of the round
    // then adds the empty one. Round 2 has a single match, so its round end only closes that line.
    // Blanks at the end of a line are kept.
    const std::vector<std::string> expected = {
        "", kHeading,
        "", "               DC Tournament Report for event EV123",
        "", "Round Winner  Loser Draw Winner  Loser Draw Winner  Loser Draw",
        "", "  1    12345 JOE001      TEMP01  34567   X   56789  45678      ",
        "", "  2    12345  45678   X  "};
    EXPECT_EQ(pages[0], expected);
}

TEST(DcReportsTest, ARoundWithoutAnyResultShowsItsNumberAloneAndPrintsAnEmptyLine) {
    Tournament t = test::sanctionedTournament();
    // Round 3 is drawn; none of its results has been entered.
    for (int table = 1; table <= 2; ++table) {
        t.matchTable.set(3, TableNumber, table, table);
        t.matchTable.set(3, PlayerA, table, table);
        t.matchTable.set(3, PlayerB, table, table + 5);
    }
    t.roundState.currentRound = 3;
    Grid grid = ShowDCReport(t, kNow);
    ASSERT_EQ(grid.rows(), 6);  // Int(3 x 3.5 / 3) + 3
    // Compares from the row of round 2 to the end. That round's single match does not fill its
    // row, so round 3 follows without an empty row between.
    EXPECT_EQ(grid.text().substr(grid.text().find("\n2\t")),
              "\n2\t 12345\t 45678\tX\t\t\t\t\t\t\n"
              "3\t\t\t\t\t\t\t\t\t\n"
              "\t\t\t\t\t\t\t\t\t\n");
    const Printout printout = PrintDCReport(t);
    ASSERT_EQ(printout.pages.size(), 1u);
    const auto& page = printout.pages[0];
    ASSERT_EQ(page.size(), 11u);
    EXPECT_EQ(page[9], "  2    12345  45678   X  ");
    // The printed line of round 3 lacks even the number that the grid shows.
    EXPECT_EQ(page[10], "");
}

TEST(DcReportsTest, PrintedReportBreaksThePageAfterFiftyOneCompletedLines) {
    Tournament t = test::sanctionedTournament();
    // 52 rounds of three reported matches: every round is one counted line and one round end.
    t.setup.maxRounds = 52;
    // The arrays are sized again after the limit is raised and before rounds up to 52 are written
    // to them.
    t.sizeArrays();
    for (int r = 1; r <= 52; ++r) {
        for (int table = 1; table <= 3; ++table) {
            t.matchTable.set(r, TableNumber, table, table);
            t.matchTable.set(r, PlayerA, table, table);
            t.matchTable.set(r, PlayerB, table, table + 3);
            // Player A wins at all three tables, so each round gives one full line and one empty
            // line.
            t.matchTable.set(r, ResultA, table, 3);
        }
    }
    t.roundState.currentRound = 52;
    Printout printout = PrintDCReport(t);
    const auto& pages = printout.pages;
    ASSERT_EQ(pages.size(), 2u);
    // Page 1: page top, then 51 rounds of a line and an empty line, less the 51st round's end,
    // which goes to the new page.
    EXPECT_EQ(pages[0].size(), 7u + 51 * 2 - 1);
    EXPECT_EQ(pages[1][1], "QRV 2.1  Spring Open 20-12-2026 at 10:00 Page 2 ");
    // The empty line that ends round 51 falls below the seven lines of the new page's top, so
    // round 52 starts at index 8.
    EXPECT_EQ(pages[1][7], "");
    EXPECT_EQ(pages[1][8].substr(0, 6), " 52   ");
}

}  // namespace
}  // namespace quorvane
