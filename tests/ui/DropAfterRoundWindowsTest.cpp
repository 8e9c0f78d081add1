/*
 * Exercises a drop-out that is marked while a round is still being played and takes effect when
 * that round is completed. The mark is set in the register and waits in the tournament's list of
 * pending drops, leaving the player active and the round's data as drawn. Two paths then complete
 * the round: closing the result window after the last result, and reading a results file. In both,
 * the tests check the tournament in memory against its saved files. The fixture's windows work on
 * one shared tournament, so what one window records shows in the next.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "RoundOneFixture.h"
#include "TestSupport.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/ResultFixtures.h"
#include "session/DrawCommand.h"
#include "store/TournamentStore.h"
#include "ui/GridWidget.h"
#include "ui/frmResDisk.h"
#include "ui/frmResult.h"
#include "ui/frmSpillere.h"

namespace quorvane {
namespace {

// Ten players, round 1 drawn (player 2t - 1 against 2t at table t) and saved, no result yet.
class DropAfterRoundWindows : public ::testing::Test, public test::Harness<> {
protected:
    DropAfterRoundWindows() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {
        t = test::firstRoundDrawnAndSaved(services);
    }
    // Both windows were built on t and services, so they are destroyed here, while the tournament
    // and the harness behind them still exist.
    ~DropAfterRoundWindows() override {
        register_.reset();
        results.reset();
    }

    // Replaces a register opened earlier. The result of the wait for activation is dropped, so a
    // slow window manager does not fail a test here.
    frmSpillere& openRegister() {
        register_ = std::make_unique<frmSpillere>(t, services);
        register_->show();
        register_->activateWindow();
        (void)QTest::qWaitForWindowActive(register_.get());
        return *register_;
    }
    // Looks only in the register, and register_ is null until openRegister has run, so a test
    // opens the register first.
    template <typename T>
    T* reg(const char* name) {
        return test::control<T>(register_.get(), name);
    }
    // Rows count from 1 here and from 0 in the grid: clickRow(4) takes item(3, 1). The scroll
    // comes before the click because the item's rectangle is in viewport coordinates, and the
    // centre of a row out of view would miss the viewport.
    void clickRow(int row) {
        GridWidget* grid = reg<GridWidget>("Grid1");
        QTableWidgetItem* item = grid->item(row - 1, 1);
        ASSERT_NE(item, nullptr);
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(item).center());
    }
    // The round's data in memory and on disk.
    std::string roundData() {
        // Two of these strings are equal only if neither the memory nor the files of the round
        // changed in between. The players, the setup and the pending drops are left out, so a mark
        // may change those.
        std::string data;
        for (TournamentFile file :
             {TournamentFile::MatchTable, TournamentFile::ScoreSheet, TournamentFile::RoundState}) {
            data += tournamentFileText(t, file) + "|" + dir.read(tournamentFileName(t.code, file)) +
                    "|";
        }
        return data;
    }
    bool playsRound(int round, int p) const {
        for (int table = 1; table <= t.tableCount(); ++table) {
            // A table without a positive number holds no pairing in this round, so its player
            // cells are not looked at.
            if (t.matchTable.get(round, TableNumber, table) <= 0) continue;
            if (t.matchTable.get(round, PlayerA, table) == p ||
                t.matchTable.get(round, PlayerB, table) == p) {
                return true;
            }
        }
        return false;
    }
    // The draw command has to allow the draw before the button is pressed. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    void drawNextRound() {
        TextDrawPanel panel;
        ASSERT_EQ(TheDrawCommand(t, services), DrawCommandOutcome::OpenWindow);
        ASSERT_EQ(PressDrawButton(t, services, panel), DrawButtonOutcome::Drawn);
    }

    Tournament t;
    std::unique_ptr<frmSpillere> register_;
    std::unique_ptr<frmResult> results;
};

TEST_F(DropAfterRoundWindows, TheRegisterMarksAndTakesBackWithoutTouchingTheRound) {
    openRegister();
    // The action stands beside the register's own controls, which keep their captions.
    EXPECT_EQ(reg<QPushButton>("Command3")->text(), "Drop out a&fter this round");
    EXPECT_EQ(reg<QPushButton>("Command1")->text(), "&Enter");
    EXPECT_EQ(reg<QPushButton>("Command2")->text(), "E&xit");
    EXPECT_EQ(reg<QRadioButton>("Option2")->text(), "&Delete");
    EXPECT_EQ(reg<QRadioButton>("Option3")->text(), "Re-en&try");
    EXPECT_TRUE(reg<QPushButton>("Command1")->isDefault());
    EXPECT_FALSE(reg<QLabel>("Label2")->isVisible());
    // Taken before the first mark, as the baseline for the comparisons after marking and after
    // taking back.
    const std::string drawn = roundData();

    // The player is taken from the grid as for a deletion, then marked.
    reg<QRadioButton>("Option2")->click();
    clickRow(4);
    ASSERT_EQ(reg<QLineEdit>("Text1")->text(), "4");
    reg<QPushButton>("Command3")->click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "Player 4 Player 4 drops out after round 1\n"
              "Re-entry takes it back until round 1 is completed");
    EXPECT_TRUE(reg<QLabel>("Label2")->isVisible());
    EXPECT_EQ(reg<QLabel>("Label2")->text(), "Drop out after round 1: 4 Player 4");
    EXPECT_NE(reg<GridWidget>("Grid1")->cellText(4, 3), "Deleted");
    // The mark alone changes nothing about the player, who still has a match to finish in round 1.
    EXPECT_TRUE(t.player(4).active());
    EXPECT_EQ(roundData(), drawn);
    // The mode stays, ready for the next player from the grid.
    EXPECT_TRUE(reg<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(reg<QLineEdit>("Text1")->text(), "");

    // A number typed into the field serves as well, and Enter on the focused button presses
    // it, not "&Enter" of the Delete mode; a second mark is refused.
    dialogs.clearShown();
    QTest::keyClicks(reg<QLineEdit>("Text1"), "4");
    reg<QPushButton>("Command3")->setFocus();
    QTest::keyClick(reg<QPushButton>("Command3"), Qt::Key_Return);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "This player drops out after round 1 already");
    EXPECT_TRUE(t.player(4).active());

    // Re-entry takes it back.
    dialogs.clearShown();
    reg<QRadioButton>("Option3")->click();
    QTest::keyClicks(reg<QLineEdit>("Text1"), "4");
    reg<QPushButton>("Command1")->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "OK, re-entry implemented\nThe drop-out after round 1 is taken back");
    EXPECT_FALSE(reg<QLabel>("Label2")->isVisible());
    EXPECT_TRUE(t.pendingDrops.empty());
    EXPECT_EQ(roundData(), drawn);

    // Marked again, with the number typed over the next enrolment number.
    dialogs.clearShown();
    // Typed keys are added to what the field holds, so it is emptied first; otherwise the 4 would
    // join the number already there.
    reg<QLineEdit>("Text1")->clear();
    QTest::keyClicks(reg<QLineEdit>("Text1"), "4");
    reg<QPushButton>("Command3")->click();
    ASSERT_NE(t.pendingDropOf(4), nullptr);
    EXPECT_EQ(reg<QLabel>("Label2")->text(), "Drop out after round 1: 4 Player 4");
}

TEST_F(DropAfterRoundWindows, ClosingTheResultWindowOnTheLastResultRecordsTheDropOut) {
    openRegister();
    reg<QLineEdit>("Text1")->setText("7");
    reg<QPushButton>("Command3")->click();
    ASSERT_EQ(t.pendingDrops.size(), 1u);

    results = std::make_unique<frmResult>(t, services);
    results->show();
    results->activateWindow();
    (void)QTest::qWaitForWindowActive(results.get());
    // Ten players make five tables, so this loop enters every result of round 1.
    for (int table = 1; table <= 5; ++table) {
        QTest::keyClicks(test::control<QLineEdit>(results.get(), "Text2"), QString::number(table));
        QTest::keyClicks(test::control<QLineEdit>(results.get(), "Text3"), "6");
        QTest::keyClicks(test::control<QLineEdit>(results.get(), "Text4"), "3");
        test::control<QPushButton>(results.get(), "Command1")->click();
    }
    // Typing the last result completes nothing yet: the window's closing save does.
    EXPECT_TRUE(t.player(7).active());
    results->close();
    EXPECT_EQ(t.roundState.roundsCompleted, 1);
    // dropOutRound holds the first round the player misses: a drop after round 1 gives 2.
    EXPECT_EQ(t.player(7).dropOutRound, 2);
    EXPECT_EQ(t.setup.droppedOutCount, 1);
    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));
    EXPECT_EQ(dir.read("Y143drop.dat"), "");

    // Back in the register: the line is gone and the row tells the drop-out.
    register_->Form_Activate();
    // The register stayed open while the result window changed the tournament, so its activation
    // handler is called directly to bring it up to date.
    EXPECT_FALSE(reg<QLabel>("Label2")->isVisible());
    EXPECT_EQ(reg<GridWidget>("Grid1")->cellText(7, 3), "Deleted");

    drawNextRound();
    // Player 7 must be missing from both records of the draw, the match table and the score sheet.
    EXPECT_FALSE(playsRound(2, 7));
    EXPECT_EQ(t.scoreSheet.get(2, Opponent, 7), 0);
}

TEST_F(DropAfterRoundWindows, TheResultsFileRecordsTheDropOutOfACompletedRound) {
    // Each entry is a player and the round after which he leaves: players 2 and 9, both after
    // round 1. They are set and saved directly, without the register.
    t.pendingDrops = {{2, 1}, {9, 1}};
    ASSERT_TRUE(SaveFiles(t, services, {TournamentFile::PendingDrops}));
    frmResDisk window(t, services);
    window.show();
    // Four tables first: the round is not completed, nobody leaves.
    dir.write("A/QRVMATCH.DAT", "Y143,1\r\n1,6,3\r\n2,6,3\r\n3,3,3\r\n4,0,9\r\n");
    // Player 2 has a result from table 1, while player 9 sits at table 5, which is still open.
    // Both stay active, because the whole round counts and not the player's own match.
    test::control<QPushButton>(&window, "Command1")->click();
    EXPECT_TRUE(t.player(2).active());
    EXPECT_TRUE(t.player(9).active());
    dir.write("A/QRVMATCH.DAT", "Y143,1\r\n5,6,3\r\n");
    // This file holds table 5 alone, so the round is completed only because the four results read
    // before were kept.
    test::control<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(t.player(2).dropOutRound, 2);
    EXPECT_EQ(t.player(9).dropOutRound, 2);
    EXPECT_EQ(t.setup.droppedOutCount, 2);
    // Ten players less the two who left.
    EXPECT_EQ(t.activePlayerCount(), 8);
    EXPECT_EQ(dir.read(t.files.setup), setupFileText(t.setup));
    EXPECT_EQ(dir.read("Y143drop.dat"), "");
}

}  // namespace
}  // namespace quorvane
