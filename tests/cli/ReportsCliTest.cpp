/*
 * Runs `show` and `print` as a user would and compares their output with the grids and printouts
 * that the report functions build inside the test. Both sides read the same tournament files from
 * a temporary folder and use the same fixed moment, so the texts can be compared exactly. Further
 * tests cover refusals, help texts, result slips and PDF output, whose words and positions are
 * read back from the file. The fixture writes a seven-player tournament before each test, and a
 * test that needs another state overwrites those files before its first command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "CliRunner.h"
#include "PdfText.h"
#include "model/Constants.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "reports/MatchProgram.h"
#include "reports/Outstanding.h"
#include "reports/PlayerLists.h"
#include "reports/ReportFixtures.h"
#include "reports/Slips.h"
#include "reports/StandingsReport.h"
#include "store/StoreTestSupport.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;

const char* NowEnv = "QUORVANE_NOW=2026-10-12T18:05:00";
// Must name the same moment as NowEnv: one side of the comparisons takes its time from the
// environment, the other from this value.
const DateTime Now{2026, 10, 12, 18, 5, 0};

// Writes the tournament's six files into the folder.
void writeTournament(const TempDir& dir, Tournament t) {
    // The file names have to be built before the files are written. This is done on the function's
    // own copy, so callers can pass a tournament without caring about names.
    BuildFileNames(t);
    test::writeTournamentFiles(dir, t);
}

// The tournament as the program opens it from the folder, at the moment of NowEnv.
Tournament opened(const TempDir& dir) {
    // Reads from the real folder but with a clock fixed at Now, so that the opened tournament
    // carries the same page heading as in the command line run.
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock(Now);
    Random random;
    Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
    Tournament t;
    // EXPECT is used because gtest's ASSERT macros only work in functions that return void.
    EXPECT_EQ(OpenTournament(t, services, "Y143"), OpenOutcome::Opened);
    return t;
}

class ReportsCli : public testing::Test {
protected:
    void SetUp() override { writeTournament(dir, test::sevenPlayerTournament()); }
    test::CliResult run(std::vector<std::string> words) {
        // The folder option goes in front of the subcommand, so the tests list only the words that
        // differ. The vector is taken by value because it is changed here.
        words.insert(words.begin(), {"--dir", dir.path()});
        return runCli(dir.path(), words, NowEnv);
    }
    TempDir dir;
};

// The expected texts come from the report functions and not from stored files, so the test checks
// the command's choice of report and round. The code is accepted in lower case as well.
TEST_F(ReportsCli, ShowAndPrintGiveTheWindowsGridsAndThePrintedPages) {
    Tournament t = opened(dir);
    struct Case {
        std::vector<std::string> words;
        std::string expected;
    };
    const Case cases[] = {
        {{"show", "y143", "master"}, MasterListGrid(t, Now).text()},
        {{"show", "Y143", "by-name"}, PlayersByNameGrid(t, Now).text()},
        {{"show", "Y143", "program-table", "1"}, MatchProgramByTableGrid(t, 1, Now).text()},
        {{"show", "Y143", "program-player"}, MatchProgramByPlayerGrid(t, 2, Now).text()},
        {{"show", "Y143", "standings"}, StandingsGrid(t, Now).text()},
        {{"print", "Y143", "master"}, MasterListPrintout(t).text()},
        {{"print", "Y143", "by-name"}, PlayersByNamePrintout(t).text()},
        {{"print", "Y143", "program-table"}, MatchProgramByTablePrintout(t, 2).text()},
        {{"print", "Y143", "program-player", "1"}, MatchProgramByPlayerPrintout(t, 1).text()},
        {{"print", "Y143", "standings"}, StandingsPrintout(t).text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[2]);
        test::CliResult result = run(c.words);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected);
    }
    // The printed heading carries the moment of the opening.
    EXPECT_NE(run({"print", "Y143", "standings"})
                  .out.find("QRV 2.1  Autumn Cup 12-10-2026 at 18:05 Page 1 \n"),
              std::string::npos);
    // The bye row of the display, the 0-0 and the result of the second player.
    EXPECT_NE(run({"show", "Y143", "program-table"}).out.find("\t5\tPer Sand\t\t*** BYE ***\t\n"),
              std::string::npos);
}

// Opening a tournament and making a report must not save anything, so two of its files are
// compared before and after.
TEST_F(ReportsCli, ShowingAndPrintingChangeNoFile) {
    const std::string before = dir.read("Y143kamp.dat") + dir.read("Y143rund.dat");
    run({"show", "Y143", "master"});
    run({"print", "Y143", "standings"});
    EXPECT_EQ(dir.read("Y143kamp.dat") + dir.read("Y143rund.dat"), before);
}

TEST_F(ReportsCli, RefusalsAndWrongCalls) {
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string err;
    };
    // Status 1 is for calls that are well formed but that the stored tournaments cannot answer,
    // status 2 for wrong calls. Rounds 1 and 2 are drawn, so 3 and 0 test both ends of the range.
    const Case cases[] = {
        {{"show", "Y143", "program-table", "3"}, 1, "Round 3 has not been drawn"},
        {{"print", "Y143", "program-player", "0"}, 1, "Round 0 has not been drawn"},
        {{"show", "Y143", "program-table", "two"}, 2, "the round must be a number"},
        {{"show", "Y143", "standings", "1"}, 2, "takes no argument"},
        {{"show", "Y143", "nonsense"}, 2, "unknown report nonsense"},
        {{"print", "Y143"}, 2, "usage: quorvane-cli print"},
        {{"show", "Q999", "master"}, 1, "Unknown tournament code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.back());
        test::CliResult result = run(c.words);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        // A refusal goes to standard error only, so output sent on to a file or another program
        // stays empty.
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(ReportsCli, HelpNamesEveryReportThatShowAndPrintTake) {
    // The reports a command takes are the ones it names when given an unknown one.
    auto accepted = [&](const char* command) {
        auto call = run({command, "Y143", "no-such-report"});
        EXPECT_EQ(call.status, 2);
        const std::string marker = "REPORT is one of: ";
        const std::size_t at = call.err.find(marker);
        EXPECT_NE(at, std::string::npos) << call.err;
        std::vector<std::string> names;
        std::string list = call.err.substr(at + marker.size());
        list = list.substr(0, list.find('\n'));
        // For "master, by-name" the first name ends at 6 and the next starts at 8. The second ends
        // at 15, the size of the list, which moves start to 17 and ends the loop.
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t end = list.find(", ", start);
            if (end == std::string::npos) end = list.size();
            names.push_back(list.substr(start, end - start));
            start = end + 2;
        }
        return names;
    };
    const std::vector<std::string> shown = accepted("show");
    const std::vector<std::string> printed = accepted("print");
    // A fixed minimum: comparing the help only with the error text would not notice a report that
    // both had lost.
    for (const char* report : {"dc-master", "dc-report", "combined", "playoff", "standings"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), report), shown.end()) << report;
        EXPECT_NE(std::find(printed.begin(), printed.end(), report), printed.end()) << report;
    }
    const struct {
        std::vector<std::string> words;
        const char* line;  // the help line that names the reports
        std::vector<std::string> reports;
    } cases[] = {
        {{"--help"}, "  show CODE REPORT [ARG]", shown},
        {{"--help"}, "  print CODE REPORT [ARG]", printed},
        {{"show", "--help"}, "usage: quorvane-cli show", shown},
        {{"print", "--help"}, "usage: quorvane-cli print", printed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto help = run(c.words);
        EXPECT_EQ(help.status, 0);
        const std::size_t at = help.out.find(c.line);
        ASSERT_NE(at, std::string::npos) << help.out;
        // The summary is the text after the usage line, up to the next command.
        const std::size_t from = help.out.find('\n', at) + 1;
        std::string summary = help.out.substr(from, help.out.find("\n  ", from) - from);
        for (const std::string& report : c.reports) {
            // The space before and the mark after keep a name from matching inside a longer one: "
            // master," is not found in " dc-master,". The last report of the list is followed by a
            // semicolon instead of a comma.
            EXPECT_NE(summary.find(" " + report + (report == c.reports.back() ? ";" : ",")),
                      std::string::npos)
                << report << " in: " << summary;
        }
    }
}

// Takes the tournament back to before its first draw and checks that each command refuses with its
// own wording. The texts differ between `show` and `print` and between the two match programs, so
// they are compared in full.
TEST_F(ReportsCli, MenuGuardsApplyWithTheirOwnTexts) {
    Tournament fresh = test::sevenPlayerTournament();
    // Match table, score sheet and round counters have to be reset together, or the files would
    // describe rounds that one part knows and another does not.
    fresh.matchTable.clearRound(1);
    fresh.matchTable.clearRound(2);
    fresh.scoreSheet.clearRound(1);
    fresh.scoreSheet.clearRound(2);
    fresh.roundState.currentRound = 0;
    fresh.roundState.roundsCompleted = 0;
    fresh.session.playerListClosed = false;
    writeTournament(dir, fresh);
    struct Case {
        std::vector<std::string> words;
        const char* message;
    };
    const Case cases[] = {
        {{"show", "Y143", "standings"}, "No rounds completed yet\n"},
        {{"print", "Y143", "standings"}, "No rounds have been completed yet\n"},
        {{"show", "Y143", "program-table"}, "There is not any match program yet\n"},
        {{"show", "Y143", "program-player"}, "There is no match program yet\n"},
        {{"print", "Y143", "program-table"}, "No match program yet\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::CliResult result = run(c.words);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.message);
    }
    // The master list needs no round, so it must still be shown.
    EXPECT_EQ(run({"show", "Y143", "master"}).status, 0);
}

TEST_F(ReportsCli, PrintIntoAPdfFile) {
    test::CliResult result = run({"print", "Y143", "master", "--pdf", dir.file("master.pdf")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    // rfind with position 0 can only match at the very start, so this tests that the file begins
    // with the PDF signature.
    EXPECT_EQ(dir.read("master.pdf").rfind("%PDF", 0), 0u);

    // A missing parent folder is not created. The command reports the failure and ends with status
    // 1.
    result = run({"print", "Y143", "master", "--pdf", dir.file("no/such/folder/x.pdf")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("could not be written"), std::string::npos);
}

// A tournament at the program's capacity, round 1 completed with results of every kind, so the
// standings run to twenty pages.
Tournament fullTournament() {
    const int tables = ProgramCapacity / 2;
    Tournament t = test::manyTablesTournament(tables);
    for (int table = 1; table <= tables; ++table) {
        // Table 1 seats players 1 and 2, table 2 players 3 and 4, and so on, so each player number
        // is used exactly once.
        const int a = 2 * table - 1;
        const int b = 2 * table;
        // The two results of a table add up to 3. Tables 1 to 4 give 1-2, 2-1, 3-0 and 0-3, and
        // the pattern then repeats.
        const int resultA = table % 4;
        const int resultB = 3 - resultA;
        // The match table is kept by table and the score sheet by player. Both must hold the same
        // opponents and points.
        t.matchTable.set(1, ResultA, table, resultA);
        t.matchTable.set(1, ResultB, table, resultB);
        t.scoreSheet.set(1, Opponent, a, b);
        t.scoreSheet.set(1, Opponent, b, a);
        t.scoreSheet.set(1, Points, a, resultA);
        t.scoreSheet.set(1, Points, b, resultB);
    }
    t.roundState.roundsCompleted = 1;
    t.closePlayerList();
    return t;
}

// Printed into a PDF in any size the font dialog offers, every sheet holds exactly one page of
// the printout: it begins with the page top (its own page number), holds the body lines of that
// page and no more (at most 51), and every word lies between the margins of the A4 sheet.
TEST(ReportsCliPdf, EveryStandingsPageFitsItsSheetAtEverySize) {
    TempDir dir;
    writeTournament(dir, fullTournament());
    const Tournament t = opened(dir);
    const Printout printout = StandingsPrintout(t);
    // These two checks secure the premise of the test: a full tournament whose standings really
    // take twenty pages. With fewer, the comparison below would prove less.
    ASSERT_EQ(t.playerRecordCount(), ProgramCapacity);
    ASSERT_EQ(printout.pages.size(), 20u);

    // A PDF point is 1/72 inch and an inch is 25.4 mm, so the 15 mm margin is about 42.5 points
    // and the 12 mm margins about 34.
    constexpr double PointsPerMm = 72 / 25.4;
    for (const char* size : {"8", "10", "12", "14"}) {
        SCOPED_TRACE(std::string("size ") + size);
        const std::string pdf = dir.file(std::string("standings") + size + ".pdf");
        test::CliResult result = runCli(
            dir.path(),
            {"--dir", dir.path(), "print", "Y143", "standings", "--pdf", pdf, "--size", size},
            NowEnv);
        ASSERT_EQ(result.status, 0) << result.err;

        const std::vector<std::vector<std::string>> pages = test::pdfPages(pdf);
        ASSERT_EQ(pages.size(), printout.pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            std::vector<std::string> expected;
            for (const std::string& line : printout.pages[p]) {
                // Blank lines leave no words in the PDF, so they are dropped from the expected
                // page as well. Comparing words also makes the spacing between columns irrelevant.
                if (!test::words(line).empty()) expected.push_back(test::words(line));
            }
            // The page top shows three lines with words: heading and page number, title and
            // column heading.
            ASSERT_GE(pages[p].size(), 3u);
            EXPECT_LE(pages[p].size() - 3, 51u);
            // Element 1 of the page top is the line with heading and page number. Checking it by
            // itself makes a page that is out of order easy to recognise.
            EXPECT_EQ(pages[p][0], test::words(pageTopLines(t.session.pageHeading,
                                                            static_cast<int>(p) + 1, {})[1]));
            EXPECT_EQ(pages[p], expected);
        }

        for (const test::PdfWord& word : test::pdfWords(pdf)) {
            // The left margin is 15 mm and the other three are 12 mm, each with half a point of
            // tolerance for rounding.
            ASSERT_GE(word.xMin, 15 * PointsPerMm - 0.5);
            ASSERT_LE(word.xMax, word.pageWidth - 12 * PointsPerMm + 0.5);
            ASSERT_GE(word.yMin, 12 * PointsPerMm - 0.5);
            ASSERT_LE(word.yMax, word.pageHeight - 12 * PointsPerMm + 0.5);
        }
    }
}

// Accepted sizes are whole numbers from 1 to 512. The cases take the upper limit, the values just
// outside both limits, a fraction and a negative number, and also --size without --pdf or without
// a value.
TEST_F(ReportsCli, PdfSizeIsTakenAsTheFontDialogTakesIt) {
    struct Case {
        std::vector<std::string> options;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {{"--pdf", dir.file("a.pdf"), "--size", "12"}, 0, ""},
        {{"--pdf", dir.file("b.pdf"), "--size", "512"}, 0, ""},
        {{"--pdf", dir.file("c.pdf"), "--size", "0"}, 2, "from 1 to 512: 0\n"},
        {{"--pdf", dir.file("d.pdf"), "--size", "513"}, 2, "from 1 to 512: 513\n"},
        {{"--pdf", dir.file("e.pdf"), "--size", "10.5"}, 2, "from 1 to 512: 10.5\n"},
        {{"--pdf", dir.file("f.pdf"), "--size", "-3"}, 2, "from 1 to 512: -3\n"},
        {{"--size", "12"}, 2, "--size needs --pdf"},
        {{"--pdf", dir.file("g.pdf"), "--size"}, 2, "--size"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"print", "Y143", "master"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(words.back());
        test::CliResult result = run(words);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_THAT(result.err, testing::HasSubstr(c.err));
        if (c.status != 0) {
            EXPECT_EQ(result.out, "");
        }
    }
    EXPECT_TRUE(dir.exists("a.pdf"));
    EXPECT_TRUE(dir.exists("b.pdf"));
    // A refused size must be noticed before anything is written, so not even an empty file may
    // remain.
    for (const char* refused : {"c.pdf", "d.pdf", "e.pdf", "f.pdf", "g.pdf"}) {
        EXPECT_FALSE(dir.exists(refused)) << refused;
    }
}

// In round 2 only table 3 is still playing, yet slips are printed for the finished tables too. The
// stored layouts fix the exact text, and the later comparisons tie the command to the report
// functions.
TEST_F(ReportsCli, SlipsAndTablesStillPlayingInTheirScriptedLayouts) {
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string out;
        std::string err;  // the start of standard error
    };
    const Case cases[] = {
        // The current round by default; the bye has no slip.
        {{"print", "y143", "slips"}, 0, test::testData("reports/slips-bye-round2.txt"), ""},
        {{"print", "y143", "slips", "2"}, 0, test::testData("reports/slips-bye-round2.txt"), ""},
        {{"print", "y143", "slips", "3"},
         1,
         "",
         "Round 3 has not been drawn; the drawn rounds are 1 to 2"},
        {{"show", "y143", "outstanding"},
         0,
         "Table\tNo.\tPlayer\tNo.\tPlayer\n3\t4\tSiv Alm\t7\tKim Vik\n",
         ""},
        {{"show", "y143", "slips"}, 2, "", "unknown report slips"},
        {{"print", "y143", "outstanding", "2"}, 2, "", "the report outstanding takes no argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[2]);
        const test::CliResult result = run(c.words);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
        // Checks only how standard error starts. For the successful cases the expected text is
        // empty and matches any output.
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
    }
    // Without --pdf the slips are divided into pages as for size 10, so the expected printout is
    // built with that capacity.
    EXPECT_EQ(run({"print", "y143", "slips", "1"}).out,
              ResultSlipsPrintout(opened(dir), 1, nominalPageCapacity(10)).text());
    EXPECT_EQ(run({"print", "y143", "outstanding"}).out, OutstandingPrintout(opened(dir)).text());

    // The last result of the round empties the list.
    ASSERT_EQ(run({"result", "y143", "3", "6", "0"}).status, 0);
    EXPECT_EQ(run({"show", "y143", "outstanding"}).out, "Table\tNo.\tPlayer\tNo.\tPlayer\n");
    // The three slips go on one page in Courier 10; in Courier 14 one slip goes across and two
    // down, so they take two pages.
    struct Size {
        const char* points;
        int pages;
    };
    for (const Size& size : {Size{"10", 1}, Size{"14", 2}}) {
        SCOPED_TRACE(size.points);
        const std::string path = dir.file(std::string("slips-") + size.points + ".pdf");
        const test::CliResult pdf =
            run({"print", "y143", "slips", "--pdf", path, "--size", size.points});
        EXPECT_EQ(pdf.status, 0) << pdf.err;
        EXPECT_EQ(TempDir::readFile(path).rfind("%PDF", 0), 0u);
        // The number of pages shows that --size changes how the slips are laid out and not only
        // the size of the letters.
        EXPECT_EQ(static_cast<int>(test::pdfPages(path).size()), size.pages);
    }
}

TEST_F(ReportsCli, SlipsAndTablesStillPlayingWaitForARound) {
    // Replaces the files written by SetUp with a tournament of one player in which nothing has
    // been drawn.
    Tournament t = test::emptyTournament("Autumn Cup", "");
    test::addPlayer(t, "Lee");
    writeTournament(dir, t);
    for (const char* report : {"slips", "outstanding"}) {
        for (const char* command : {"show", "print"}) {
            // `show` does not know the report slips and would answer with status 2, so this pair
            // does not belong here.
            if (std::string(command) == "show" && std::string(report) == "slips") continue;
            SCOPED_TRACE(std::string(command) + " " + report);
            const test::CliResult result = run({command, "y143", report});
            EXPECT_EQ(result.status, 1);
            // Unlike the guards of the match programs, these reports share one text for both
            // commands.
            EXPECT_EQ(result.err, "No round has been drawn yet\n");
            EXPECT_TRUE(result.out.empty());
        }
    }
}

}  // namespace
}  // namespace quorvane
