/*
 * Checks the two imports from the exchange drive, players and match results, from the file on the
 * drive through to the messages and the saved files. A test puts a file into folder A of a scratch
 * directory, runs the import on an open tournament and compares the outcome, the boxes the dialogs
 * recorded and the files in the work folder. Saved files are compared with text made from the
 * tournament in memory. The failing inputs run as tables of cases that share one tournament, so
 * whatever a case depends on is set again for it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TestSupport.h"
#include "exchange/ImportFixtures.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "session/DriveImports.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::fixture;
using test::Lines;
using test::names;
using test::openTournament;
using test::Result;
using test::resultAt;
using test::roundThree;
using test::testData;

struct ImportFixture : ::testing::Test, public test::Harness<> {
    Tournament t = openTournament();
};

TEST_F(ImportFixture, ImportsFromTheExchangeDriveAndSavesThePlayers) {
    dir.write("A/QRVPLAY.DAT", fixture("member_numbers.dat"));
    // The setup file keeps its bytes, even where memory holds values it has not been given yet.
    const std::string setupBytes = setupFileText(t.setup);
    dir.write("A123fast.dat", setupBytes);
    // Changed in memory after setupBytes was taken, so a setup file written again by the import
    // could show the 7 and fail the last check.
    t.setup.nextForgottenSerial = 7;
    ImportOutcome outcome = ImportPlayers(t, services, ImportLayout::NameAndMemberNumber);
    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_EQ(outcome.lines, (Lines{"", "2 Players successfully recorded", "3 records bypassed", "",
                                    " Please check list of players"}));
    EXPECT_TRUE(dialogs.shown().empty());
    // The expected text is made after the import, so this ties the file to the enrolled list as it
    // now stands in memory.
    EXPECT_EQ(dir.read("A123delt.dat"), playersFileText(t));
    EXPECT_EQ(dir.read("A123fast.dat"), setupBytes);
}

TEST_F(ImportFixture, AFailedSaveIsReportedAndShowsNoSuccess) {
    dir.write("A/qrvplay.dat", fixture("lower_case_code.dat"));
    // This folder is not created, so the save has nowhere to write, while the import file in
    // folder A can still be read. The failure therefore comes after the reading.
    services.workDir = dir.file("missing");
    ImportOutcome outcome = ImportPlayers(t, services, ImportLayout::JustName);
    EXPECT_EQ(outcome.status, ImportStatus::SaveFailed);
    EXPECT_TRUE(outcome.lines.empty());
    // An assert, because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().icon, Icon::Critical);
    // The busy state has to end on the failing path too.
    EXPECT_FALSE(dialogs.busy());
}

TEST_F(ImportFixture, ShowsTheMessageOfEveryFailure) {
    const struct {
        const char* file;
        std::string text;
        bool drawn = false;
    } cases[] = {
        // The window stays open while the main window draws round 1: the list is kept.
        {"member_numbers.dat",
         "You can not enrol players from file now.\nThe tournament has started.", true},
        {nullptr, "File not found or drive A: not ready"},
        {"wrong_code.dat", "Wrong tournament code"},
        {"cut_short.dat",
         "There is someting wrong with the records\nPlease correct, operation cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new folder for each case, so the file of the case before cannot be found by the one
        // that expects none.
        test::TempDir scratch;
        services.driveA = scratch.file("A");
        services.workDir = scratch.path();
        if (c.file) scratch.write("A/qrvplay.dat", fixture(c.file));
        dialogs.clearShown();
        // The cases share t. After the first one the round has to go back to 0, or the later files
        // would be refused before their own message is reached.
        t.roundState.currentRound = c.drawn ? 1 : 0;
        ImportOutcome outcome = ImportPlayers(t, services, ImportLayout::NameAndMemberNumber);
        EXPECT_TRUE(outcome.lines.empty());
        if (c.drawn) {
            EXPECT_EQ(outcome.status, ImportStatus::Refused);
            // The two players enrolled before the import are still the whole list.
            EXPECT_EQ(names(t), (Lines{"Old One", "Old Two"}));
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::None);
        // A failure must not leave a players file behind, not even an empty one.
        EXPECT_FALSE(scratch.exists("A123delt.dat"));
    }
}

// The whole command: the file on the exchange drive, the messages, the save.
class ReadResultsDisketteTest : public ::testing::Test, public test::Harness<> {
protected:
    // The file names are built from the tournament, so it has to be filled first. They begin with
    // its code, as in Y143kamp.dat.
    ReadResultsDisketteTest() {
        tournament = roundThree();
        BuildFileNames(tournament);
    }

    Tournament tournament;
};

TEST_F(ReadResultsDisketteTest, ReadsTheFileWhateverTheCaseOfItsNameAndSaves) {
    // The name is in lower case here and in capitals in the tests below; both have to be found.
    dir.write("A/qrvmatch.dat", testData("results/round3-crlf.dat"));
    ResultImportOutcome outcome = ReadResultsDiskette(tournament, services);
    EXPECT_TRUE(outcome.read);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.recorded, 5);
    EXPECT_EQ(outcome.lines[1], " 5 match results for round 3 successfully recorded.");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(dialogs.busy());
    // The match table and the score sheet are compared with memory in full; for the round state it
    // is enough that the file exists.
    EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(tournament));
    EXPECT_EQ(dir.read("Y143skem.dat"), scoreSheetFileText(tournament));
    EXPECT_TRUE(dir.exists("Y143rund.dat"));
}

TEST_F(ReadResultsDisketteTest, TheLastResultCompletesTheRound) {
    std::string text = "Y143,3\r\n";
    // One record is the table and its two results, so table 4 gives "4,6,0". With ten of them no
    // table of the round is left open, which is what lets the import complete round 3.
    for (int table = 1; table <= 10; ++table) text += std::to_string(table) + ",6,0\r\n";
    dir.write("A/QRVMATCH.DAT", text);
    ResultImportOutcome outcome = ReadResultsDiskette(tournament, services);
    EXPECT_EQ(outcome.recorded, 10);
    EXPECT_EQ(tournament.roundState.roundsCompleted, 3);
    EXPECT_EQ(tournament.standings.at(1).points, 6 + 2);
}

TEST_F(ReadResultsDisketteTest, MessagesAndNothingRead) {
    // Each content fails at one check: a first record without a round, the code of another
    // tournament, and round 4 while round 3 is being played.
    struct Case {
        const char* why;
        const char* content;  // nullptr: no file
        const char* message;
    } cases[] = {
        {"no file", nullptr, ResultFileMissing},
        {"first record", "Y143\r\n", WrongIdentification},
        {"code", "Z999,3\r\n1,6,3\r\n", WrongTournamentCode},
        {"round", "Y143,4\r\n1,6,3\r\n", WrongRound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.clearShown();
        // Takes away the file of the case before, so that the cases do not depend on their order.
        fs.remove(dir.file("A/QRVMATCH.DAT"));
        if (c.content) dir.write("A/QRVMATCH.DAT", c.content);
        ResultImportOutcome outcome = ReadResultsDiskette(tournament, services);
        EXPECT_FALSE(outcome.read);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::None);
        EXPECT_EQ(dialogs.shown()[0].title, "");
        EXPECT_FALSE(dir.exists("Y143kamp.dat"));
        // The last two cases carry 6-3 for table 1. A result stored before the code and the round
        // were checked would show up here.
        EXPECT_EQ(resultAt(tournament, 3, 1), (Result{0, 0}));
    }
}

TEST_F(ReadResultsDisketteTest, AFileThatIsTooLargeOrNoFileAtAllIsNotRead) {
    // 1 MB of valid records passes the limit; a FIFO would make a reader wait for ever.
    std::string large = "Y143,3\r\n";
    while (large.size() <= ExchangeFileLimit) large += "1,6,3\r\n";
    struct Case {
        const char* why;
        bool fifo;
        std::vector<std::string> messages;
    } cases[] = {
        {"too large",
         false,
         {"The file QRVMATCH.DAT is too large (more than 1 MB) and is not read.",
          ResultFileMissing}},
        {"FIFO", true, {ResultFileMissing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.clearShown();
        // mkfifo does not make missing parent folders, so folder A has to exist first.
        std::filesystem::create_directories(dir.file("A"));
        // mkfifo fails when the name is taken, and the case before leaves its large file there.
        fs.remove(dir.file("A/QRVMATCH.DAT"));
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(dir.file("A/QRVMATCH.DAT").c_str(), 0644), 0);
        } else {
            dir.write("A/QRVMATCH.DAT", large);
        }
        ResultImportOutcome outcome = ReadResultsDiskette(tournament, services);
        EXPECT_FALSE(outcome.read);
        std::vector<std::string> shown;
        for (const ShownBox& box : dialogs.shown()) shown.push_back(box.text);
        // Comparing the whole list checks the number and the order of the boxes too: the file that
        // is too large gives its own message and then the one for a missing file.
        EXPECT_EQ(shown, c.messages);
        EXPECT_FALSE(dir.exists("Y143kamp.dat"));
    }
}

}  // namespace
}  // namespace quorvane
