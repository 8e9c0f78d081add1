/*
 * Checks the reports and files of a sanctioned tournament as quorvane-cli delivers them, and the
 * messages when they are refused. Each test writes a tournament into its own temporary folder,
 * runs commands there and compares exit status and text. The written files are compared with what
 * dcReportFileText and dcMasterFileText give for the same fixture, so those functions set the
 * expected content.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "exchange/DcFiles.h"
#include "reports/DcFixture.h"
#include "store/StoreTestSupport.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// Writes the sanctioned fixture tournament's files into the folder.
void writeTournament(const test::TempDir& dir, Tournament t) {
    // t is a copy, so the caller's tournament stays as it was.
    BuildFileNames(t);
    test::writeTournamentFiles(dir, t);
}

const char* kEnv = "QUORVANE_NOW=2026-12-20T14:05:00";

TEST(DcCliTest, ShowsPrintsAndWritesTheSanctionedReports) {
    test::TempDir dir;
    writeTournament(dir, test::sanctionedTournament());

    // The code is typed in lower case here and in upper case below; both must find the same
    // tournament.
    auto master = test::runCli(dir.path(), {"show", "a123", "dc-master"}, kEnv);
    ASSERT_EQ(master.status, 0) << master.err;
    // Only the heading is compared as a whole line; a single row is then searched for, with its
    // padding.
    EXPECT_EQ(master.out.substr(0, master.out.find('\n')), "No.\tName\tDC-Number\tRemarks");
    EXPECT_NE(master.out.find("5\tErik Friis\t 34567\tDropped out round 2\n"), std::string::npos);

    auto report = test::runCli(dir.path(), {"print", "A123", "dc-report"}, kEnv);
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("\n  2    12345  45678   X  \n"), std::string::npos) << report.out;

    auto files = test::runCli(dir.path(), {"dc-files", "A123"}, kEnv);
    ASSERT_EQ(files.status, 0) << files.err;
    EXPECT_EQ(files.out, "\n The files are ready.\n");
    Tournament t = test::sanctionedTournament();
    // Without --drive-a the files are found in the folder A below the working folder.
    EXPECT_EQ(dir.read("A/TRP_A123.TXT"), dcReportFileText(t));
    EXPECT_EQ(dir.read("A/MAL_A123.TXT"), dcMasterFileText(t));

    // A drive folder named by the user that is not there is not ready: exit 1, the window's
    // lines on standard error.
    auto missing = test::runCli(dir.path(),
                                {"--drive-a", dir.file("no-such-stick"), "dc-files", "A123"}, kEnv);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "\n Drive A:\\ or diskette not ready\n");
}

TEST(DcCliTest, RefusesWithTheMenuGuardsMessages) {
    test::TempDir dir;
    Tournament t = test::sanctionedTournament();
    // This flag is the only change to the fixture, so the first refusal below comes from it alone.
    t.setup.sanctioned = 0;
    writeTournament(dir, t);
    auto shown = test::runCli(dir.path(), {"show", "A123", "dc-report"}, kEnv);
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err, "This tournament is not registered as sanctioned\n");
    auto combined = test::runCli(dir.path(), {"show", "A123", "combined"}, kEnv);
    EXPECT_EQ(combined.status, 1);
    EXPECT_EQ(combined.err, "This is not tournament 2 of\na double tournament\n");
}

}  // namespace
}  // namespace quorvane
