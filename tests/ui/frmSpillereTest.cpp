/*
 * Exercises the player register: enrolling, changing, deleting and re-entering players through its
 * fields, option buttons and grid. A test fills the tournament with prepare(), adjusts it if
 * needed, and calls open(); the helpers then find controls by name, and Command1 applies the
 * fields in the selected mode. Results are read from the tournament, the grid, the recorded
 * messages and the files. The last test goes through the main window, which works on its own copy
 * of the tournament.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <memory>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "store/TournamentStore.h"
#include "ui/frmSpillere.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// Option1 selects Change, Option2 Delete, Option3 Re-entry and Option4 Enrol; Command1 carries out
// the selected mode and Command2 closes the window. Call prepare() before open(), since the window
// picks its fields and its first mode from the state of the tournament.
class frmSpillereTest : public ::testing::Test, public test::Harness<> {
protected:
    frmSpillereTest() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {}
    // Ratings and member numbers follow from the player number: player 2 gets 1502 and "DC102".
    // Players are appended, so a second call in one test needs a fresh Tournament first.
    void prepare(bool rated, bool sanctioned, int players) {
        t.code = "W300";
        t.roundState.partnerCode = "W300";
        t.setup.name = "Window Cup";
        t.setup.maxRounds = 8;
        t.setup.rated = rated ? 1 : 0;
        t.setup.sanctioned = sanctioned ? 1 : 0;
        t.setup.numberSystemName = sanctioned ? "DC-Number" : "";
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        t.sizeArrays();
        for (int p = 1; p <= players; ++p) {
            t.players.push_back({p, "Player " + std::to_string(p), rated ? 1500 + p : 0, 0, 0,
                                 sanctioned ? "DC" + std::to_string(100 + p) : ""});
        }
    }
    // Also used to open the register a second time; the earlier window is then destroyed, and the
    // returned reference is valid only until that happens.
    frmSpillere& open() {
        window = std::make_unique<frmSpillere>(t, services);
        QObject::connect(window.get(), &frmSpillere::closedAfterSave, [this] { ++closings; });
        window->show();
        // Waits for activation only if the window stayed visible, because focus checks need an
        // active window and a hidden one would just run into the timeout.
        if (window->isVisible()) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window.get());
        }
        return *window;
    }
    template <typename T>
    T* control(const char* name) {
        return test::control<T>(window.get(), name);
    }
    QLineEdit* field(const char* name) { return control<QLineEdit>(name); }
    // Clears first, because typed keys would otherwise be added to what the field already holds,
    // such as the suggested rating.
    void type(const char* name, const QString& text) {
        QLineEdit* edit = field(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void enter() { control<QPushButton>("Command1")->click(); }
    // A real mouse click on a body cell of the grid.
    void clickCell(int row, int col) {
        // Rows count from 1 here, as in cell(), where row 0 is the heading. The table items count
        // from 0, so clickCell(2, 2) takes item(1, 2).
        GridWidget* grid = control<GridWidget>("Grid1");
        QTableWidgetItem* item = grid->item(row - 1, col);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(item, nullptr);
        // The cell must be scrolled into view first, or its centre would lie outside the viewport
        // and the click would miss it.
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(item).center());
    }
    QString cell(int row, int col) { return control<GridWidget>("Grid1")->cellText(row, col); }
    QWidget* focused() { return window->focusWidget(); }

    Tournament t;
    std::unique_ptr<frmSpillere> window;
    // Counts the closedAfterSave signals, so a test can tell that the register was closed exactly
    // once.
    int closings = 0;
};

TEST_F(frmSpillereTest, ShowsTheFieldsTheTournamentNeeds) {
    prepare(true, true, 2);
    frmSpillere& w = open();
    EXPECT_EQ(w.windowTitle(),
              "Players                               Auto Save not checked = faster execution");
    EXPECT_EQ(control<QLabel>("Pic2")->text(), "Player number");
    EXPECT_EQ(control<QLabel>("Pic3")->text(), "Name");
    EXPECT_EQ(control<QLabel>("Pic4")->text(), "DC-Number");
    EXPECT_EQ(control<QLabel>("Pic5")->text(), "Rating");
    EXPECT_EQ(control<QLabel>("Pic7")->text(), "1 = Number forgotten\n2 = No number yet");
    EXPECT_TRUE(field("Text3")->isVisible());
    EXPECT_TRUE(field("Text4")->isVisible());
    // The next free number: two players are enrolled.
    EXPECT_EQ(field("Text1")->text(), "3");
    EXPECT_EQ(field("Text4")->text(), "1600");
    EXPECT_EQ(field("Text2")->maxLength(), 23);
    EXPECT_EQ(field("Text3")->maxLength(), 8);
    EXPECT_TRUE(control<QRadioButton>("Option4")->isChecked());
    EXPECT_EQ(control<QRadioButton>("Option3")->text(), "Re-en&try");
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(control<QLabel>("Label1")->isVisible());
    EXPECT_EQ(cell(0, 0), "No.");
    EXPECT_EQ(cell(0, 2), "Rating");
    // The heading holds only the first seven characters of "DC-Number".
    EXPECT_EQ(cell(0, 3), "DC-Numb");
    // Member numbers are padded on the left to eight characters: "DC102" has five, so three spaces
    // go in front.
    EXPECT_EQ(cell(2, 3), "   DC102");
    EXPECT_EQ(focused(), field("Text2"));
    // Column widths in twips, widened so that no heading or cell is cut; headings of columns
    // 0, 2, 3 and the rating and number cells centred.
    GridWidget* grid = control<GridWidget>("Grid1");
    const int widths[] = {500, 2050, 480, 760};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GE(grid->columnWidth(c), grid->twipsToPixels(widths[c]));
        // Runs up to and including rowCount(), because row 0 is the heading and the players fill
        // rows 1 to rowCount(). The heading has its own font, so it is measured with its own
        // metrics.
        for (int r = 0; r <= grid->rowCount(); ++r) {
            const QFontMetrics& metrics =
                r == 0 ? grid->horizontalHeader()->fontMetrics() : grid->fontMetrics();
            EXPECT_GT(grid->columnWidth(c), metrics.horizontalAdvance(grid->cellText(r, c)));
        }
        // The mask leaves out the vertical part of the alignment, which would otherwise make the
        // comparison fail.
        EXPECT_EQ(grid->horizontalHeaderItem(c)->textAlignment() & Qt::AlignHorizontal_Mask,
                  c == 1 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    EXPECT_EQ(grid->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(grid->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(grid->item(0, 3)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The window goes first because it works on t, which is replaced on the next line.
    window.reset();
    t = Tournament{};
    prepare(false, false, 0);
    frmSpillere& plain = open();
    EXPECT_FALSE(plain.findChild<QLineEdit*>("Text3")->isVisible());
    EXPECT_FALSE(plain.findChild<QLineEdit*>("Text4")->isVisible());
    EXPECT_FALSE(plain.findChild<QLabel*>("Pic7")->isVisible());
    // Without ratings the column is still there, but its heading is empty.
    EXPECT_EQ(cell(0, 2), "");
}

TEST_F(frmSpillereTest, EnrolsFromTheFieldsAndOffersTheNextNumber) {
    prepare(true, true, 0);
    open();
    EXPECT_EQ(field("Text1")->text(), "1");
    type("Text2", "Anna Berg");
    // A single digit stands for a missing number, as the legend in Pic7 says: 1 is stored as
    // "JOE001" here, and the 2 typed for the next player as "TEMP01".
    type("Text3", "1");
    type("Text4", "1725");
    enter();
    ASSERT_EQ(t.playerRecordCount(), 1);
    EXPECT_EQ(t.player(1).name, "Anna Berg");
    EXPECT_EQ(t.player(1).memberNumber, "JOE001");
    EXPECT_EQ(t.player(1).rating, 1725);
    EXPECT_EQ(field("Text1")->text(), "2");
    EXPECT_EQ(field("Text2")->text(), "");
    // The rating returns to the suggested 1600 instead of keeping the 1725 just entered.
    EXPECT_EQ(field("Text4")->text(), "1600");
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "Anna Berg");
    EXPECT_EQ(cell(1, 2), "1725");
    EXPECT_EQ(cell(1, 3), "  JOE001");
    EXPECT_EQ(focused(), field("Text2"));
    // Auto Save is checked at the start.
    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));

    // The Enter key does the same as the button.
    type("Text2", "Bo Lind");
    type("Text3", "2");
    QTest::keyClick(field("Text3"), Qt::Key_Return);
    ASSERT_EQ(t.playerRecordCount(), 2);
    EXPECT_EQ(t.player(2).memberNumber, "TEMP01");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(frmSpillereTest, ABadFieldGetsTheFocusBackWithoutAMessage) {
    prepare(true, true, 0);
    open();
    struct Case {
        const char* name;
        const char* member;
        const char* rating;
        const char* focus;
    };
    // Two cases for each field, and in each case only that field is bad, so the expected focus is
    // unambiguous.
    const Case cases[] = {
        {"A", "DC1", "1600", "Text2"},   {"Ann \"Ace\"", "DC1", "1600", "Text2"},
        {"Anna", "", "1600", "Text3"},   {"Anna", "x", "1600", "Text3"},
        {"Anna", "DC1", "999", "Text4"}, {"Anna", "DC1", "abc", "Text4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string("/") + c.member + "/" + c.rating);
        type("Text2", c.name);
        type("Text3", c.member);
        type("Text4", c.rating);
        // Moves the focus to a field no case expects, so finding it on the bad field proves that
        // the button put it there.
        field("Text1")->setFocus();
        enter();
        EXPECT_EQ(focused(), field(c.focus));
        EXPECT_EQ(t.playerRecordCount(), 0);
        // The input stays in the fields, so the user can correct it instead of typing everything
        // again.
        EXPECT_EQ(field("Text2")->text(), c.name);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(frmSpillereTest, ChangeTakesThePlayerFromTheGrid) {
    prepare(true, true, 3);
    t.player(3).dropOutRound = 2;
    // One round is finished, which is what makes the register open in Change mode and refuse new
    // players below.
    t.roundState.currentRound = t.roundState.roundsCompleted = 1;
    t.closePlayerList();
    open();
    // Once a round is completed the register opens in Change mode.
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(control<QLabel>("Label1")->isVisible());
    EXPECT_EQ(field("Text1")->text(), "");
    EXPECT_EQ(cell(3, 3), "Deleted");

    // The column clicked decides which field gets the focus: column 2 leads to the rating in
    // Text4, column 3 further down to the member number in Text3.
    clickCell(2, 2);
    EXPECT_EQ(field("Text1")->text(), "2");
    EXPECT_EQ(field("Text2")->text(), "Player 2");
    EXPECT_EQ(field("Text3")->text(), "DC102");
    EXPECT_EQ(field("Text4")->text(), "1502");
    EXPECT_EQ(focused(), field("Text4"));
    type("Text2", "Player Two");
    type("Text4", "1811");
    enter();
    EXPECT_EQ(t.player(2).name, "Player Two");
    EXPECT_EQ(t.player(2).rating, 1811);
    EXPECT_EQ(cell(2, 1), "Player Two");
    // Enrol is selected after the change, which is too late now: back to Change.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Too late to enrol new players");
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(field("Text1")->text(), "");

    // The dropped-out player's row shows "Deleted"; his member number is transferred.
    clickCell(3, 3);
    // The fields are filled from the player record, not from the text of the cell, which reads
    // "Deleted" here.
    EXPECT_EQ(field("Text3")->text(), "DC103");
    EXPECT_EQ(focused(), field("Text3"));

    dialogs.clearShown();
    control<QRadioButton>("Option4")->click();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
}

TEST_F(frmSpillereTest, DeleteAndReenterFromTheWindow) {
    prepare(false, true, 4);
    open();
    control<QRadioButton>("Option2")->click();
    EXPECT_TRUE(control<QLabel>("Label1")->isVisible());
    clickCell(2, 1);
    // The answer must be waiting before enter(), because the question is asked and answered inside
    // that call.
    dialogs.answerNext(Button::Ok);
    enter();
    // A deletion before the start is stored as drop-out round 99 and counted in the setup.
    EXPECT_EQ(t.player(2).dropOutRound, 99);
    EXPECT_EQ(t.setup.deletedCount, 1);
    EXPECT_EQ(cell(2, 3), "Deleted");
    EXPECT_TRUE(control<QRadioButton>("Option4")->isChecked());
    // The deleted player keeps his number, so the next new one is 5 and not 2.
    EXPECT_EQ(field("Text1")->text(), "5");

    // A second deletion is refused and no mode stays selected.
    control<QRadioButton>("Option2")->click();
    clickCell(2, 1);
    // Removes the messages of the first deletion, so the list holds just the refusal.
    dialogs.clearShown();
    enter();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "This player is deleted already");
    EXPECT_EQ(window->mode(), RegisterMode::None);
    for (const char* option : {"Option1", "Option2", "Option3", "Option4"}) {
        EXPECT_FALSE(control<QRadioButton>(option)->isChecked()) << option;
    }
    EXPECT_EQ(field("Text1")->text(), "5");
    enter();  // no mode: nothing happens
    // Still the one refusal from before: pressing the button with no mode selected adds no
    // message.
    EXPECT_EQ(dialogs.shown().size(), 1u);

    // Re-entry puts the focus into the number field for the keyboard.
    control<QRadioButton>("Option3")->click();
    EXPECT_EQ(focused(), field("Text1"));
    QTest::keyClicks(field("Text1"), "2");
    dialogs.clearShown();
    dialogs.answerNext(Button::Ok);
    enter();
    // First the question that was answered with Ok, then the confirmation at index 1.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "OK, re-entry implemented");
    EXPECT_EQ(t.player(2).dropOutRound, 0);
    EXPECT_EQ(t.setup.deletedCount, 0);
    EXPECT_EQ(cell(2, 3), "   DC102");
    EXPECT_TRUE(control<QRadioButton>("Option4")->isChecked());

    // Reopened, a player deleted before the start has an empty row.
    t.player(4).dropOutRound = 99;
    window->close();
    open();
    // In the window where the deletion was made the row stays and reads "Deleted"; a newly opened
    // register leaves it empty. Row 3 shows that the other rows do not move up.
    EXPECT_EQ(cell(4, 1), "");
    EXPECT_EQ(cell(3, 1), "Player 3");
}

TEST_F(frmSpillereTest, LateEnrolmentCancelKeepsTheFields) {
    prepare(false, false, 4);
    // Round 1 is drawn, 1 against 2 and 3 against 4, but has no results. Enrolling is therefore
    // still possible, at the price of the draw.
    for (int table = 1; table <= 2; ++table) {
        t.matchTable.set(1, TableNumber, table, table);
        t.matchTable.set(1, PlayerA, table, 2 * table - 1);
        t.matchTable.set(1, PlayerB, table, 2 * table);
    }
    t.roundState.currentRound = 1;
    open();
    type("Text2", "Late Comer");
    dialogs.answerNext(Button::Cancel);
    enter();
    EXPECT_EQ(dialogs.shown().at(0).title, "Late enrolment");
    EXPECT_EQ(field("Text2")->text(), "Late Comer");
    EXPECT_EQ(t.playerRecordCount(), 4);
    // The same fields are sent again without retyping, which works only because Cancel left them
    // filled.
    dialogs.answerNext(Button::Ok);
    enter();
    EXPECT_EQ(t.playerRecordCount(), 5);
    // With a fifth player the old pairings no longer hold, so the tournament goes back to the
    // state before the draw.
    EXPECT_EQ(t.roundState.currentRound, 0);
    EXPECT_EQ(dialogs.shown().back().text, "Match program for round 1 has been deleted");
}

TEST_F(frmSpillereTest, LongListsScrollToTheirLastRows) {
    prepare(false, false, 40);
    open();
    GridWidget* grid = control<GridWidget>("Grid1");
    EXPECT_EQ(grid->rowCount(), 40);
    // Table rows count from 0, so row 39 is player 40. Its lower edge must lie inside the
    // viewport.
    const int lastBottom = grid->rowViewportPosition(39) + grid->rowHeight(39);
    EXPECT_LE(lastBottom, grid->viewport()->height());
    // The top visible row is not the first one, which proves that the list is longer than the grid
    // and was really scrolled.
    EXPECT_GT(grid->rowAt(0), 0);
    type("Text2", "Number Forty-One");
    enter();
    EXPECT_EQ(grid->rowCount(), 41);
    EXPECT_EQ(cell(41, 1), "Number Forty-One");
    EXPECT_LE(grid->rowViewportPosition(40) + grid->rowHeight(40), grid->viewport()->height());
}

TEST_F(frmSpillereTest, ClosingSavesAndShowsTheStatusPanelAgain) {
    prepare(false, false, 0);
    open();
    // Switches Auto Save off, so the enrolment below reaches only the memory.
    control<QCheckBox>("Check1")->click();
    EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
    type("Text2", "Unsaved Yet");
    enter();
    // Confirms that nothing was written yet; the files found after closing must then come from the
    // closing itself.
    EXPECT_FALSE(dir.exists(t.files.players));
    control<QPushButton>("Command2")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));
    EXPECT_EQ(dir.read(t.files.setup), setupFileText(t.setup));
}

TEST_F(frmSpillereTest, TheLastPlaceClosesTheRegister) {
    // One place is left: 997 players are enrolled and the capacity is 998.
    prepare(false, false, ProgramCapacity - 1);
    open();
    type("Text2", "Last Place");
    enter();
    EXPECT_EQ(t.playerRecordCount(), 998);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.shown()[0].title, "Limit reached");
    // Taking the last place closes the window by itself, without Command2, and the list is saved
    // on the way.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closings, 1);

    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));
}

TEST_F(frmSpillereTest, AFullRegisterOpensForChangeDeleteAndReentry) {
    // A no-show in a full event must still be deleted: only a new enrolment is refused.
    prepare(false, true, ProgramCapacity);
    open();
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(control<QLabel>("Label1")->isVisible());
    EXPECT_EQ(cell(998, 1), "Player 998");

    // Change.
    clickCell(500, 1);
    type("Text2", "Renamed Player");
    enter();
    EXPECT_EQ(t.player(500).name, "Renamed Player");
    EXPECT_EQ(cell(500, 1), "Renamed Player");
    // In a register with free places a change is followed by Enrol mode. Here no place is free, so
    // Change stays selected, and no message appears.
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(dialogs.shown().empty());

    // Delete.
    control<QRadioButton>("Option2")->click();
    clickCell(998, 1);
    dialogs.answerNext(Button::Ok);
    enter();
    EXPECT_EQ(t.player(998).dropOutRound, 99);
    EXPECT_EQ(cell(998, 3), "Deleted");

    // Re-entry.
    control<QRadioButton>("Option3")->click();
    QTest::keyClicks(field("Text1"), "998");
    dialogs.clearShown();
    dialogs.answerNext(Button::Ok);
    enter();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "OK, re-entry implemented");
    EXPECT_EQ(t.player(998).dropOutRound, 0);
    // Player 998 has the number "DC1098", six characters, so only two spaces are needed to fill
    // the eight.
    EXPECT_EQ(cell(998, 3), "  DC1098");
    // With free places a re-entry ends in Enrol mode; in a full register it ends in Change mode.
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());

    // Enrol is refused with the limit and the register stays in Change mode.
    dialogs.clearShown();
    control<QRadioButton>("Option4")->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Limit reached");
    // The same title as when the last place is taken, but with the Information icon instead of
    // Exclamation, and the window stays open.
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
    EXPECT_EQ(dialogs.shown()[0].text, "Sorry, no more players\nMaximum 998 has been reached");
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(t.playerRecordCount(), ProgramCapacity);
    EXPECT_TRUE(window->isVisible());

    control<QPushButton>("Command2")->click();
    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));
}

TEST_F(frmSpillereTest, KeyboardEntryOpensTheRegisterInPlaceOfTheStatusPanel) {
    prepare(false, false, 2);
    hovedmenu main(services);
    // This copies the tournament. What the register does afterwards changes main.tournament() and
    // leaves t as it was.
    main.tournament() = t;
    main.show();
    main.refreshStatusPanel();
    // isHidden() tells whether the panel itself was hidden, whatever the state of its parent
    // windows.
    ASSERT_FALSE(main.Frame2->isHidden());
    main.pln_Click();
    auto registers = main.findChildren<frmSpillere*>();
    ASSERT_EQ(registers.size(), 1);
    frmSpillere* opened = registers[0];
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(main.Frame2->isHidden());
    EXPECT_TRUE(main.Picture1->isHidden());
    // A second click brings the open register forward instead of opening another.
    main.pln_Click();
    EXPECT_EQ(main.findChildren<frmSpillere*>().size(), 1);

    QTest::keyClicks(opened->findChild<QLineEdit*>("Text2"), "Cara Holm");
    opened->findChild<QPushButton*>("Command1")->click();
    opened->findChild<QPushButton*>("Command2")->click();
    EXPECT_FALSE(main.Frame2->isHidden());
    EXPECT_FALSE(main.Picture1->isHidden());
    // Two prepared players and the one just enrolled make three, so the status panel was filled
    // anew when the register closed.
    EXPECT_NE(main.Picture1->toPlainText().toStdString().find("Enrolled              3"),
              std::string::npos);
    EXPECT_EQ(main.tournament().player(3).name, "Cara Holm");
}

}  // namespace
}  // namespace quorvane
