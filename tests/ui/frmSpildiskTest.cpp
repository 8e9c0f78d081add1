/*
 * Checks the window that replaces the player list with records from a file on drive A, which the
 * tests stand in for with the folder "A" of the harness directory. A test puts a data file there
 * or leaves it out, picks the record layout with an option button and presses Command1. It then
 * compares the text panel, the messages, the player list and the players file. The panel keeps its
 * 14 lines of help until an import succeeds, so its line count shows whether one did.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "TestSupport.h"
#include "store/TournamentStore.h"
#include "ui/frmSpildisk.h"

namespace quorvane {
namespace {

// Members are destroyed in reverse order and base classes last. The window therefore goes before
// the tournament it works on, and the harness with its services goes after both.
class frmSpildiskTest : public ::testing::Test, public test::Harness<> {
protected:
    frmSpildiskTest() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {}
    void SetUp() override {
        t.code = "A123";
        t.roundState.partnerCode = "A123";
        t.setup.name = "Disk Cup";
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        t.sizeArrays();
        // One player is enrolled beforehand, so a test can tell whether an import replaced the
        // list or left it alone.
        t.players.push_back({1, "Old One", 0, 0, 0, ""});
        window = std::make_unique<frmSpildisk>(t, services);
        window->show();
    }
    // Line numbers start at 0. The result text begins with an empty line, so its first count is
    // panel()[1].
    QStringList panel() { return window->Pic1->toPlainText().split('\n'); }

    Tournament t;
    std::unique_ptr<frmSpildisk> window;
};

TEST_F(frmSpildiskTest, OpensWithTheHelpTextInItsFonts) {
    EXPECT_EQ(window->windowTitle(), "Entry of new players from diskette");
    auto* option1 = window->findChild<QRadioButton*>("Option1");
    ASSERT_NE(option1, nullptr);
    EXPECT_TRUE(option1->isChecked());
    EXPECT_EQ(option1->text(), "&Just name");
    EXPECT_EQ(window->findChild<QRadioButton*>("Option2")->text(), "Name and &Sanct No.");
    EXPECT_EQ(window->findChild<QPushButton*>("Command1")->text(), "&Read diskette");
    QStringList lines = panel();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[2], "  ALL EXISTING PLAYER DATA WILL BE ERASED");
    EXPECT_EQ(lines[5], " First record     Tournament Code");
    EXPECT_EQ(lines[13], "  The EOR character must be a Carriage Return.");
    QTextDocument* doc = window->Pic1->document();
    // The record layout is set in a fixed-width font, which keeps its columns aligned, while the
    // closing line is not.
    EXPECT_TRUE(doc->findBlockByNumber(5).charFormat().fontFamilies().toStringList().contains(
        "Courier New"));
    EXPECT_FALSE(doc->findBlockByNumber(13).charFormat().fontFamilies().toStringList().contains(
        "Courier New"));
}

TEST_F(frmSpildiskTest, ReadsTheDisketteInTheCheckedLayoutAndShowsTheCounts) {
    // The other tests write this name in lower case. The mixed case here shows that the file is
    // found whatever its spelling.
    dir.write("A/Qrvplay.Dat", test::testData("extras/member_numbers.dat"));
    QSignalSpy imported(window.get(), &frmSpildisk::playersImported);
    window->findChild<QRadioButton*>("Option2")->click();
    window->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(panel(), (QStringList{"", "2 Players successfully recorded", "3 records bypassed", "",
                                    " Please check list of players"}));
    // Two and not three: the player from SetUp is gone, so the import replaces the list instead of
    // adding to it.
    ASSERT_EQ(t.playerRecordCount(), 2);
    EXPECT_EQ(t.player(2).memberNumber, "12");
    EXPECT_EQ(dir.read("A123delt.dat"), playersFileText(t));
    EXPECT_EQ(imported.count(), 1);
    EXPECT_TRUE(window->isVisible());

    // Read again in the first layout: every item is a record of its own.
    window->findChild<QRadioButton*>("Option1")->click();
    window->findChild<QPushButton*>("Command1")->click();
    // Again a replacement: the count is 8, not the 2 from the first reading plus 8.
    EXPECT_EQ(t.playerRecordCount(), 8);
    EXPECT_EQ(t.player(2).name, "123456");
    EXPECT_EQ(panel()[1], "8 Players successfully recorded");
    EXPECT_EQ(panel()[2], "2 records bypassed");
}

TEST_F(frmSpildiskTest, AMissingFileShowsTheMessageAndKeepsEverything) {
    window->findChild<QPushButton*>("Command1")->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "File not found or drive A: not ready");
    EXPECT_EQ(panel().size(), 14);
    EXPECT_EQ(t.player(1).name, "Old One");
    EXPECT_FALSE(dir.exists("A123delt.dat"));
}

TEST_F(frmSpildiskTest, AnImportAfterTheDrawIsRefusedAndKeepsTheRound) {
    // The window is not modal: round 1 is drawn from the main window while it is open.
    t.players.push_back({2, "Old Two", 0, 0, 0, ""});
    // Set after SetUp has opened the window, so the refusal has to come from a check made at the
    // click, not when the window opens.
    t.matchTable.set(1, TableNumber, 1, 1);
    t.matchTable.set(1, PlayerA, 1, 1);
    t.matchTable.set(1, PlayerB, 1, 2);
    t.roundState.currentRound = 1;
    // The file is present, so the message below cannot be the one for a missing file.
    dir.write("A/qrvplay.dat", test::testData("extras/lower_case_code.dat"));
    QSignalSpy imported(window.get(), &frmSpildisk::playersImported);
    window->findChild<QPushButton*>("Command1")->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "You can not enrol players from file now.\nThe tournament has started.");
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::None);
    EXPECT_EQ(panel().size(), 14);
    ASSERT_EQ(t.playerRecordCount(), 2);
    EXPECT_EQ(t.player(1).name, "Old One");
    EXPECT_EQ(imported.count(), 0);
    EXPECT_FALSE(dir.exists("A123delt.dat"));
}

TEST_F(frmSpildiskTest, AFaultyRecordKeepsTheHelpTextAndWritesNothing) {
    dir.write("A/qrvplay.dat", test::testData("extras/cut_short.dat"));
    window->findChild<QRadioButton*>("Option2")->click();
    window->findChild<QPushButton*>("Command1")->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "There is someting wrong with the records\nPlease correct, operation cancelled");
    EXPECT_EQ(panel().size(), 14);
    // SetUp enrolled one player, so a count of two shows that the reading changed the list in
    // memory before it stopped. Only the file on disk stays unwritten.
    EXPECT_EQ(t.playerRecordCount(), 2);
    EXPECT_FALSE(dir.exists("A123delt.dat"));
}

}  // namespace
}  // namespace quorvane
