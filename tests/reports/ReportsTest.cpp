/*
 * Exercises the tournament reports from end to end: the paging they share, sending a printout to a
 * printer, the sort keys behind the name lists, and then each list, match program and standings
 * report. Most tests build a tournament with a fixture, change a few fields, and compare either a
 * Printout (pages of text lines) or a Grid (cells with a caption) with exact text. Long printouts
 * are compared with golden files through expectGolden. Printouts take their time from the page
 * heading stored with the tournament, while grids are handed the current time, which is why the
 * grid tests pass a moment of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "reports/MatchProgram.h"
#include "reports/PlayerLists.h"
#include "reports/PrintKeys.h"
#include "reports/Printout.h"
#include "reports/ReportCommon.h"
#include "reports/StandingsReport.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "store/StoreTestSupport.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::expectGolden;

// Falls on the same day as the 18:05 opening in the seven-player fixture but hours after it, so a
// caption that used the opening time instead of the time passed in would be noticed.
const DateTime Later{2026, 10, 12, 21, 47, 0};

std::vector<std::string> bodyNumbers(int count) {
    std::vector<std::string> body;
    for (int i = 1; i <= count; ++i) body.push_back("line " + std::to_string(i));
    return body;
}

// --- Pages ----------------------------------------------------------------------------------

TEST(Pagination, FiftyOneLinesFitOnePageAndTheFiftySecondOpensPageTwo) {
    // The heading stops at the word Page because paginate appends the page number with a blank on
    // either side, giving "Page 2 " on the second page.
    const std::string heading = "QRV 2.1  Cup 01-01-2026 at 10:00 Page";
    PageTop top{"  Title", "Col heading"};
    Printout one = paginate(heading, top, bodyNumbers(51));
    // This is an ASSERT because the following checks index into pages; going on with the wrong
    // number of pages would read past the end.
    ASSERT_EQ(one.pages.size(), 1u);
    EXPECT_EQ(one.bodyLineCount(0), 51);

    Printout two = paginate(heading, top, bodyNumbers(52));
    ASSERT_EQ(two.pages.size(), 2u);
    EXPECT_EQ(two.bodyLineCount(0), 51);
    // The page top is repeated in full on every page: blank, heading, blank, title, blank, column
    // heading, blank. Those seven lines come on top of the 51 body lines and are not part of
    // bodyLineCount.
    EXPECT_THAT(two.pages[1], testing::ElementsAre("", heading + " 2 ", "", "  Title", "",
                                                   "Col heading", "", "line 52"));
}

TEST(Pagination, EmptyBodyPrintsThePageTopOnly) {
    // An empty body still gives one page. Each of the seven page-top lines ends in a newline, the
    // blank ones too, which accounts for the seven newlines in the expected text.
    Printout printout = paginate("H Page", {"T", "C"}, {});
    EXPECT_EQ(printout.text(), "\nH Page 1 \n\nT\n\nC\n\n");
}

TEST(Pagination, TextMatchesWhatATextPrinterReceives) {
    Printout printout = paginate("H Page", {"T", "C"}, bodyNumbers(60));
    TextPrinter printer;
    // Sixty lines make two pages, so the comparison also covers the page break that sendPrintout
    // gives the printer and text() has to write in the same way.
    ASSERT_TRUE(sendPrintout(printout, printer));
    EXPECT_EQ(printer.pages().size(), 2u);
    EXPECT_TRUE(printer.ended());
    EXPECT_EQ(printer.text(), printout.text());
}

// The PDF helper program gets a printout as its text: reading the text back must give the same
// pages, blank lines, trailing blanks and empty pages included (a lone empty page and no page at
// all both print as one blank sheet).
TEST(Pagination, TextReadsBackAsTheSamePages) {
    // The awkward shapes are an empty page at the front or in the middle, pages made only of blank
    // lines, and control characters inside a line. The last case is an ordinary three-page
    // printout of 120 lines.
    const std::vector<std::vector<std::vector<std::string>>> cases = {
        {},
        {{""}},
        {{}, {"after an empty page"}},
        {{"", "  two  ", ""}, {"page 2"}},
        {{"a"}, {}, {"", ""}},
        {{"tab\there", "carriage\r"}},
        paginate("H Page", {"T", "C"}, bodyNumbers(120)).pages,
    };
    for (const auto& pages : cases) {
        // The pages are put in directly, without paginate, so that shapes without any page top can
        // be tried as well.
        Printout printout{pages};
        SCOPED_TRACE(printout.text());
        EXPECT_EQ(Printout::fromText(printout.text()).pages, pages);
    }
}

// Every report here yields 120 body lines, and 120 = 51 + 51 + 18. Running four reports through
// the same checks shows that they share one page length.
TEST(Pagination, ManyLinesSplitFiftyOneFiftyOneEighteen) {
    struct Case {
        const char* name;
        Printout printout;
    };
    // The program by table prints one line for each table and needs 120 tables; the other three
    // print one line for each player, so 60 tables with two players each give the same 120 lines.
    Tournament tables = test::manyTablesTournament(120);
    Tournament standings = test::manyTablesTournament(60);
    standings.roundState.roundsCompleted = 1;
    // Ranks count from 1, so 121 entries are needed to reach rank 120, with entry 0 left over.
    // Each entry must then name a player, because the standings skip an entry whose player number
    // is 0.
    standings.standings.ranks.assign(121, Standing{});
    for (int rank = 1; rank <= 120; ++rank) standings.standings.at(rank) = {0, 0, rank};
    Tournament names = test::manyTablesTournament(60);
    const Case cases[] = {
        {"program by table", MatchProgramByTablePrintout(tables, 1)},
        {"standings", StandingsPrintout(standings)},
        {"players by name", PlayersByNamePrintout(names)},
        {"master list", MasterListPrintout(names)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.printout.pages.size(), 3u);
        EXPECT_EQ(c.printout.bodyLineCount(0), 51);
        EXPECT_EQ(c.printout.bodyLineCount(1), 51);
        EXPECT_EQ(c.printout.bodyLineCount(2), 18);
        EXPECT_THAT(c.printout.pages[2][1], testing::EndsWith(" Page 3 "));
    }
}

TEST(Pagination, ByeLineAndItsEmptyLineCountOnTheFirstPage) {
    // Sixty tables seat players 1 to 120, so the player added next becomes number 121 and is the
    // one without an opponent.
    Tournament t = test::manyTablesTournament(60);
    test::addPlayer(t, "Odd One");
    t.scoreSheet.set(1, Opponent, 121, ByeMarker);
    Printout printout = MatchProgramByTablePrintout(t, 1);
    // The body is the bye line, an empty line and 60 tables, 62 lines in all: 51 on the first page
    // and the remaining 11 on the second.
    ASSERT_EQ(printout.pages.size(), 2u);
    EXPECT_EQ(printout.bodyLineCount(0), 51);  // bye line, empty line, 49 tables
    // PageTopLineCount is the index of the first body line, since the page top fills the indexes
    // before it.
    EXPECT_EQ(printout.pages[0][PageTopLineCount], "     121 Odd One ** BYE **  ");
    EXPECT_EQ(printout.pages[0][PageTopLineCount + 1], "");
    EXPECT_EQ(printout.bodyLineCount(1), 11);
}

TEST(PageHeading, PrintoutKeepsTheOpeningMomentWhileCaptionsShowTheTimeNow) {
    // The fixture's heading holds 18:05. The printout takes no time argument and repeats that
    // moment, whereas the grid shows the time it is given.
    Tournament t = test::sevenPlayerTournament();
    Printout printout = StandingsPrintout(t);
    EXPECT_EQ(printout.pages[0][1], "QRV 2.1  Autumn Cup 12-10-2026 at 18:05 Page 1 ");
    EXPECT_EQ(StandingsGrid(t, Later).caption, "Standings after round 1 at 21:47");
}

TEST(PageHeading, IsTheMomentTheTournamentWasOpened) {
    test::TempDir dir;
    Tournament written = test::sevenPlayerTournament();
    // The file names have to be built before the fixture writes the files, as the tournament is
    // read back from them below.
    BuildFileNames(written);
    test::writeTournamentFiles(dir, written);
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    // The clock stands at 09:05 while the tournament is opened, and this is the time the heading
    // must keep.
    FixedClock clock(DateTime{2026, 10, 12, 9, 5, 0});
    Random random;
    Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
    Tournament t;
    ASSERT_EQ(OpenTournament(t, services, "y143"), OpenOutcome::Opened);
    // Moving the clock after opening separates the two times: a heading made at print time would
    // now say 21:47.
    clock.set(Later);  // hours later
    EXPECT_EQ(StandingsPrintout(t).pages[0][1], "QRV 2.1  Autumn Cup 12-10-2026 at 09:05 Page 1 ");
    EXPECT_EQ(MasterListGrid(t, clock.now()).caption, "Master list for Autumn Cup at 21:47");
}

// --- Printer set-up -------------------------------------------------------------------------

TEST(SetUpPrinter, PresetsCourierTenAndGivesThePrinterTheChosenFont) {
    ScriptedDialogs dialogs;
    // The scripted answer differs from the default in both face and size, so the printer can only
    // have received the user's choice and not Courier 10.
    dialogs.answerFont(FontChoice{"Liberation Mono", 12});
    TextPrinter printer;
    ASSERT_TRUE(PrintReport(paginate("H Page", {"T", "C"}, {"x"}), printer, dialogs));
    EXPECT_EQ(printer.face(), "Liberation Mono");
    EXPECT_EQ(printer.size(), 12);
    EXPECT_EQ(defaultPrintFont().face, "Courier");
    EXPECT_EQ(defaultPrintFont().size, 10);
}

// A printer that fails after a number of lines.
class FailingPrinter : public TextPrinter {
public:
    // Takes the number of lines to accept before the failure; with 10, the eleventh call to
    // printLine is the one that fails.
    explicit FailingPrinter(int linesBeforeFailure) : m_left(linesBeforeFailure) {}
    void printLine(const std::string& line) override {
        // The test comes before the decrement, so exactly the given number of lines passes. Later
        // calls keep counting below zero and go on failing, which makes the failure permanent.
        if (m_left-- <= 0) {
            // The failing line is dropped and only the flag tells of it. Nothing is thrown, so the
            // sender has to ask failed() to find out.
            m_failed = true;
            return;
        }
        TextPrinter::printLine(line);
    }
    bool failed() const override { return m_failed; }

private:
    // Lines still to be accepted; zero or less means that every further line fails.
    int m_left;
    bool m_failed = false;
};

TEST(SetUpPrinter, CancelOrPrinterFailureEndsThePrintoutSilently) {
    // Eighty lines need two pages, so a sender that ignored the failure on page one would be seen
    // starting a second page.
    Printout printout = paginate("H Page", {"T", "C"}, bodyNumbers(80));
    {
        ScriptedDialogs dialogs;
        // An empty answer stands for cancelling the font dialog. The printout must end with false,
        // nothing printed and no message shown.
        dialogs.answerFont(std::nullopt);
        TextPrinter printer;
        EXPECT_FALSE(PrintReport(printout, printer, dialogs));
        EXPECT_TRUE(printer.pages().empty());
        EXPECT_TRUE(dialogs.shown().empty());
    }
    {
        ScriptedDialogs dialogs;
        // Here the refusal comes from the printer dialog instead, and again no page may reach the
        // printer.
        dialogs.answerPrinter(false);
        TextPrinter printer;
        EXPECT_FALSE(PrintReport(printout, printer, dialogs));
        EXPECT_TRUE(printer.pages().empty());
    }
    {
        ScriptedDialogs dialogs;
        FailingPrinter printer(10);
        EXPECT_FALSE(PrintReport(printout, printer, dialogs));
        EXPECT_EQ(printer.pages().size(), 1u);
        // The ten accepted lines are the seven of the page top and three of the body. The pages
        // are left as they were, and the printer is never told that the printout ended.
        EXPECT_EQ(printer.pages()[0].size(), 10u);
        EXPECT_FALSE(printer.ended());
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

// --- Print keys -----------------------------------------------------------------------------

std::vector<std::string> sorted(std::vector<std::string> texts) {
    // Sends the texts through PrintKeys the way a report does and returns them in sorted order,
    // without the blanks that fill up each key.
    PrintKeys keys;
    for (const std::string& text : texts) keys.add(text);
    SortPrintKeys(keys);
    std::vector<std::string> out;
    for (const std::string& key : keys.keys()) {
        // Keys are padded to a fixed length of 32. size() counts bytes, which equals characters
        // here because the callers pass plain ASCII text.
        EXPECT_EQ(key.size(), 32u);
        // For a key of blanks only, find_last_not_of returns npos, and adding 1 wraps it to 0, so
        // the result is an empty string and not an error.
        out.push_back(key.substr(0, key.find_last_not_of(' ') + 1));
    }
    return out;
}

// Sets just the two fields that a name key is built from; the rest of the record keeps its
// defaults.
PlayerRecord record(int number, const char* name) {
    PlayerRecord player;
    player.number = number;
    player.name = name;
    return player;
}

TEST(SortPrintKeys, SortsCaseInsensitivelyWithBlankBeforeLetters) {
    PlayerRecord seven = record(7, "ANNA berg");
    PlayerRecord three = record(3, "anna Berg");
    PlayerRecord shortName = record(9, "Anna");
    PlayerRecord longer = record(2, "Annabel");
    PlayerRecord digit = record(5, "Anna 2");
    // "Anna" comes first because its padding blanks sort before the 2 of "Anna 2", and "Annabel"
    // last because its b is compared with a blank. The two spellings of Anna Berg are equal
    // without case, so number 3 goes before number 7.
    EXPECT_THAT(sorted({NameKey(seven), NameKey(longer), NameKey(three), NameKey(digit),
                        NameKey(shortName)}),
                testing::ElementsAre(NameKey(shortName), NameKey(digit), NameKey(three),
                                     NameKey(seven), NameKey(longer)));
}

TEST(SortPrintKeys, ListsNamesInTheNameOrderAndEqualNamesByNumber) {
    // Accented letters beside their base letter, sharp s as ss, æ ø å after z; the number
    // decides between names that are equal in that order, whatever their spelling.
    Tournament t;
    const char* names[] = {"Zed",  "Ørn",     "émile",  "Aase",   "Åse",    "Ærø",   "Émile",
                           "ørn",  "Strasse", "Straße", "Łukasz", "Lukas",  "Đorđe", "Dora",
                           "Jöns", "Jonas",   "Eva",    "Ann",    "STRASSE"};
    // Player p is stored at index p - 1, so the names array and the players vector run in step.
    for (int p = 1; p <= 19; ++p) t.players.push_back(record(p, names[p - 1]));
    // Twelve more names to give the players numbers of two digits.
    for (int p = 20; p <= 31; ++p) t.players.push_back(record(p, "Zz Filler"));
    // Repeats three earlier names under two-digit numbers. The ties then mix one and two digits:
    // the four spellings of Strasse must come out as 9, 10, 19, 27, which fails if numbers are
    // compared as unpadded text.
    t.players[27 - 1].name = "Straße";
    t.players[28 - 1].name = "Émile";
    t.players[29 - 1].name = "ØRN";
    PrintKeys keys = playersByNameKeys(t);
    std::vector<int> order;
    for (const std::string& key : keys.keys()) {
        // The fillers are recognised by the first nine characters of the key and left out, so the
        // expected list holds just the 22 names under test.
        if (keySlice(key, 1, 9) != "Zz Filler") order.push_back(keyValue(key, 24, 26));
    }
    // Dora (14) precedes Đorđe (13) because the fourth letter decides, a before d, once Đ counts
    // as d. Jonas precedes Jöns in the same way. Zed is followed by Ærø, the three spellings of
    // Ørn and finally Åse, while Aase stays among the a's.
    EXPECT_EQ(order, (std::vector<int>{4,  18, 14, 13, 3,  7, 28, 17, 16, 15, 12,
                                       11, 9,  10, 19, 27, 1, 6,  2,  8,  29, 5}));
}

TEST(SortPrintKeys, HandlesEmptySingleAndReversedLists) {
    // Lists of no keys and one key are the limits where a sort loop has nothing to compare; the
    // reversed alphabet makes every pair start out of order.
    EXPECT_TRUE(sorted({}).empty());
    EXPECT_THAT(sorted({"b"}), testing::ElementsAre("b"));
    std::vector<std::string> reversed;
    std::vector<std::string> expected;
    for (char ch = 'z'; ch >= 'a'; --ch) reversed.push_back(std::string(1, ch));
    for (char ch = 'a'; ch <= 'z'; ++ch) expected.push_back(std::string(1, ch));
    EXPECT_EQ(sorted(reversed), expected);
}

TEST(PrintKeys, NameKeyHoldsTheNumberInCharacters24To26) {
    PlayerRecord player = record(42, "Åsa Ö");
    std::string key = NameKey(player);
    // Positions are counted from 1 with both ends included, and the number is right-aligned in its
    // three characters.
    EXPECT_EQ(keySlice(key, 24, 26), " 42");
    EXPECT_EQ(keyValue(key, 24, 26), 42);
    // Positions count characters, not bytes: Å and Ö take two bytes each in UTF-8, yet the name
    // has 5 characters and is followed by 18 blanks to fill 23.
    EXPECT_EQ(keySlice(key, 1, 23), "Åsa Ö                  ");
}

// --- Player lists ---------------------------------------------------------------------------

TEST(PlayerListPrintouts, MatchTheExpectedPages) {
    struct Case {
        const char* golden;
        bool rated;
        bool sanctioned;
        // Both reports have the same signature, so the table can hold the function to call beside
        // the golden file it must match.
        Printout (*print)(const Tournament&);
    };
    const Case cases[] = {
        {"reports/master-rated-sanctioned.txt", true, true, MasterListPrintout},
        {"reports/master-plain.txt", false, false, MasterListPrintout},
        {"reports/by-name-rated-sanctioned.txt", true, true, PlayersByNamePrintout},
        {"reports/by-name-plain.txt", false, false, PlayersByNamePrintout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // The tournament is built anew for each case, since the rated and sanctioned settings
        // decide which columns are filled.
        Tournament t = test::playerListTournament(c.rated, c.sanctioned);
        expectGolden(c.print(t).text(), c.golden);
    }
}

TEST(PlayerListGrids, MasterListShowsEveryRecordWithItsRemark) {
    Tournament t = test::playerListTournament(false, true);
    Grid grid = MasterListGrid(t, Later);
    EXPECT_EQ(grid.caption, "Master list for Spring Open at 21:47");
    // The master list runs in number order and keeps the deleted player 2, marked in the remarks.
    // The names keep the case in which they were entered.
    EXPECT_EQ(grid.text(),
              "No.\tName\tRating\tSanct\tRemarks\n"
              "1\tAnna Berg\t0\tDC1001\t\n"
              "2\tcarl dahl\t0\tJOE001\tDeleted\n"
              "3\tBo Ek\t0\tDC1003\tDrop 4\n"
              "4\tanna berg\t0\tTEMP01\t\n"
              "5\tAnna\t0\tDC1005\t\n"
              "6\tZacharias Lundqvist-Ohm\t0\t12345678\t\n");
    // Widths are in twips, 1440 to the inch.
    const int widths[] = {500, 2100, 500, 700, 800};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.columns[c].widthTwips, widths[c]);
    EXPECT_EQ(grid.columns[0].headingAlign, CellAlign::Center);
    EXPECT_EQ(grid.columns[2].bodyAlign, CellAlign::Center);
    EXPECT_EQ(grid.columns[3].bodyAlign, CellAlign::Center);
    EXPECT_EQ(grid.columns[1].bodyAlign, CellAlign::Left);
}

TEST(PlayerListGrids, ByNameLeavesOutDeletedPlayersAndKeepsDropOuts) {
    Tournament t = test::playerListTournament(true, false);
    Grid grid = PlayersByNameGrid(t, Later);
    EXPECT_EQ(grid.caption, "Players sorted by name at 21:47");
    // Player 2 is deleted and missing, while player 3 stays with the round of the drop-out. The
    // numbers are three-character slices of the sort key and so keep their leading blanks, and the
    // unsanctioned tournament leaves six blanks in the member column.
    EXPECT_EQ(grid.text(),
              "No.\tName\tRating\tSanct\tRemarks\n"
              "  5\tAnna\t1400\t      \t\n"
              "  1\tAnna Berg\t1720\t      \t\n"
              "  4\tanna berg\t1500\t      \t\n"
              "  3\tBo Ek\t1850\t      \tDrop-out 4\n"
              "  6\tZacharias Lundqvist-Ohm\t1990\t      \t\n");
    // Wider than the 800 twips of the same column in the master list, where the remark is the
    // shorter "Drop 4".
    EXPECT_EQ(grid.columns[4].widthTwips, 1000);
}

// --- Match programs -------------------------------------------------------------------------

TEST(MatchProgramPrintouts, MatchTheExpectedPages) {
    struct Case {
        const char* golden;
        int round;
        Printout (*print)(const Tournament&, int);
    };
    const Case cases[] = {
        {"reports/program-table-round1.txt", 1, MatchProgramByTablePrintout},
        {"reports/program-table-round2.txt", 2, MatchProgramByTablePrintout},
        {"reports/program-player-round1.txt", 1, MatchProgramByPlayerPrintout},
        {"reports/program-player-round2.txt", 2, MatchProgramByPlayerPrintout},
    };
    // One tournament serves all the cases because the print functions take it as const and cannot
    // change it for the next case.
    Tournament t = test::sevenPlayerTournament();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        expectGolden(c.print(t, c.round).text(), c.golden);
    }
}

TEST(MatchProgramPrintouts, PointsColumnsOnlyForTheCurrentRoundAfterRoundOne) {
    struct Case {
        int round;
        int current;
        int completed;
        int rounds;
        bool points;
    };
    // Three conditions must hold together: the round asked for is the current one, it is not round
    // 1, and the tournament still has rounds to complete. The last row shows that completing the
    // current round does not by itself remove the columns.
    const Case cases[] = {
        {2, 2, 1, 8, true},   // the current round while the tournament runs
        {1, 2, 1, 8, false},  // an earlier round
        {1, 1, 0, 8, false},  // the current round 1
        {2, 2, 2, 2, false},  // the tournament is over
        {3, 3, 3, 8, true},   // the current round, already completed
    };
    for (const Case& c : cases) {
        // Packs the four numbers into one for the failure message: the first case reads 2218, for
        // round 2, current 2, completed 1 and 8 rounds.
        SCOPED_TRACE(c.round * 1000 + c.current * 100 + c.completed * 10 + c.rounds);
        Tournament t = test::sevenPlayerTournament();
        t.roundState.currentRound = c.current;
        t.roundState.roundsCompleted = c.completed;
        t.setup.rounds = c.rounds;
        EXPECT_EQ(showsPointsColumns(t, c.round), c.points);
        // Index 5 is the column heading line within the page top. Looking there ties the printed
        // page to the answer of showsPointsColumns.
        std::string heading = MatchProgramByTablePrintout(t, c.round).pages[0][5];
        EXPECT_EQ(heading.find("Points") != std::string::npos, c.points);
    }
}

TEST(MatchProgramGrids, ByTableHasTheByeRowFirstAndShowsResultsAsEntered) {
    Tournament t = test::sevenPlayerTournament();
    Grid grid = MatchProgramByTableGrid(t, 2, Later);
    EXPECT_EQ(grid.caption, "Match Program by table for round 2 at 21:47");
    // Heading, bye row and three tables.
    EXPECT_EQ(grid.rows(), 5);
    // Table 1 has a 0-0 that was entered and shows it, whereas table 3 has no result and shows
    // three blanks.
    EXPECT_EQ(grid.text(),
              "Table\tNo.\tPlayer\tResult\tPlayer\tNo.\n"
              "\t5\tPer Sand\t\t*** BYE ***\t\n"
              "1\t6\tLee\t0-0\tMaja Holm\t2\n"
              "2\t1\tLee\t0-3\tOla Nord\t3\n"
              "3\t4\tSiv Alm\t   \tKim Vik\t7\n");
    const int widths[] = {500, 500, 2100, 500, 2100, 500};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(grid.columns[c].widthTwips, widths[c]);
    EXPECT_TRUE(grid.fixedColumn);
    EXPECT_EQ(grid.columns[3].bodyAlign, CellAlign::Center);
    EXPECT_EQ(grid.columns[4].bodyAlign, CellAlign::Left);
}

TEST(MatchProgramGrids, ByTableWithoutByeStartsAtRowOneAndStopsAtAGap) {
    Tournament t = test::manyTablesTournament(3);
    t.matchTable.set(1, TableNumber, 2, 0);  // table 2 not fully drawn: the listing ends there
    Grid grid = MatchProgramByTableGrid(t, 1, Later);
    // The grid still has its five rows, but filling stops at the first table without a number, so
    // table 3 stays blank although it was drawn.
    EXPECT_EQ(grid.text(),
              "Table\tNo.\tPlayer\tResult\tPlayer\tNo.\n"
              "1\t1\tPlayer 1\t   \tPlayer 2\t2\n"
              "\t\t\t\t\t\n"
              "\t\t\t\t\t\n"
              "\t\t\t\t\t\n");
}

TEST(MatchProgramGrids, ByPlayerSortsByNameThenTableWithRawKeySlices) {
    Tournament t = test::sevenPlayerTournament();
    Grid grid = MatchProgramByPlayerGrid(t, 2, Later);
    EXPECT_EQ(grid.caption, "Match Program by player for round 2 at 21:47");
    EXPECT_FALSE(grid.fixedColumn);
    EXPECT_EQ(grid.rows(), 8);
    const std::string pad = "                    ";  // "Lee" padded to 23
    // The two players named Lee are ordered by table, so number 6 at table 1 comes before number 1
    // at table 2. Own number, name and table are fixed-width key slices with their blanks, while
    // the opponent's name is unpadded. The bye has a blank table.
    EXPECT_EQ(grid.text(),
              "No.\tPlayer\tTable\tOpponent\tNo.\n"
              "  7\tKim Vik                \t  3\tSiv Alm\t  4\n"
              "  6\tLee" +
                  pad +
                  "\t  1\tMaja Holm\t  2\n"
                  "  1\tLee" +
                  pad +
                  "\t  2\tOla Nord\t  3\n"
                  "  2\tMaja Holm              \t  1\tLee\t  6\n"
                  "  3\tOla Nord               \t  2\tLee\t  1\n"
                  "  5\tPer Sand               \t   \t  ***  BYE  ***\t\n"
                  "  4\tSiv Alm                \t  3\tKim Vik\t  7\n");
    const int widths[] = {500, 2100, 700, 2100, 500};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.columns[c].widthTwips, widths[c]);
}

TEST(MatchProgram, ResultTexts) {
    struct Case {
        int a;
        int b;
        const char* text;
    };
    // A stored 9 and 9 stands for a 0-0 that was played, which leaves a stored 0 and 0 free to
    // mean that no result is in.
    const Case cases[] = {{9, 9, "0-0"}, {0, 0, "   "}, {6, 3, "6-3"},
                          {0, 3, "0-3"}, {2, 1, "2-1"}, {3, 0, "3-0"}};
    for (const Case& c : cases) EXPECT_EQ(resultText(c.a, c.b), c.text) << c.a << "-" << c.b;
}

TEST(MatchProgram, ResultCellsTellATypedNineNineFromANilByThePoints) {
    // A 0-0 and, under free scoring, a 9-9 are both stored as 9 and 9.
    using test::Scoring;
    struct Case {
        const char* what;
        Scoring scoring;
        int first;
        int second;
        const char* cell;
    };
    // resultText sees only the stored pair and would give "0-0" for the first case too;
    // tableResultText gets the whole tournament and can tell the two apart.
    const Case cases[] = {
        {"free 9-9", Scoring::Free, 9, 9, "9-9"},
        {"free 0-0", Scoring::Free, 0, 0, "0-0"},
        {"free 9-0", Scoring::Free, 9, 0, "9-0"},
        {"free 0-9", Scoring::Free, 0, 9, "0-9"},
        {"3-1-0 0-0", Scoring::ThreeOneZero, 0, 0, "0-0"},
        {"3-1-0 6-3", Scoring::ThreeOneZero, 6, 3, "6-3"},
        {"converted 0-0", Scoring::Conversion, 0, 0, "0-0"},
        {"converted 2-1", Scoring::Conversion, 2, 1, "2-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament t = test::makeTournament(4, c.scoring);
        test::drawRound(t);
        ASSERT_TRUE(RecordResult(t, 1, 1, c.first, c.second));
        EXPECT_EQ(tableResultText(t, 1, 1), c.cell);
        // Four players make two tables and only table 1 has a result, so table 2 checks that the
        // cell stays blank.
        EXPECT_EQ(tableResultText(t, 1, 2), "   ");
        Grid grid = MatchProgramByTableGrid(t, 1, DateTime{2026, 5, 1, 10, 0, 0});
        // Without a bye, table 1 is in row 1, below the heading, and column 3 holds the result.
        EXPECT_EQ(grid.cell(1, 3), c.cell);
        EXPECT_EQ(grid.cell(2, 3), "   ");
    }
}

// --- Standings ------------------------------------------------------------------------------

TEST(StandingsReport, PrintoutMatchesTheExpectedPages) {
    Tournament t = test::sevenPlayerTournament();
    t.player(4).dropOutRound = 2;
    expectGolden(StandingsPrintout(t).text(), "reports/standings.txt");
}

TEST(StandingsReport, DropOutsAreLeftOutAndRanksHaveNoGaps) {
    Tournament t = test::sevenPlayerTournament();
    t.player(4).dropOutRound = 2;
    t.player(7).dropOutRound = 2;
    t.standings.at(6).playerNumber = 0;  // an entry without a player is skipped too
    Grid grid = StandingsGrid(t, Later);
    // The row count comes from the active players, 7 less 2 drop-outs plus the heading, and not
    // from the entries listed. Skipping the entry without a player therefore leaves a blank row at
    // the bottom.
    EXPECT_EQ(grid.rows(), 6);  // active players + heading
    // The rank shown is counted while listing and not taken from the position in the standings, so
    // skipped entries leave no hole in 1 to 4.
    EXPECT_EQ(grid.text(),
              "Rank\tNo.\tName\tPoints\tResist\n"
              "1\t6\tLee\t3\t7\n"
              "2\t1\tLee\t3\t3\n"
              "3\t3\tOla Nord\t1\t4\n"
              "4\t2\tMaja Holm\t0\t3\n"
              "\t\t\t\t\n");
    const int widths[] = {500, 500, 2100, 700, 700};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.columns[c].widthTwips, widths[c]);
}

// --- Report windows -------------------------------------------------------------------------

TEST(ReportWindows, SmallScreenPlacement) {
    WindowPlacement placement;
    // The limit is exclusive: 7000 needs no special placement, 6999 does.
    EXPECT_FALSE(smallScreenPlacement("vis_sp", 7000, placement));
    ASSERT_TRUE(smallScreenPlacement("vis_sp", 6999, placement));
    EXPECT_EQ(placement.topTwips, 600);
    EXPECT_EQ(placement.leftTwips, 1000);
    ASSERT_TRUE(smallScreenPlacement("frmM1", 5000, placement));
    EXPECT_EQ(placement.topTwips, 100);
    EXPECT_EQ(placement.leftTwips, 500);
    // A window name without a small-screen position is refused however small the screen is.
    EXPECT_FALSE(smallScreenPlacement("frmSpillere", 5000, placement));
}

}  // namespace
}  // namespace quorvane
