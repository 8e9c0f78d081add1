#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "session/ResultJournal.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::drawRound;
using test::makeTournament;
using test::TempDir;

// A saved tournament Y143 of 10 players: round 1 completed with 3-3 everywhere, round 2 drawn
// (tables 1..5, player 2t against 2t - 1) without results.
struct JournalFixture : ::testing::Test, public test::Harness<> {
    void SetUp() override {
        Tournament t = makeTournament(10);
        BuildFileNames(t);
        drawRound(t);
        for (int table = 1; table <= 5; ++table) RecordResult(t, 1, table, 3, 3);
        drawRound(t);
        ASSERT_TRUE(SaveAtEnd(t, services));
        dialogs.clearShown();
    }

    Tournament open() {
        Tournament t;
        EXPECT_EQ(OpenTournament(t, services, "Y143"), OpenOutcome::Opened);
        return t;
    }

    // The decision of an accepted "&Enter" of the result window.
    static EnterDecision decision(int round, int table, int first, int second) {
        EnterDecision d;
        d.action = EnterDecision::Record;
        d.round = round;
        d.table = table;
        d.first = first;
        d.second = second;
        return d;
    }
};

TEST_F(JournalFixture, LinesThatNoLongerApplyAreSkippedAndSaid) {
    // current round, round, table, first player, second player, digits.
    dir.write("Y143jour.dat",
              "2,2,1,2,1,6,3\r\n"   // applies
              "1,1,2,3,4,6,0\r\n"   // typed in round 1: the round has moved on
              "2,2,3,6,5,8,0\r\n"   // 8-0 is refused under 3-1-0 scoring
              "2,2,4,1,2,3,3\r\n"   // the table seats other players
              "2,2,9,0,0,3,3\r\n"   // no such table
              "2,1,5,9,10,0,6\r\n"  // a correction of round 1: applies
              "2,3,1,1,2,3,3\r\n"   // a round not completed yet
              "2,2,2,4,3,12,0\r\n"  // not a digit
              "2,2,5\r\n"           // a line cut short by the crash
              "\r\n");
    Tournament t = open();
    const JournalRecovery recovery = RecoverResultJournal(t, services);
    EXPECT_TRUE(recovery.found);
    EXPECT_EQ(recovery.recovered, 2);
    EXPECT_TRUE(recovery.saved);
    const std::vector<std::string> skipped = {
        "Line 2 of the journal (round 1, table 2) is skipped: it was typed while round 1 was "
        "being played, and the tournament is at round 2.",
        "Line 3 of the journal (round 2, table 3) is skipped: the result 8-0 is not possible "
        "under the scoring of this tournament.",
        "Line 4 of the journal (round 2, table 4) is skipped: the table has other players now.",
        "Line 5 of the journal (round 2, table 9) is skipped: the table is not drawn in round "
        "2.",
        "Line 7 of the journal (round 3, table 1) is skipped: round 3 is not a completed "
        "round.",
        "Line 8 of the journal is skipped: the line cannot be read.",
        "Line 9 of the journal is skipped: the line cannot be read.",
    };
    EXPECT_EQ(recovery.skipped, skipped);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    std::string text =
        "2 match results typed in the result window had not been saved when the program "
        "stopped. They are recorded again and saved.";
    for (const std::string& line : skipped) text += "\n" + line;
    EXPECT_EQ(dialogs.shown()[0].text, text);
    EXPECT_EQ(t.matchTable.get(2, ResultA, 1), 6);
    EXPECT_EQ(t.scoreSheet.get(1, Points, 10), 6);
    EXPECT_FALSE(hasResult(t, 2, 3));
    EXPECT_EQ(t.matchTable.get(2, ResultA, 4), 0);
    EXPECT_FALSE(dir.exists("Y143jour.dat"));
    EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(t));
}

// A journal whose results the files hold already (the program stopped between the save and
// the removal of the journal) is removed without a word.
TEST_F(JournalFixture, AJournalOfSavedResultsGoesSilently) {
    Tournament t = open();
    ASSERT_FALSE(RecordEnteredResult(t, services, decision(2, 1, 6, 3), false).error);
    const std::string journal = dir.read("Y143jour.dat");
    ASSERT_TRUE(RecountAndSave(t, services));
    EXPECT_FALSE(dir.exists("Y143jour.dat"));
    dir.write("Y143jour.dat", journal);
    const std::string saved = dir.read("Y143kamp.dat");
    Tournament again = open();
    const JournalRecovery recovery = RecoverResultJournal(again, services);
    EXPECT_TRUE(recovery.found);
    EXPECT_EQ(recovery.recovered, 0);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(dir.exists("Y143jour.dat"));
    EXPECT_EQ(dir.read("Y143kamp.dat"), saved);
}

// The process that typed the results is killed (SIGKILL, no chance to save); the next process
// that opens the tournament records them again.
TEST_F(JournalFixture, ResultsOfAKilledProcessComeBackAtTheNextOpening) {
    const std::string saved = dir.read("Y143kamp.dat");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Tournament t;
        if (OpenTournament(t, services, "Y143") != OpenOutcome::Opened) ::_exit(2);
        for (int table = 1; table <= 4; ++table) {
            if (!RecordEnteredResult(t, services, decision(2, table, 6, 0), false)) ::_exit(3);
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(dir.read("Y143kamp.dat"), saved);

    Tournament t = open();
    const JournalRecovery recovery = RecoverResultJournal(t, services);
    EXPECT_EQ(recovery.recovered, 4);
    EXPECT_TRUE(recovery.saved);
    for (int table = 1; table <= 4; ++table) {
        EXPECT_EQ(t.matchTable.get(2, ResultA, table), 6) << table;
    }
    EXPECT_FALSE(hasResult(t, 2, 5));
    Tournament again = open();
    EXPECT_EQ(matchTableFileText(again), matchTableFileText(t));
    EXPECT_FALSE(dir.exists("Y143jour.dat"));
}

}  // namespace
}  // namespace quorvane
