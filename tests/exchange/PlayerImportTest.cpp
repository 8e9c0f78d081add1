/*
 * Feeds the bytes of player files to readPlayerImport and checks the status, the players then in
 * the tournament and the counts of recorded and bypassed records. The first record has to match
 * the tournament code; after it the chosen layout decides whether a record is a name alone or a
 * name with a member number. The reading tests start from openTournament, whose players Old One
 * and Old Two show whether the list was replaced or left as it was. The result lines and the help
 * text are checked on their own, without a tournament.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "exchange/ImportFixtures.h"
#include "exchange/PlayerImport.h"

namespace quorvane {
namespace {

using test::fixture;
using test::Lines;
using test::names;
using test::openTournament;

TEST(PlayerImportTest, ReadsTheRecordsOfEveryKindOfFile) {
    // The members run parallel to the names and need the same length, since members[p - 1] is read
    // for player p.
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
        // The old players are gone: an accepted file replaces the list, it does not add to it.
        EXPECT_EQ(names(t), c.names);
        EXPECT_EQ(reading.recorded, static_cast<int>(c.names.size()));
        EXPECT_EQ(reading.bypassed, c.bypassed);
        for (int p = 1; p <= t.playerRecordCount(); ++p) {
            // Numbers start again at 1 and follow the order of the accepted records, so a bypassed
            // record leaves no gap.
            EXPECT_EQ(t.player(p).number, p);
            EXPECT_EQ(t.player(p).memberNumber, c.members[p - 1]);
            EXPECT_EQ(t.player(p).rating, 0);
            EXPECT_EQ(t.player(p).dropOutRound, 0);
            EXPECT_EQ(t.player(p).reservedNumber, 0);
        }
    }
}

TEST(PlayerImportTest, WrongCodeAndEmptyFileChangeNothing) {
    // Bytes without any content give NotFound, and a byte-order mark alone counts as no content.
    // A12 is refused although A123 begins with it.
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
    // Unlike a wrong code, a fault among the records does not bring the old list back: the players
    // read up to that point stay and are active.
    EXPECT_EQ(reading.status, ImportStatus::FaultyRecords);
    EXPECT_EQ(names(t), (Lines{"Anna Berg", "Bo Carlsen"}));
    EXPECT_EQ(t.activePlayerCount(), 2);
}

TEST(PlayerImportTest, ReadingTwiceGivesTheSameList) {
    Tournament t = openTournament();
    readPlayerImport(t, fixture("lower_case_code.dat"), ImportLayout::JustName);
    // Since a reading replaces the list, the second one ends with two players and not four.
    readPlayerImport(t, fixture("lower_case_code.dat"), ImportLayout::JustName);
    EXPECT_EQ(names(t), (Lines{"Anna Berg", "Bo Carlsen"}));
    EXPECT_EQ(t.player(2).number, 2);
}

TEST(PlayerImportTest, RecordsBeyondTheCapacityAreBypassed) {
    Tournament t = openTournament();
    // With room for two, X is bypassed as a one-character name and takes no place, so Bo Carlsen
    // still fits. Carl Dahl and Eva then find the list full, which makes three bypassed.
    t.setup.playerCapacity = 2;
    ImportReading reading = readPlayerImport(
        t, "A123\r\nAnna Berg\r\nX\r\nBo Carlsen\r\nCarl Dahl\r\nEva\r\n", ImportLayout::JustName);
    EXPECT_EQ(names(t), (Lines{"Anna Berg", "Bo Carlsen"}));
    EXPECT_EQ(reading.recorded, 2);
    EXPECT_EQ(reading.bypassed, 3);
}

TEST(PlayerImportTest, UnstorableNamesAreBypassed) {
    Tournament t = openTournament();
    // The three refused names hold a double quote, a line break and a tab. The quoted line break
    // belongs to one record: split in two, it would raise the count of bypassed records above
    // three.
    ImportReading reading =
        readPlayerImport(t, "A123\r\nAn\"na\r\n\"Bo\r\nCarlsen\"\r\nCarl\tDahl\r\nDora Eng\r\n",
                         ImportLayout::JustName);
    EXPECT_EQ(names(t), (Lines{"Dora Eng"}));
    EXPECT_EQ(reading.bypassed, 3);
}

TEST(PlayerImportTest, ResultLinesUseTheHashFormat) {
    // The # format prints nothing for zero, so with no player recorded the line begins with its
    // blank. The line on bypassed records appears when there are some, and the hint to check the
    // list when at least one player was recorded.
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
    // Guards the indexes 0 and 4 and the calls of back() below, which need a list that is not
    // empty.
    ASSERT_GE(help.size(), 14u);
    EXPECT_EQ(help[0].text,
              " This option allows you to use a diskette file from your data base of players.");
    EXPECT_FALSE(help[0].fixedPitch);
    EXPECT_EQ(help[4].text, " Filename         QRVPLAY.DAT");
    // The file layout is set in columns with blanks, which line up in a fixed-pitch face; the
    // prose before and after it stays proportional.
    EXPECT_TRUE(help[4].fixedPitch);
    EXPECT_EQ(help.back().text, "  The EOR character must be a Carriage Return.");
    EXPECT_FALSE(help.back().fixedPitch);
}

}  // namespace
}  // namespace quorvane
