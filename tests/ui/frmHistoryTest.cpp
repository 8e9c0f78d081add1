/*
 * Checks the list of snapshots and the restore of an older one, with a main window whose other
 * windows are open at the same time. The fixture plays one full round and part of the next, which
 * leaves two snapshots and some results that a restore would lose. A restore is first held back by
 * an open result window, then asks for confirmation, and only then puts the tournament back. After
 * that the windows that can show the restored state are filled again, and the list has one
 * snapshot more.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <string>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "reports/ReportFixtures.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "store/History.h"
#include "store/TournamentStore.h"
#include "ui/frmHistory.h"
#include "ui/frmOutstanding.h"
#include "ui/frmResult.h"
#include "ui/frmStilling.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// Ten players: round 1 completed (kept as snapshot 1), round 2 drawn (snapshot 2).
class HistoryWindow : public ::testing::Test, public test::Harness<> {
protected:
    // The steps follow a real tournament: file names before the first save, standings before the
    // draw, results before the recount. The clock stands at 09:30 throughout, so both snapshots
    // carry the same time.
    HistoryWindow() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {
        Tournament& t = main.tournament();
        t = test::makeTournament(10);
        t.setup.rounds = 3;
        BuildFileNames(t);
        ComputeStandings(t);
        test::drawRound(t);
        EXPECT_TRUE(SaveFiles(t, services, {TournamentFile::Setup, TournamentFile::Players}));
        // Ten players make five tables, and with a result at each of them the next save completes
        // round 1 and keeps snapshot 1.
        for (int table = 1; table <= 5; ++table) RecordResult(t, 1, table, 6, 0);
        EXPECT_TRUE(RecountAndSave(t, services));
        test::drawRound(t);
        // The text given here becomes the description of the snapshot in the list.
        EXPECT_TRUE(RecountAndSave(t, services, {}, "Round 2 drawn"));
        // Three of five tables leave round 2 unfinished, so this save adds no snapshot. These are
        // the three results that the restore warns about.
        for (int table = 1; table <= 3; ++table) RecordResult(t, 2, table, 3, 3);
        EXPECT_TRUE(RecountAndSave(t, services));
    }

    QAction* action(const char* name) { return main.findChild<QAction*>(name); }
    frmHistory* window() { return main.findChild<frmHistory*>("frmHistory"); }

    // The services come from the Harness base, which is built before any member, so they exist
    // when the main window takes them.
    hovedmenu main{services};
};

TEST_F(HistoryWindow, TheVenueMenuOpensTheHistoryAfterASeparator) {
    QAction* item = action("history");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "History...");
    auto* venue = main.findChild<QMenu*>("venue");
    ASSERT_NE(venue, nullptr);
    const QList<QAction*> actions = venue->actions();
    const qsizetype at = actions.indexOf(item);
    // Must be above 0: a missing item gives -1, and at 0 there would be no entry before it to look
    // at.
    ASSERT_GT(at, 0);
    EXPECT_TRUE(actions[at - 1]->isSeparator());

    item->trigger();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), "History");
    ASSERT_EQ(window()->List1->count(), 2);
    // The newest snapshot comes first and is the one selected.
    EXPECT_EQ(window()->List1->item(0)->text().toStdString(),
              "2   02-05-2026 09:30   Round 2 drawn");
    EXPECT_EQ(window()->List1->item(1)->text().toStdString(),
              "1   02-05-2026 09:30   Round 1 completed");
    EXPECT_EQ(window()->List1->currentRow(), 0);
    EXPECT_EQ(window()->Command1->text(), "&Restore");
}

TEST_F(HistoryWindow, RestoreAsksAndReopensTheTournamentWithItsWindowsFilledAgain) {
    // These windows are opened beforehand so that the restore has to deal with each of them: the
    // first two are filled again, the list of players is closed.
    action("vis_outstanding")->trigger();
    action("vis_stilling")->trigger();
    action("vis_spillere")->trigger();
    action("history")->trigger();
    frmHistory* history = window();
    ASSERT_NE(history, nullptr);
    // Row 1 is snapshot 1, since the list runs from the newest down.
    history->List1->setCurrentRow(1);

    // While the result window is open, what it holds is not saved yet: the restore waits.
    action("kamp_res")->trigger();
    auto* results = main.findChild<frmResult*>();
    ASSERT_NE(results, nullptr);
    dialogs.clearShown();
    history->Command1->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::Ok);
    EXPECT_NE(dialogs.shown()[0].text.find("Close these windows before a restore"),
              std::string::npos)
        << dialogs.shown()[0].text;
    EXPECT_EQ(main.tournament().roundState.currentRound, 2);
    results->close();

    // Cancelled: nothing changes.
    dialogs.clearShown();
    // No button answer is queued for this question, and the tournament must stay as it is.
    history->Command1->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownBox question = dialogs.shown()[0];
    EXPECT_EQ(question.title, "Restore");
    EXPECT_EQ(question.buttons, Buttons::OkCancel);
    EXPECT_NE(question.text.find("The draw of round 2 will be lost"), std::string::npos)
        << question.text;
    EXPECT_NE(question.text.find("Results of 3 tables in round 2 will be lost"), std::string::npos)
        << question.text;
    EXPECT_EQ(main.tournament().roundState.currentRound, 2);
    EXPECT_EQ(history->List1->count(), 2);

    auto* standings = main.findChild<frmStilling*>("frmStilling");
    ASSERT_NE(standings, nullptr);
    EXPECT_EQ(standings->windowTitle().toStdString().find("10:45"), std::string::npos);
    // The title of the standings carries the time, so moving the clock to 10:45 makes a refill
    // visible: the new time can only come from filling the window after this point.
    clock.set(DateTime{2026, 5, 2, 10, 45, 0});
    dialogs.answerNext(Button::Ok);
    history->Command1->click();
    EXPECT_EQ(main.tournament().roundState.currentRound, 1);
    EXPECT_EQ(main.tournament().roundState.roundsCompleted, 1);
    EXPECT_TRUE(main.tournament().session.tournamentLoaded);
    EXPECT_NE(main.windowTitle().toStdString().find("Round 1"), std::string::npos);
    // The state with the three results of round 2 is itself kept as snapshot 3 before the older
    // one is put back, so the restore can be undone.
    const ShownBox& told = dialogs.shown().back();
    EXPECT_EQ(told.text,
              "Restored snapshot 1: Round 1 completed (02-05-2026 09:30)\n"
              "The state before the restore is snapshot 3");
    // Round 1 has every result: no table is still playing.
    auto* outstanding = main.findChild<frmOutstanding*>("frmOutstanding");
    ASSERT_NE(outstanding, nullptr);
    // The one row that remains does not stand for a table.
    EXPECT_EQ(outstanding->grid().rows(), 1);
    // The standings are filled again from the restored state; a list of players, which may
    // be of either kind, is closed.
    EXPECT_TRUE(standings->isVisible());
    EXPECT_NE(standings->windowTitle().toStdString().find("10:45"), std::string::npos)
        << standings->windowTitle().toStdString();
    // The window is only hidden and still belongs to the main window, which is why it can be found
    // here.
    auto* players = main.findChild<QWidget*>("vis_sp");
    ASSERT_NE(players, nullptr);
    EXPECT_FALSE(players->isVisible());
    // The list shows the state kept before the restore too.
    ASSERT_EQ(history->List1->count(), 3);
    EXPECT_NE(
        history->List1->item(0)->text().toStdString().find("Before the restore of snapshot 1"),
        std::string::npos);
}

}  // namespace
}  // namespace quorvane
