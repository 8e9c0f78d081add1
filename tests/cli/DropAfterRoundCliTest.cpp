/*
 * Follows a player who is marked to leave once the current round is completed. The fixture
 * creates, fills and sets up a tournament by running quorvane-cli, and the tests go on with the
 * same folder. The mark is kept in drop.dat and leaves the other round files untouched until the
 * last result arrives; then the player's record changes and the mark disappears. The steps of the
 * long test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRunner.h"

namespace quorvane {
namespace {

using test::runCli;

const char* const Env = "QUORVANE_SEED=5 QUORVANE_NOW=2026-05-01T10:00:00";
// Enrolled in this order, which gives the player numbers the tests rely on: Cai Dahl is number 3,
// and 9 is nobody.
const char* const Names[] = {"Anna Berg",  "Bo Carlsen", "Cai Dahl", "Dora Eng",
                             "Erik Friis", "Frida Gram", "Gus Holm", "Hanna Isak"};

// An unrated tournament of eight players over three rounds, made and run by quorvane-cli.
class DropAfterRoundCli : public ::testing::Test {
protected:
    void SetUp() override {
        auto created = run({"create", "Leaving Cup"});
        ASSERT_EQ(created.status, 0) << created.err;
        // The first line printed by create is the tournament's code; commands and file names below
        // are built from it.
        code = created.out.substr(0, created.out.find('\n'));
        // A fatal failure in SetUp keeps the test body from running, so no test starts with a
        // player missing.
        for (const char* name : Names) ASSERT_EQ(run({"enrol", code, name}).status, 0);
        ASSERT_EQ(run({"setup", code, "rounds=3"}).status, 0);
    }
    test::CliResult run(std::vector<std::string> words) {
        // The folder options go in front, so a test lists only the command and its words. The
        // drive is a folder of its own, apart from the tournament's files.
        words.insert(words.begin(), {"--dir", dir.path(), "--drive-a", drive.path()});
        return runCli(dir.path(), words, Env);
    }
    std::string file(const char* suffix) { return dir.read(code + suffix); }
    // The round's files: match table, score sheet, round state, players, setup.
    std::string roundFiles() {
        // drop.dat is left out on purpose: marking a player changes that file while all of these
        // must stay the same.
        return file("kamp.dat") + "|" + file("skem.dat") + "|" + file("rund.dat") + "|" +
               file("delt.dat") + "|" + file("fast.dat");
    }

    test::TempDir dir;
    test::TempDir drive;
    std::string code;
};

TEST_F(DropAfterRoundCli, MarkTakeBackAndDropOutThroughAWholeRound) {
    ASSERT_EQ(run({"draw", code}).status, 0);
    const std::string drawn = roundFiles();
    const std::string tables = run({"show", code, "program-table"}).out;
    ASSERT_NE(tables.find("Cai Dahl"), std::string::npos);

    auto marked = run({"delete", code, "3", "--after-round"});
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out,
              "Player 3 Cai Dahl drops out after round 1\n"
              "Re-entry takes it back until round 1 is completed\n");
    EXPECT_EQ(marked.err, "");
    // The round is left as drawn: files and the match program.
    EXPECT_EQ(roundFiles(), drawn);
    EXPECT_EQ(run({"show", code, "program-table"}).out, tables);
    // One line for each mark: the player's number, then the round after which he leaves.
    EXPECT_EQ(file("drop.dat"), "3,1\r\n");

    struct Refusal {
        std::vector<std::string> words;
        int status;
        const char* err;
    };
    // A second mark, a number beyond the eight players and a missing number; only the last is a
    // usage error with status 2. After each refusal the first mark must still be there.
    const Refusal refusals[] = {
        {{"delete", code, "3", "--after-round"},
         1,
         "This player drops out after round 1 already\n"},
        {{"delete", code, "9", "--after-round"},
         1,
         "Text1 (player number): not the number of a player\n"},
        {{"delete", code, "--after-round"},
         2,
         "usage: quorvane-cli delete CODE P [--after-round]\n"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.err);
        auto refused = run(r.words);
        EXPECT_EQ(refused.status, r.status);
        EXPECT_EQ(refused.err, r.err);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(roundFiles(), drawn);
        EXPECT_EQ(file("drop.dat"), "3,1\r\n");
    }

    // Re-entry takes the mark back without a question (no --yes needed).
    auto back = run({"reenter", code, "3"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, "OK, re-entry implemented\nThe drop-out after round 1 is taken back\n");
    EXPECT_EQ(file("drop.dat"), "");
    EXPECT_EQ(roundFiles(), drawn);

    // Marked again; the round is completed by keyboard results and the results file.
    ASSERT_EQ(run({"delete", code, "3", "--after-round"}).status, 0);
    // Eight players fill four tables, so after these three results round 1 is still open. The mark
    // therefore stays, and the player's record still has 0 where 2 appears later.
    for (const char* table : {"1", "2", "3"}) {
        ASSERT_EQ(run({"result", code, table, "6", "3"}).status, 0);
    }
    EXPECT_EQ(file("drop.dat"), "3,1\r\n");
    EXPECT_NE(file("delt.dat").find("3,\"Cai Dahl\",0,0,0,\"\""), std::string::npos);
    // The first line names the code and the round, the next gives table 4 the result 3-3. This is
    // the last result missing, so the import completes the round.
    drive.write("QRVMATCH.DAT", code + ",1\r\n4,3,3\r\n");
    auto imported = run({"import-results", code});
    ASSERT_EQ(imported.status, 0) << imported.err;

    // Completing the round carries out the mark: the second number after the name goes from 0 to
    // 2, and drop.dat is emptied.
    EXPECT_NE(file("delt.dat").find("3,\"Cai Dahl\",0,2,0,\"\""), std::string::npos);
    EXPECT_EQ(file("drop.dat"), "");
    const std::string status = run({"status", code}).out;
    EXPECT_NE(status.find(" Latest  round completed  1\n"), std::string::npos) << status;
    // Eight enrolled less the one who left.
    EXPECT_NE(status.find("    Active                7\n"), std::string::npos) << status;
    EXPECT_NE(status.find("    Dropped Out           1"), std::string::npos) << status;
    EXPECT_EQ(run({"inquiry", code, "dropouts"}).out, "\n Drop-outs\n\n  3 Cai Dahl\n");

    // The next round is drawn without him; he keeps his line of round 1.
    ASSERT_EQ(run({"draw", code}).status, 0);
    // The program table takes a round number: he must be missing from round 2 and still present in
    // round 1.
    EXPECT_EQ(run({"show", code, "program-table", "2"}).out.find("Cai Dahl"), std::string::npos);
    EXPECT_NE(run({"show", code, "program-table", "1"}).out.find("Cai Dahl"), std::string::npos);

    // Out now, he is no longer marked but dropped out.
    auto again = run({"delete", code, "3", "--after-round"});
    // The refusal differs from the one for a player who is only marked, as his mark is gone and
    // his record now counts.
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "This player is deleted already\n");
}

TEST_F(DropAfterRoundCli, WithoutARoundInProgressDeleteIsTheWay) {
    // SetUp stops before any draw, so there is no round to leave after.
    auto early = run({"delete", code, "2", "--after-round"});
    EXPECT_EQ(early.status, 1);
    EXPECT_EQ(early.err, "No round is in progress.\nUse Delete to take the player out now.\n");
    // The refusal must not even create the file.
    EXPECT_FALSE(dir.exists(code + "drop.dat"));

    auto help = run({"delete", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: quorvane-cli delete CODE P [--after-round]"),
              std::string::npos);
    EXPECT_NE(help.out.find("--after-round, marks him"), std::string::npos);
}

}  // namespace
}  // namespace quorvane
