/*
 * Runs the import, inquiry, playoff and print commands on a small tournament and compares their
 * output and files with exact texts. The tournament is not played through the command line:
 * writeTournament fills the store's structures and writes the files, either before any draw or
 * after one completed round. Each test does this in its own temporary folder. All runs share one
 * environment with a fixed seed and clock, which the repeated random draw and the printed page
 * heading rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/CliRunner.h"
#include "store/StoreTestSupport.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// The time turns up in the expected page heading as "03-10-2026 at 09:30", so the two must be
// changed together.
const char* kEnv = "QUORVANE_SEED=5 QUORVANE_NOW=2026-10-03T09:30:00";

// Writes tournament E400 of five players. With played, round 1 is completed: 1 beat 2, 3 drew
// with 4, 5 had the bye; player 4 then dropped out. Without, nothing is drawn yet.
void writeTournament(const test::TempDir& dir, bool played) {
    Tournament t;
    t.code = "E400";
    t.roundState.partnerCode = t.code;
    t.setup.name = "Extras Cup";
    t.setup.rounds = 3;
    t.setup.maxRounds = 8;
    for (const char* name : {"Anna Berg", "Bo Carlsen", "Carl Dahl", "Dora Eng", "Erik Friis"}) {
        // The number is worked out before the record is added, so the players get 1 to 5 in the
        // order of the names.
        t.players.push_back({t.playerRecordCount() + 1, name, 0, 0, 0, ""});
    }
    t.sizeArrays();
    if (played) {
        t.player(4).dropOutRound = 2;
        // Records a match in both places that hold it: one row in the match table and a mirrored
        // entry on each player's score sheet. For table 1, player 1 gets opponent 2 and 3 points,
        // and player 2 gets opponent 1 and 0 points.
        auto table = [&](int number, int a, int b, int resultA, int resultB) {
            t.matchTable.set(1, TableNumber, number, number);
            t.matchTable.set(1, PlayerA, number, a);
            t.matchTable.set(1, PlayerB, number, b);
            t.matchTable.set(1, ResultA, number, resultA);
            t.matchTable.set(1, ResultB, number, resultB);
            t.scoreSheet.set(1, Opponent, a, b);
            t.scoreSheet.set(1, Points, a, resultA);
            t.scoreSheet.set(1, Opponent, b, a);
            t.scoreSheet.set(1, Points, b, resultB);
        };
        table(1, 1, 2, 3, 0);
        table(2, 3, 4, 1, 1);
        // The bye has no row in the match table. The marker stands in for the opponent, and its 6
        // points put player 5 on top.
        t.scoreSheet.set(1, Opponent, 5, ByeMarker);
        t.scoreSheet.set(1, Points, 5, 6);
        t.roundState.currentRound = 1;
        t.roundState.roundsCompleted = 1;
    }
    test::writeTournamentFiles(dir, t);
}

TEST(ExtrasCliTest, ImportPlayersReadsTheExchangeDriveAndSaves) {
    test::TempDir dir;
    writeTournament(dir, false);
    dir.write("A/QRVPLAY.DAT", "e400\r\n\"Berg, Anna\",123456\r\nBo Carlsen,1234567\r\n");
    auto imported = test::runCli(dir.path(), {"import-players", "E400", "--member-numbers"}, kEnv);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out,
              "\n1 Players successfully recorded\n1 records bypassed\n\n Please check list of "
              "players\n");
    // The import replaces the list: the five players written before are gone, and the bypassed
    // record left nothing behind.
    EXPECT_EQ(dir.read("E400delt.dat"), "1,\"Berg, Anna\",0,0,0,\"123456\"\r\n");

    dir.write("A/QRVPLAY.DAT", "B999\r\nAnna Berg\r\n");
    auto wrong = test::runCli(dir.path(), {"import-players", "E400"}, kEnv);
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err, "Wrong tournament code\n");
    // The same content as after the first import, so a file for another tournament is turned away
    // before the list is touched.
    EXPECT_EQ(dir.read("E400delt.dat"), "1,\"Berg, Anna\",0,0,0,\"123456\"\r\n");
}

TEST(ExtrasCliTest, ImportPlayersIsRefusedOnceARoundIsDrawn) {
    test::TempDir dir;
    writeTournament(dir, true);
    dir.write("A/qrvplay.dat", "E400\r\nAnna Berg\r\n");
    const std::string players = dir.read("E400delt.dat");
    auto refused = test::runCli(dir.path(), {"import-players", "E400"}, kEnv);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "You can not enrol players from file now.\nThe tournament has started.\n");
    EXPECT_EQ(dir.read("E400delt.dat"), players);
}

TEST(ExtrasCliTest, InquiriesPrintTheAnswerArea) {
    test::TempDir dir;
    writeTournament(dir, true);
    // The score in "met" is seen from the player asked about, so the 3-0 stored for player 1 reads
    // 0-3 for player 2. A number beyond the five players gives status 1, an unknown inquiry word
    // status 2, and both leave the output empty.
    const struct {
        std::vector<std::string> words;
        int status;
        std::string out;
    } cases[] = {
        {{"inquiry", "e400", "byes"}, 0, "\n Byes up to now\n\n  1 (  5) Erik Friis\n"},
        {{"inquiry", "E400", "met", "02"},
         0,
         "(02) Bo Carlsen has met:\n\n 1 0-3 (  1) Anna Berg\n"},
        {{"inquiry", "E400", "dropouts"}, 0, "\n Drop-outs\n\n  4 Dora Eng\n"},
        {{"inquiry", "E400", "met", "6"}, 1, ""},
        {{"inquiry", "E400", "who"}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        auto result = test::runCli(dir.path(), c.words, kEnv);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

TEST(ExtrasCliTest, PlayoffWritesTheSeedingFileThatPrintPrints) {
    test::TempDir dir;
    writeTournament(dir, true);
    // Only four players remain after the drop-out, so a playoff of eight is refused. It must leave
    // no seeding file, or the print below would find one.
    auto refused = test::runCli(dir.path(), {"playoff", "E400", "8"}, kEnv);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Text1"), std::string::npos);
    EXPECT_FALSE(dir.exists("qrvsepo.dat"));
    auto nothing = test::runCli(dir.path(), {"print", "E400", "playoff"}, kEnv);
    EXPECT_EQ(nothing.status, 1);

    // With 6, 3, 1 and 0 points, players 5, 1, 3 and 2 become seeds 1 to 4. Seed 1 meets seed 4,
    // and seed 3 meets seed 2.
    auto shown = test::runCli(dir.path(), {"playoff", "E400", "4"}, kEnv);
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The dropped-out player 4 is skipped.
    EXPECT_EQ(shown.out,
              "\n  1 (  5) Erik Friis\n  4 (  2) Bo Carlsen\n\n  3 (  3) Carl Dahl\n  2 (  1) Anna "
              "Berg\n\n");
    const std::string head = "\"By Ranking\"\r\n\"1\",\"5\",\"Erik Friis\"\r\n";
    EXPECT_EQ(dir.read("qrvsepo.dat").substr(0, head.size()), head);
    auto again = test::runCli(dir.path(), {"show", "E400", "playoff"}, kEnv);
    EXPECT_EQ(again.out, shown.out);

    auto printed = test::runCli(dir.path(), {"print", "E400", "playoff"}, kEnv);
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out,
              "\nQRV 2.1  Extras Cup 03-10-2026 at 09:30 Page 1\n\n"
              "               Single Elimination Playoff\n\n"
              "               Method: By Ranking\n\n\n"
              "             1 (  5) Erik Friis\n"
              "             4 (  2) Bo Carlsen\n\n"
              "             3 (  3) Carl Dahl\n"
              "             2 (  1) Anna Berg\n\n");

    auto first = test::runCli(dir.path(), {"playoff", "E400", "4", "--random"}, kEnv);
    // Read before the second run, which writes the same file again.
    const std::string file = dir.read("qrvsepo.dat");
    auto second = test::runCli(dir.path(), {"playoff", "E400", "4", "--random"}, kEnv);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(dir.read("qrvsepo.dat"), file);
    EXPECT_EQ(file.substr(0, 20), "\"By Random Draw\"\r\n\" ");
}

}  // namespace
}  // namespace quorvane
