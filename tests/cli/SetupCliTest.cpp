/*
 * Checks the commands that create a tournament and change its settings, by their exit status,
 * their output and the files they leave. A test works in its own temporary folder and usually
 * starts with createOne(), whose returned code is the prefix of the file names. "setup" with only
 * a code prints the settings as rows, and with field=value words it saves them, so a saved value
 * is checked by a second run that prints the rows again. Refusals are checked by comparing files
 * with copies read beforehand. For the late change of scoring, the files of a round in play are
 * written by hand.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "CliRunner.h"
#include "TestSupport.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;

// Passed to runCli as its third argument by the tests that create a tournament.
const std::string Seed = "QUORVANE_SEED=42";

// Splits at line feeds. The line feed that ends the text adds no empty row, so a printout of 15
// lines gives exactly 15 rows.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

std::string createOne(const TempDir& dir, std::vector<std::string> words) {
    words.insert(words.begin(), "create");
    test::CliResult r = runCli(dir.path(), words, Seed);
    // EXPECT is used because the ASSERT macros cannot be used in a function that returns a value.
    // After a failure the caller therefore still gets the first line of the output, whatever it
    // holds.
    EXPECT_EQ(r.status, 0) << r.err;
    std::string code = r.out.substr(0, r.out.find('\n'));
    return code;
}

TEST(SetupCli, CreatePrintsTheCodesAndWritesTheirFiles) {
    TempDir dir;
    test::CliResult r = runCli(dir.path(), {"create", "Spring Open"}, Seed);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(std::regex_match(r.out, std::regex("[A-Z][1-9][0-9][0-9]\n"))) << r.out;
    const std::string code = r.out.substr(0, 4);
    // The fourth line names the partner tournament. A single tournament names itself there, while
    // the two halves of a double name each other, and the last line is 2 in the second half and 0
    // otherwise.
    EXPECT_EQ(dir.read(code + "rund.dat"), "0\r\n0\r\n0\r\n\"" + code + "\"\r\n0\r\n");
    EXPECT_TRUE(dir.exists(code + "fast.dat"));

    // The same seed in the same folder never gives the same code again.
    test::CliResult again = runCli(dir.path(), {"create", "Spring Open", "--double"}, Seed);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_TRUE(std::regex_match(again.out, std::regex("[A-Z][0-9]{3} [A-Z][0-9]{3}\n")))
        << again.out;
    // The output has the form "A123 B456", so the second code starts at position 5, after the
    // space.
    const std::string first = again.out.substr(0, 4), second = again.out.substr(5, 4);
    EXPECT_NE(first, code);
    EXPECT_NE(first, second);
    EXPECT_EQ(dir.read(first + "rund.dat"), "0\r\n0\r\n0\r\n\"" + second + "\"\r\n0\r\n");
    EXPECT_EQ(dir.read(second + "rund.dat"), "0\r\n0\r\n0\r\n\"" + first + "\"\r\n2\r\n");
    EXPECT_EQ(dir.read(first + "fast.dat"), dir.read(second + "fast.dat"));
}

TEST(SetupCli, CreateRefusesAnswersTheDialogueWouldAskAgain) {
    // Status 1 goes with an answer that breaks a rule, such as a name of 2 characters where 3 are
    // needed or a number system of 11 where 10 are allowed. Status 2 goes with words that do not
    // form a valid command, such as a number system without --sanctioned.
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string err;
    } cases[] = {
        {{"create", "ab"}, 1, "Name of tournament (3 - 20 characters)"},
        {{"create", "Spring Open", "--max-rounds", "many"}, 1, "Maximum number of rounds"},
        {{"create", "Spring Open", "--sanctioned", "EV1", "--number-system", "ABCDEFGHIJK"},
         1,
         "Too long (max 10 characters)"},
        {{"create", "Spring Open", "--sanctioned", ""}, 1, "Enter Event Number"},
        {{"create", "Spring Open", "--number-system", "WPN"}, 2, "usage"},
        {{"create"}, 2, "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.back());
        // A new folder for each case lets the last check prove that the refused command left no
        // file at all.
        TempDir dir;
        test::CliResult r = runCli(dir.path(), c.words, Seed);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

TEST(SetupCli, SetupShowsTheRowsAndSavesTheNamedBoxes) {
    TempDir dir;
    const std::string code =
        createOne(dir, {"Spring Open", "--max-rounds", "12", "--sanctioned", "EV123"});
    test::CliResult shown = runCli(dir.path(), {"setup", code});
    ASSERT_EQ(shown.status, 0) << shown.err;
    std::vector<std::string> rows = lines(shown.out);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], "Tournament Code\t" + code);
    EXPECT_EQ(rows[1], "Tournament Code 2\tN/A");
    // The label shows the limit given at creation, 12, and the value after the tab is the number
    // of rounds, which starts at 8.
    EXPECT_EQ(rows[3], "Number of rounds (max 12)\t8");
    EXPECT_EQ(rows[6], "Points for won duel\t3");
    EXPECT_EQ(rows[9], "\t");
    EXPECT_EQ(rows[12], "Sanctioned Tournament\tYes");
    EXPECT_EQ(rows[13], "Event Number\tEV123");
    EXPECT_EQ(rows[14], "Name of number system \tDC-Number");

    // A field is named either by a word such as "rounds" or by its box, such as Text17. One
    // command may mix both kinds.
    test::CliResult saved = runCli(dir.path(), {"setup", code, "name=Autumn Cup", "rounds=10",
                                                "conversion=yes", "Text17=2", "bye=5"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    rows = lines(runCli(dir.path(), {"setup", code}).out);
    // Points conversion changes the labels of the scoring rows but not the number of rows, so the
    // other settings keep their index. Row 6 was "Points for won duel" before and is now "Points
    // for win 2-0".
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[2], "Tournament Name\tAutumn Cup");
    EXPECT_EQ(rows[3], "Number of rounds (max 12)\t10");
    EXPECT_EQ(rows[5], "Points Conversion\tYes");
    EXPECT_EQ(rows[6], "Points for win 2-0\t10\t0");
    EXPECT_EQ(rows[8], "Points for win 1-0\t7\t2");
    EXPECT_EQ(rows[10], "Points for bye\t5");

    ASSERT_EQ(runCli(dir.path(), {"setup", code, "sanctioned=no"}).status, 0);
    rows = lines(runCli(dir.path(), {"setup", code}).out);
    EXPECT_EQ(rows[12], "Sanctioned Tournament\tNo");
    // The event number EV123 is no longer shown once the tournament is not sanctioned.
    EXPECT_EQ(rows[13], "Event Number\tN/A");
}

TEST(SetupCli, ASaveThatStopsWritesNothing) {
    TempDir dir;
    const std::string code = createOne(dir, {"Spring Open"});
    const std::string before = dir.read(code + "fast.dat");
    // A save takes all its fields or none. In the first case the new name is valid and comes
    // first, yet the bad Text7 after it must keep the name out of the file too. Status 1 is for a
    // value its box refuses, and status 2 for an unknown field or an answer other than yes or no.
    struct Case {
        std::vector<std::string> fields;
        int status;
        std::string err;
    } cases[] = {
        {{"name=Renamed", "Text7=x"}, 1, "Text7"},
        {{"conversion=yes", "Text16=5"}, 1, "Text16"},
        {{"Text9=-"}, 1, "Text9"},
        {{"rated=maybe"}, 2, "yes or no"},
        {{"Text1=X100"}, 2, "not a field"},
        {{"colour=red"}, 2, "not a field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.back());
        std::vector<std::string> words = {"setup", code};
        words.insert(words.end(), c.fields.begin(), c.fields.end());
        test::CliResult r = runCli(dir.path(), words);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(dir.read(code + "fast.dat"), before);
        // No player was enrolled, so this file did not exist before the command and must not
        // appear through it.
        EXPECT_FALSE(dir.exists(code + "delt.dat"));
    }
}

// Four players with round 1 drawn and a result entered at table 1.
void writeRoundOneWithResult(const TempDir& dir, const std::string& code) {
    // Same layout as the file "create" writes, with the first line raised from 0 to 1 for the
    // drawn round.
    dir.write(code + "rund.dat", "1\r\n0\r\n0\r\n\"" + code + "\"\r\n0\r\n");
    std::string players;
    for (int p = 1; p <= 4; ++p) {
        players += std::to_string(p) + ",\"Player " + std::to_string(p) + "\",0,0,0,\"\"\r\n";
    }
    dir.write(code + "delt.dat", players);
    // Must equal the --max-rounds the tournament was created with, because both array files below
    // hold one line for each possible round.
    const int maxRounds = 8;
    // Gives the cell for round r, column k and table t. Column 1 is the table number, columns 2
    // and 3 are the players, and columns 4 and 5 are their results. Table 1 gives 1, 1, 2, 6, 3
    // and table 2 gives 2, 3, 4, 0, 0. Later rounds are 0.
    auto matchCell = [](int r, int k, int t) {
        if (r != 1) return 0;
        switch (k) {
            case 1:
                return t;
            case 2:
                return 2 * t - 1;
            case 3:
                return 2 * t;
            case 4:
                return t == 1 ? 6 : 0;
            default:
                return t == 1 ? 3 : 0;
        }
    };
    std::string kamp, skem;
    for (int t = 1; t <= 2; ++t)
        for (int k = 1; k <= 5; ++k)
            for (int r = 1; r <= maxRounds; ++r)
                kamp += std::to_string(matchCell(r, k, t)) + "\r\n";
    for (int p = 1; p <= 4; ++p)
        for (int k = 1; k <= 2; ++k)
            for (int r = 1; r <= maxRounds; ++r) {
                int value = 0;
                // The first column is the opponent and the second the points. Player 1 gets 2 and
                // 6, player 2 gets 1 and 3. Players 3 and 4 stay at 0 because their table has no
                // result.
                if (r == 1 && p <= 2) value = k == 1 ? 3 - p : (p == 1 ? 6 : 3);
                skem += std::to_string(value) + "\r\n";
            }
    dir.write(code + "kamp.dat", kamp);
    dir.write(code + "skem.dat", skem);
}

TEST(SetupCli, LateChangeOfTheScoringSystemNeedsYes) {
    TempDir dir;
    // The 8 here matches maxRounds in writeRoundOneWithResult().
    const std::string code = createOne(dir, {"Spring Open", "--max-rounds", "8"});
    writeRoundOneWithResult(dir, code);
    const std::string kamp = dir.read(code + "kamp.dat");
    const std::string fast = dir.read(code + "fast.dat");

    // Without --yes the command stops with status 3 and only names what would be lost, so both
    // files must be unchanged.
    test::CliResult asked = runCli(dir.path(), {"setup", code, "conversion=yes"});
    EXPECT_EQ(asked.status, 3);
    EXPECT_NE(asked.err.find("Match results have been entered for round 1"), std::string::npos)
        << asked.err;
    EXPECT_EQ(dir.read(code + "kamp.dat"), kamp);
    EXPECT_EQ(dir.read(code + "fast.dat"), fast);

    test::CliResult done = runCli(dir.path(), {"--yes", "setup", code, "conversion=yes"});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("OK, match results for round 1 have been deleted"), std::string::npos);
    // The 6 and 3 of table 1 have been deleted, so the match table can no longer equal the copy.
    EXPECT_NE(dir.read(code + "kamp.dat"), kamp);
    std::vector<std::string> rows = lines(runCli(dir.path(), {"setup", code}).out);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[5], "Points Conversion\tYes");

    // Switching back now that round 1 has no results asks nothing.
    test::CliResult back = runCli(dir.path(), {"setup", code, "conversion=no"});
    EXPECT_EQ(back.status, 0) << back.err;
}

}  // namespace
}  // namespace quorvane
