/*
 * Checks how the command line enters, imports and recovers match results, using a tournament built
 * in memory as the yardstick. The fixture writes that tournament to a temporary folder, and a test
 * then runs commands on the folder. Results the program should accept are repeated on the copy in
 * memory with RecordResult, and the array files must then equal the text made from the copy. After
 * a refusal the files must still equal the text they had before.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "store/StoreTestSupport.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;

// 26 players: round 1 completed at 12 tables, round 2 drawn at 13 tables without results.
Tournament roundTwo() {
    Tournament t = test::makeTournament(26);
    test::drawRound(t, 12);
    for (int table = 1; table <= 12; ++table) RecordResult(t, 1, table, 3, 3);
    t.roundState.roundsCompleted = 1;
    t.closePlayerList();
    // Without a table count the 26 players fill 13 tables, so table 13 exists in round 2 but not
    // in round 1. The refusal and import tests depend on that difference.
    test::drawRound(t);
    BuildFileNames(t);
    return t;
}

void writeTournament(const TempDir& dir, const Tournament& t) {
    test::writeTournamentFiles(dir, t);
}

class ResultsCliTest : public ::testing::Test {
protected:
    void SetUp() override { writeTournament(dir, expected); }

    // The files hold exactly the tournament in memory with the same results recorded.
    void expectArrayFiles() {
        EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(expected));
        EXPECT_EQ(dir.read("Y143skem.dat"), scoreSheetFileText(expected));
    }

    TempDir dir;
    // Built anew for each test, so results recorded here do not reach the next one. SetUp() writes
    // it before the test body changes it, so files and copy start out equal.
    Tournament expected = roundTwo();
};

TEST_F(ResultsCliTest, EntersAResultOfTheCurrentOrAnEarlierRound) {
    // The code is typed in lower case although the files are named Y143, and without --round the
    // result goes to the current round, here 2.
    auto current = runCli(dir.path(), {"result", "y143", "3", "6", "0"});
    EXPECT_EQ(current.status, 0) << current.err;
    EXPECT_EQ(current.out, "");
    RecordResult(expected, 2, 3, 6, 0);
    expectArrayFiles();

    auto earlier = runCli(dir.path(), {"result", "Y143", "5", "0", "0", "--round", "1"});
    EXPECT_EQ(earlier.status, 0) << earlier.err;
    RecordResult(expected, 1, 5, 0, 0);
    expectArrayFiles();
    // A 0-0 that was entered is held as 9 in the table, not as 0.
    EXPECT_EQ(expected.matchTable.get(1, ResultA, 5), 9);
}

TEST_F(ResultsCliTest, RefusalsNameTheBoxAndChangeNothing) {
    const std::string before = dir.read("Y143kamp.dat");
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* says;
    } cases[] = {
        {{"result", "Y143", "3", "2", "1"}, 1, "Text3"},
        {{"result", "Y143", "14", "6", "0"}, 1, "Text2"},
        {{"result", "Y143", "x", "6", "0"}, 1, "Text2"},
        {{"result", "Y143", "3", "10", "0"}, 1, "Text3"},
        {{"result", "Y143", "3", "6", ""}, 1, "Text4"},
        {{"result", "Y143", "3", "6", "0", "--round", "2"}, 1, "Text1"},
        {{"result", "Y143", "13", "6", "0", "--round", "1"},
         1,
         "Invalid data, transaction cancelled"},
        {{"result", "Y143", "3", "6"}, 2, "usage"},
        {{"result", "../x", "3", "6", "0"}, 1, ""},
    };
    for (const Case& c : cases) {
        // The trace reads words[2], so a new case needs at least three words.
        SCOPED_TRACE(c.words[2] + " " + c.words.back());
        auto run = runCli(dir.path(), c.words);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(dir.read("Y143kamp.dat"), before);
    }
}

TEST_F(ResultsCliTest, NoResultsBeforeTheFirstDraw) {
    // A folder of its own is needed, because the fixture's folder already holds a drawn
    // tournament.
    TempDir fresh;
    Tournament t = test::makeTournament(6);
    BuildFileNames(t);
    writeTournament(fresh, t);
    // Only "result" takes a table and two scores. import-results gets no --drive-a here and must
    // still give the message about the missing draw.
    for (const char* command : {"result", "import-results"}) {
        std::vector<std::string> words = {command, "Y143"};
        if (std::string(command) == "result") words.insert(words.end(), {"1", "6", "0"});
        auto run = runCli(fresh.path(), words);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "No valid match program yet\n");
    }
}

TEST_F(ResultsCliTest, ImportsTheResultFileAndPrintsTheSummary) {
    TempDir drive;
    // After the heading with code and round come four records. Table 2 with 2-1 is a wrong result
    // and "3,1" lacks a score, so tables 1 and 13 remain and the summary counts 2. A bare carriage
    // return ends each record.
    drive.write("qrvmatch.dat", "y143,2\r1,6,3\r2,2,1\r3,1\r13,0,0\r");
    auto run = runCli(dir.path(), {"--drive-a", drive.path(), "import-results", "Y143"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Wrong match result\nRecord error\n\n 2 match results for round 2 successfully "
              "recorded.\n");
    // The rejected records are reported on standard output and leave the exit status at 0.
    EXPECT_EQ(run.err, "");
    RecordResult(expected, 2, 1, 6, 3);
    RecordResult(expected, 2, 13, 0, 0);
    expectArrayFiles();
}

// A result window that never closed left its journal: any command that opens the tournament
// records the results again and says so on standard error, its own output unchanged.
TEST_F(ResultsCliTest, AJournalLeftBehindIsRecoveredOnStandardError) {
    // The journal line carries the numbers of the players at the table, so they are read from the
    // draw instead of being written out here. The third field is the table: 4 is drawn, 40 is not.
    const int a = expected.matchTable.get(2, PlayerA, 4);
    const int b = expected.matchTable.get(2, PlayerB, 4);
    dir.write("Y143jour.dat", "2,2,4," + std::to_string(a) + "," + std::to_string(b) +
                                  ",6,3\r\n2,2,40,1,2,3,3\r\n");
    auto first = runCli(dir.path(), {"status", "Y143"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err,
              "1 match result typed in the result window had not been saved when the program "
              "stopped. It is recorded again and saved.\n"
              "Line 2 of the journal (round 2, table 40) is skipped: the table is not drawn in "
              "round 2.\n");
    RecordResult(expected, 2, 4, 6, 3);
    expectArrayFiles();
    EXPECT_FALSE(dir.exists("Y143jour.dat"));
    // The journal is gone after the first run, so the second has nothing to recover and must print
    // the same status without the notice.
    auto second = runCli(dir.path(), {"status", "Y143"});
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(second.out, first.out);
    // Round 2 has 13 tables and one result was recovered, which leaves 12.
    EXPECT_NE(first.out.find(" Results remaining       12"), std::string::npos) << first.out;
}

TEST_F(ResultsCliTest, ImportRefusalsAreTheWindowsMessages) {
    TempDir drive;
    auto missing = runCli(dir.path(), {"--drive-a", drive.path(), "import-results", "Y143"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Valid data file not found or diskette drive not ready\n");
    // The name is in capitals here and in small letters in the import test, and both are found.
    // The heading names round 1 while round 2 is current, so the file is refused before its valid
    // record for table 1 counts.
    drive.write("QRVMATCH.DAT", "Y143,1\r\n1,6,3\r\n");
    auto round = runCli(dir.path(), {"--drive-a", drive.path(), "import-results", "Y143"});
    EXPECT_EQ(round.status, 1);
    EXPECT_EQ(round.err, "Wrong round in the first record. Must be current round.\n");
    EXPECT_EQ(round.out, "");
    expectArrayFiles();
}

}  // namespace
}  // namespace quorvane
