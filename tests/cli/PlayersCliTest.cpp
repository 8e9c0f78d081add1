/*
 * Checks the commands that enrol, change, delete and re-enter players by running quorvane-cli and
 * comparing the tournament files on disk, down to the bytes of a record. Tests normally call
 * write() first, which builds a tournament in memory and stores it, and then run() for each
 * command; one test skips write() to meet an unknown code. Commands in a test build on the files
 * left by the ones before, so their order matters. A refused or unanswered command is mostly
 * checked by joining several files before and after it and expecting no difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "CliRunner.h"
#include "model/Constants.h"
#include "model/Tournament.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::runCli;

// A rated, sanctioned tournament "P100" written into a scratch folder, with `players` players
// and, when drawn, round 1 paired and waiting for results.
class PlayersCli : public ::testing::Test {
protected:
    void write(int players, bool drawn) {
        t.code = "P100";
        t.roundState.partnerCode = "P100";
        t.setup.name = "Command Cup";
        t.setup.maxRounds = 8;
        t.setup.rated = 1;
        t.setup.sanctioned = 1;
        t.setup.numberSystemName = "DC-Number";
        t.setup.eventNumber = "E42";
        BuildFileNames(t);
        t.sizeArrays();
        for (int p = 1; p <= players; ++p) {
            // Ratings and member numbers follow from the player number, which the expected records
            // rely on: player 2 has 1502 and DC102, player 500 has 2000 and DC600.
            t.players.push_back(
                {p, "Player " + std::to_string(p), 1500 + p, 0, 0, "DC" + std::to_string(100 + p)});
        }
        if (drawn) {
            // Table n seats players 2n-1 and 2n, so table 2 has players 3 and 4. With an odd
            // number of players the last one gets no table.
            for (int table = 1; table <= players / 2; ++table) {
                t.matchTable.set(1, TableNumber, table, table);
                t.matchTable.set(1, PlayerA, table, 2 * table - 1);
                t.matchTable.set(1, PlayerB, table, 2 * table);
            }
            t.roundState.currentRound = 1;
        }
        for (TournamentFile file : {TournamentFile::RoundState, TournamentFile::Setup}) {
            dir.write(tournamentFileName("P100", file), tournamentFileText(t, file));
        }
        // Without players these three files are not written, so the first enrolment starts from
        // the round state and the setup alone.
        if (players > 0) {
            for (TournamentFile file : {TournamentFile::Players, TournamentFile::MatchTable,
                                        TournamentFile::ScoreSheet}) {
                dir.write(tournamentFileName("P100", file), tournamentFileText(t, file));
            }
        }
    }
    std::string players() { return dir.read("P100delt.dat"); }
    // Joins the players, setup, round state and match table files for a comparison before and
    // after a command. The score sheet is not part of it.
    std::string everything() {
        return dir.read("P100delt.dat") + dir.read("P100fast.dat") + dir.read("P100rund.dat") +
               dir.read("P100kamp.dat");
    }
    // Puts --dir and the folder before the command's words, so a leading --yes in a test still
    // comes after them.
    test::CliResult run(std::vector<std::string> words) {
        words.insert(words.begin(), {"--dir", dir.path()});
        return runCli(dir.path(), words);
    }

    test::TempDir dir;
    Tournament t;
};

TEST_F(PlayersCli, EnrolPrintsTheNewNumberAndSaves) {
    write(0, false);
    auto first = run({"enrol", "p100", "Anna Berg", "--rating", "1720", "--member", "1"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "1\n");
    auto second = run({"enrol", "P100", "Bo Lind", "--member", "2"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "2\n");
    // A member value of 1 or 2 is not stored as it stands: the program assigns JOE001 and TEMP01
    // instead. The second player was given no rating and gets 1600.
    EXPECT_EQ(players(),
              "1,\"Anna Berg\",1720,0,0,\"JOE001\"\r\n2,\"Bo Lind\",1600,0,0,\"TEMP01\"\r\n");
    // The serials went up in the setup file.
    EXPECT_NE(dir.read("P100fast.dat").find("\r\n2\r\n2\r\n\"E42\""), std::string::npos);
}

// A name already enrolled is a question: without --yes nothing is enrolled (exit 3, the question
// on standard error); with --yes the second player of the name is enrolled, the question shown
// above his number as the late enrolment's is.
TEST_F(PlayersCli, EnrollingANameAgainAsksFirst) {
    write(2, false);
    const std::string before = everything();
    auto asked = run({"enrol", "P100", "Player 2", "--member", "DC7"});
    EXPECT_EQ(asked.status, 3);
    EXPECT_EQ(asked.err, "Player 2 is already player 2. Enrol another Player 2?\n");
    EXPECT_EQ(asked.out, "");
    // The question alone must leave the files as they were; the same command is then repeated with
    // --yes and gets number 3.
    EXPECT_EQ(everything(), before);
    auto yes = run({"--yes", "enrol", "P100", "Player 2", "--member", "DC7"});
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_EQ(yes.out, "Player 2 is already player 2. Enrol another Player 2?\n3\n");
    EXPECT_NE(players().find("3,\"Player 2\",1600,0,0,\"DC7\"\r\n"), std::string::npos);
}

TEST_F(PlayersCli, BadFieldsAreRefusedByName) {
    write(2, false);
    const std::string before = everything();
    struct Case {
        std::vector<std::string> words;
        const char* field;
    };
    // Among the cases are a one-letter name, a name with quotation marks, a missing member number,
    // a rating of 999, a player number beyond the two enrolled and one that is not a number.
    const Case cases[] = {
        {{"enrol", "P100", "A", "--member", "DC9"}, "Text2"},
        {{"enrol", "P100", "Ann \"Ace\" Lund", "--member", "DC9"}, "Text2"},
        {{"enrol", "P100", "Anna"}, "Text3"},
        {{"enrol", "P100", "Anna", "--member", "DC9", "--rating", "999"}, "Text4"},
        {{"change", "P100", "2", "--member", "7"}, "Text3"},
        {{"change", "P100", "3", "--name", "Nobody"}, "Text1"},
        {{"delete", "P100", "x"}, "Text1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.field);
        auto result = run(c.words);
        EXPECT_EQ(result.status, 1);
        // rfind with position 0 tests for a prefix: the message must begin with the name of the
        // refused field, not merely mention it.
        EXPECT_EQ(result.err.rfind(c.field, 0), 0u) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(PlayersCli, ANameLongerThanTheBoxIsCutToItsTwentyThreeCharacters) {
    write(1, false);
    // The limit counts characters, not bytes. The second name keeps 23 characters although five of
    // them take two bytes each in UTF-8, 28 bytes in all. The third has exactly 23 and stays
    // whole. The enrolments get numbers 2 to 4 because one player is there already and the cases
    // share a folder.
    const struct {
        std::vector<std::string> words;
        const char* record;
    } cases[] = {
        {{"enrol", "P100", "Bartholomew Fitzgerald-Smythe", "--member", "DC9"},
         "2,\"Bartholomew Fitzgerald-\",1600,0,0,\"DC9\""},
        {{"enrol", "P100", "Æbelø Østergård-Ålborgsen", "--member", "DC8"},
         "3,\"Æbelø Østergård-Ålborgs\",1600,0,0,\"DC8\""},
        {{"enrol", "P100", "Exactly Twenty-Three Ch", "--member", "DC7"},
         "4,\"Exactly Twenty-Three Ch\",1600,0,0,\"DC7\""},
        {{"change", "P100", "1", "--name", "Maximilian Alexander von Hohenberg"},
         "1,\"Maximilian Alexander vo\",1501,0,0,\"DC101\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        auto result = run(c.words);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(players().find(std::string(c.record) + "\r\n"), std::string::npos) << players();
    }
}

TEST_F(PlayersCli, ChangeKeepsWhatIsNotGiven) {
    write(2, false);
    auto result = run({"change", "P100", "2", "--name", "Player Two"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // The rating and member number of player 2 stay as write() made them, and player 1 is
    // untouched.
    EXPECT_EQ(players(),
              "1,\"Player 1\",1501,0,0,\"DC101\"\r\n2,\"Player Two\",1502,0,0,\"DC102\"\r\n");
}

TEST_F(PlayersCli, DeleteAsksAndReentryTakesItBack) {
    write(4, false);
    const std::string before = everything();
    auto unanswered = run({"delete", "P100", "3"});
    EXPECT_EQ(unanswered.status, 3);
    EXPECT_EQ(unanswered.err, "Please confirm\n");
    EXPECT_EQ(everything(), before);

    auto deleted = run({"--yes", "delete", "P100", "3"});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_EQ(deleted.out, "Please confirm\n");
    // Deleting keeps the record and its number and sets the fourth value to 99. That is why
    // re-entry can bring the files back to exactly their earlier bytes.
    EXPECT_NE(players().find("3,\"Player 3\",1503,99,0,\"DC103\""), std::string::npos);

    // A second deletion is refused before the question is asked, so the message stands alone on
    // standard error.
    auto again = run({"--yes", "delete", "P100", "3"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "This player is deleted already\n");

    auto back = run({"--yes", "reenter", "P100", "3"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, "Please confirm\nOK, re-entry implemented\n");
    EXPECT_EQ(everything(), before);

    // Re-entry asks first and looks at the player afterwards, so both lines appear. As the command
    // fails, they go to standard error, while the successful run above had them on standard
    // output.
    auto active = run({"--yes", "reenter", "P100", "3"});
    EXPECT_EQ(active.status, 1);
    EXPECT_EQ(active.err, "Please confirm\nRe-entry NOT accepted\n");
}

TEST_F(PlayersCli, LateEnrolmentNeedsTheAnswer) {
    write(4, true);
    const std::string before = everything();
    auto unanswered = run({"enrol", "P100", "Late Comer", "--member", "DC9"});
    EXPECT_EQ(unanswered.status, 3);
    EXPECT_EQ(unanswered.err.rfind("A new enrolment now means that you have\n", 0), 0u);
    EXPECT_EQ(everything(), before);

    auto late = run({"--yes", "enrol", "P100", "Late Comer", "--member", "DC9"});
    EXPECT_EQ(late.status, 0) << late.err;
    // With --yes the question is still shown, followed by what was done and, on the last line, the
    // new player's number.
    EXPECT_EQ(late.out,
              "A new enrolment now means that you have\nto draw round 1 again and the match\n"
              "program will be deleted.\nPlease confirm.\n"
              "Match program for round 1 has been deleted\n5\n");
    // The round state begins with the current round. It was 1 after write(4, true), and 0 shows
    // that the draw has been undone.
    EXPECT_EQ(dir.read("P100rund.dat").rfind("0\r\n", 0), 0u);
}

TEST_F(PlayersCli, AFullRegisterRefusesOnlyANewEnrolment) {
    write(ProgramCapacity, false);
    // The steps run in this order on one folder: the re-entry needs the deletion before it. They
    // show that a full register still allows changes to players who are in it.
    const struct {
        std::vector<std::string> words;
        const char* shows;  // in the players file afterwards
    } steps[] = {
        {{"change", "P100", "500", "--name", "Renamed Player"},
         "500,\"Renamed Player\",2000,0,0,\"DC600\""},
        {{"--yes", "delete", "P100", "998"}, "998,\"Player 998\",2498,99,0,\"DC1098\""},
        {{"--yes", "reenter", "P100", "998"}, "998,\"Player 998\",2498,0,0,\"DC1098\""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.words[step.words.size() - 2]);
        auto result = run(step.words);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out.find("Limit reached"), std::string::npos);
        EXPECT_EQ(result.out.find("Sorry, no more players"), std::string::npos);
        EXPECT_NE(players().find(step.shows), std::string::npos);
    }
    // Taken after the steps above, so it holds their changes and the comparison covers the refused
    // enrolment alone.
    const std::string before = everything();
    auto refused = run({"enrol", "P100", "One Too Many", "--member", "DC9"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Sorry, no more players\nMaximum 998 has been reached\n");
    EXPECT_EQ(everything(), before);
}

// write() is not called here, so the folder holds no tournament of any code.
TEST_F(PlayersCli, UnknownTournamentIsRefused) {
    auto result = run({"enrol", "Z999", "Anna Berg"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Unknown tournament code or wrong format"), std::string::npos);
}

}  // namespace
}  // namespace quorvane
