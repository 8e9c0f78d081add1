#include <gtest/gtest.h>

#include "TestSupport.h"
#include "exchange/PlayerImport.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

// An open tournament A123 with two players enrolled by keyboard, no round drawn.
Tournament openTournament() {
    Tournament t;
    t.code = "A123";
    t.roundState.partnerCode = "A123";
    t.session.tournamentLoaded = true;
    t.setup.name = "Spring Open";
    BuildFileNames(t);
    t.players.push_back({1, "Old One", 0, 0, 0, ""});
    t.players.push_back({2, "Old Two", 0, 99, 0, ""});
    t.sizeArrays();
    return t;
}

std::string fixture(const std::string& name) { return test::testData("extras/" + name); }

Lines names(const Tournament& t) {
    Lines out;
    for (const PlayerRecord& p : t.players) out.push_back(p.name);
    return out;
}

TEST(PlayerImportTest, ReadsTheRecordsOfEveryKindOfFile) {
    const struct {
        const char* file;
        ImportLayout layout;
        Lines names;
        Lines members;
        int bypassed;
    } cases[] = {
        {"lower_case_code.dat", ImportLayout::JustName, {"Anna Berg", "Bo Carlsen"}, {"", ""}, 0},
        // Six characters are accepted, seven bypassed; so are a one-character name and an
        // empty member number.
        {"member_numbers.dat",
         ImportLayout::NameAndMemberNumber,
         {"Anna Berg", "Carl Dahl"},
         {"123456", "12"},
         3},
        {"long_name.dat", ImportLayout::JustName, {"Abcdefghij Klmnopqrst U"}, {""}, 0},
        // Every item is a record of its own in the first layout.
        {"name_and_number.dat",
         ImportLayout::JustName,
         {"Anna Berg", "123456", "Bo Carlsen", "234567"},
         {"", "", "", ""},
         0},
        // A spreadsheet file: byte-order mark, CR LF, an empty cell after the code, quoted
        // fields with a comma, a name with doubled quotes (unstorable), a blank last line.
        {"spreadsheet.csv",
         ImportLayout::NameAndMemberNumber,
         {"Berg, Anna", "Carl Dahl"},
         {"123456", "345678"},
         1},
        // A name or member number of blanks only is bypassed, as the register refuses it.
        {"blank_fields.dat",
         ImportLayout::NameAndMemberNumber,
         {"Anna Berg", "Carl Dahl"},
         {"123456", "345678"},
         2},
        // CR-only line ends and a Windows-1252 name.
        {"cr_only.dat",
         ImportLayout::JustName,
         {"Anna Berg", "J\xc3\xb8rgen Holm", "Carl Dahl"},
         {"", "", ""},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Tournament t = openTournament();
        ImportReading reading = readPlayerImport(t, fixture(c.file), c.layout);
        EXPECT_EQ(reading.status, ImportStatus::Imported);
        EXPECT_EQ(names(t), c.names);
        EXPECT_EQ(reading.recorded, static_cast<int>(c.names.size()));
        EXPECT_EQ(reading.bypassed, c.bypassed);
        for (int p = 1; p <= t.playerRecordCount(); ++p) {
            EXPECT_EQ(t.player(p).number, p);
            EXPECT_EQ(t.player(p).memberNumber, c.members[p - 1]);
            EXPECT_EQ(t.player(p).rating, 0);
            EXPECT_EQ(t.player(p).dropOutRound, 0);
            EXPECT_EQ(t.player(p).reservedNumber, 0);
        }
    }
}

TEST(PlayerImportTest, WrongCodeAndEmptyFileChangeNothing) {
    const struct {
        std::string bytes;
        ImportStatus status;
    } cases[] = {{fixture("wrong_code.dat"), ImportStatus::WrongCode},
                 {"", ImportStatus::NotFound},
                 {"\xef\xbb\xbf", ImportStatus::NotFound},
                 {"A12\r\nAnna Berg\r\n", ImportStatus::WrongCode}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        Tournament t = openTournament();
        EXPECT_EQ(readPlayerImport(t, c.bytes, ImportLayout::JustName).status, c.status);
        EXPECT_EQ(names(t), (Lines{"Old One", "Old Two"}));
    }
}

TEST(PlayerImportTest, AFaultyRecordLeavesThePlayersReadBeforeIt) {
    Tournament t = openTournament();
    ImportReading reading =
        readPlayerImport(t, fixture("cut_short.dat"), ImportLayout::NameAndMemberNumber);
    EXPECT_EQ(reading.status, ImportStatus::FaultyRecords);
    EXPECT_EQ(names(t), (Lines{"Anna Berg", "Bo Carlsen"}));
    EXPECT_EQ(t.activePlayerCount(), 2);
}

TEST(PlayerImportTest, ReadingTwiceGivesTheSameList) {
    Tournament t = openTournament();
    readPlayerImport(t, fixture("lower_case_code.dat"), ImportLayout::JustName);
    readPlayerImport(t, fixture("lower_case_code.dat"), ImportLayout::JustName);
    EXPECT_EQ(names(t), (Lines{"Anna Berg", "Bo Carlsen"}));
    EXPECT_EQ(t.player(2).number, 2);
}

TEST(PlayerImportTest, RecordsBeyondTheCapacityAreBypassed) {
    Tournament t = openTournament();
    t.setup.playerCapacity = 2;
    ImportReading reading = readPlayerImport(
        t, "A123\r\nAnna Berg\r\nX\r\nBo Carlsen\r\nCarl Dahl\r\nEva\r\n", ImportLayout::JustName);
    EXPECT_EQ(names(t), (Lines{"Anna Berg", "Bo Carlsen"}));
    EXPECT_EQ(reading.recorded, 2);
    EXPECT_EQ(reading.bypassed, 3);
}

TEST(PlayerImportTest, UnstorableNamesAreBypassed) {
    Tournament t = openTournament();
    ImportReading reading =
        readPlayerImport(t, "A123\r\nAn\"na\r\n\"Bo\r\nCarlsen\"\r\nCarl\tDahl\r\nDora Eng\r\n",
                         ImportLayout::JustName);
    EXPECT_EQ(names(t), (Lines{"Dora Eng"}));
    EXPECT_EQ(reading.bypassed, 3);
}

TEST(PlayerImportTest, ResultLinesUseTheHashFormat) {
    EXPECT_EQ(importResultLines(12, 0),
              (Lines{"", "12 Players successfully recorded", "", " Please check list of players"}));
    EXPECT_EQ(importResultLines(3, 2),
              (Lines{"", "3 Players successfully recorded", "2 records bypassed", "",
                     " Please check list of players"}));
    EXPECT_EQ(importResultLines(0, 4),
              (Lines{"", " Players successfully recorded", "4 records bypassed", ""}));
}

TEST(PlayerImportTest, HelpTextSwitchesToCourierForTheFileLayout) {
    auto help = importHelpText();
    ASSERT_GE(help.size(), 14u);
    EXPECT_EQ(help[0].text,
              " This option allows you to use a diskette file from your data base of players.");
    EXPECT_FALSE(help[0].fixedPitch);
    EXPECT_EQ(help[4].text, " Filename         QRVPLAY.DAT");
    EXPECT_TRUE(help[4].fixedPitch);
    EXPECT_EQ(help.back().text, "  The EOR character must be a Carriage Return.");
    EXPECT_FALSE(help.back().fixedPitch);
}

struct ImportFixture : ::testing::Test {
    test::TempDir dir;
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 5, 1, 10, 0, 0}};
    Random random;
    Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
    Tournament t = openTournament();
};

TEST_F(ImportFixture, ImportsFromTheExchangeDriveAndSavesThePlayers) {
    dir.write("A/QRVPLAY.DAT", fixture("member_numbers.dat"));
    // The setup file keeps its bytes, even where memory holds values it has not been given yet.
    const std::string setupBytes = setupFileText(t.setup);
    dir.write("A123fast.dat", setupBytes);
    t.setup.nextForgottenSerial = 7;
    ImportOutcome outcome = ImportPlayers(t, services, ImportLayout::NameAndMemberNumber);
    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_EQ(outcome.lines, (Lines{"", "2 Players successfully recorded", "3 records bypassed", "",
                                    " Please check list of players"}));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(dir.read("A123delt.dat"), playersFileText(t));
    EXPECT_EQ(dir.read("A123fast.dat"), setupBytes);
}

TEST_F(ImportFixture, AFailedSaveIsReportedAndShowsNoSuccess) {
    dir.write("A/qrvplay.dat", fixture("lower_case_code.dat"));
    services.workDir = dir.file("missing");
    ImportOutcome outcome = ImportPlayers(t, services, ImportLayout::JustName);
    EXPECT_EQ(outcome.status, ImportStatus::SaveFailed);
    EXPECT_TRUE(outcome.lines.empty());
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().icon, Icon::Critical);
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
        test::TempDir scratch;
        services.driveA = scratch.file("A");
        services.workDir = scratch.path();
        if (c.file) scratch.write("A/qrvplay.dat", fixture(c.file));
        dialogs.clearShown();
        t.roundState.currentRound = c.drawn ? 1 : 0;
        ImportOutcome outcome = ImportPlayers(t, services, ImportLayout::NameAndMemberNumber);
        EXPECT_TRUE(outcome.lines.empty());
        if (c.drawn) {
            EXPECT_EQ(outcome.status, ImportStatus::Refused);
            EXPECT_EQ(names(t), (Lines{"Old One", "Old Two"}));
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::None);
        EXPECT_FALSE(scratch.exists("A123delt.dat"));
    }
}

}  // namespace
}  // namespace quorvane
