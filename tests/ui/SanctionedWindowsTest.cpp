/*
 * Runs the main window's menu actions for sanctioned and double tournaments and checks what the
 * user gets: a message, a child window or a written file. Each scenario changes the tournament in
 * memory, fires an action by its object name, then looks at the scripted dialogs or at the window
 * found among the main window's children. A change to the tournament shows in an open window only
 * after its action is fired again. That second firing refills the same window object, so a pointer
 * fetched once stays usable through the scenario.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <functional>

#include "TestSupport.h"
#include "exchange/DcFiles.h"
#include "reports/DcFixture.h"
#include "ui/frmDCFile.h"
#include "ui/frmMaster.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// The main window with the sanctioned tournament of the report tests loaded in memory.
struct SanctionedMain : test::Harness<> {
    // Built after the Harness base and destroyed before it, so the services it is given outlive
    // it.
    hovedmenu main{services};

    // The clock starts at 14:05, the time the window titles below end in until a test moves it.
    SanctionedMain() : Harness(DateTime{2026, 12, 20, 14, 5, 0}) {
        main.tournament() = test::sanctionedTournament();
    }
    // The ASSERT returns from this helper only: with an unknown name the test is marked failed but
    // its body carries on after the call.
    void trigger(const char* item) {
        auto* action = main.findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
};

TEST(SanctionedWindowsTest, MasterListAndReportAreRefilledInPlace) {
    SanctionedMain f;
    f.trigger("vis_master");
    auto* master = f.main.findChild<frmMaster*>("frmMaster");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->windowTitle(), "Sanctioned Master List for event EV123 at 14:05");
    // Row 0 is the heading, so players[4], the fifth player, stands in row 5.
    EXPECT_EQ(master->Grid1->cellText(5, 3), "Dropped out round 2");

    // The player re-enters: the next filling rewrites the remark cell.
    f.main.tournament().players[4].dropOutRound = 0;
    // Moving the clock by 15 minutes makes the refilled title differ from the first one, which
    // shows that the heading is rewritten along with the cells.
    f.clock.set(DateTime{2026, 12, 20, 14, 20, 0});
    f.trigger("vis_master");
    EXPECT_EQ(f.main.findChildren<frmMaster*>().size(), 1);
    EXPECT_EQ(master->Grid1->cellText(5, 3), "");
    EXPECT_EQ(master->windowTitle(), "Sanctioned Master List for event EV123 at 14:20");

    f.trigger("vis_dcrapport");
    auto* report = f.main.findChild<frmDCreport*>("frmDCreport");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Grid1->cellText(1, 4), "TEMP01");
    EXPECT_EQ(report->Grid1->cellText(3, 3), "X");
    // A result taken back leaves no text of the earlier filling.
    f.main.tournament().matchTable.set(2, ResultA, 1, 0);
    // With both sides' entries at 0 the row itself remains, still showing 2 in column 0, while its
    // result cells turn empty; column 3 held an X before.
    f.main.tournament().matchTable.set(2, ResultB, 1, 0);
    f.trigger("vis_dcrapport");
    EXPECT_EQ(report->Grid1->cellText(3, 0), "2");
    EXPECT_EQ(report->Grid1->cellText(3, 1), "");
    EXPECT_EQ(report->Grid1->cellText(3, 3), "");
}

TEST(SanctionedWindowsTest, EveryCommandRefusesATournamentThatIsNotSanctioned) {
    SanctionedMain f;
    f.main.tournament().setup.sanctioned = 0;
    for (const char* item :
         {"vis_master", "vis_dcrapport", "print_master", "print_dcrapport", "dc_file"}) {
        SCOPED_TRACE(item);
        // One fixture serves all five items, so the previous item's message has to go before the
        // count of exactly one can hold.
        f.dialogs.clearShown();
        f.trigger(item);
        ASSERT_EQ(f.dialogs.shown().size(), 1u);
        EXPECT_EQ(f.dialogs.shown()[0].text, "This tournament is not registered as sanctioned");
    }
    EXPECT_EQ(f.main.findChild<frmMaster*>(), nullptr);
}

TEST(SanctionedWindowsTest, GuardsTestTheStateOfTheTournamentInOrder) {
    const struct {
        const char* item;
        std::function<void(Tournament&)> change;
        const char* message;
    } cases[] = {
        {"foresp", [](Tournament& t) { t.roundState.roundsCompleted = 0; },
         "This option will be active upon\ncompletion of round 1"},
        {"playoff", [](Tournament& t) { t.roundState.roundsCompleted = 0; },
         "No rounds completed yet"},
        {"vis_master", [](Tournament& t) { t.players.clear(); },
         "No players have been enrolled yet"},
        {"print_master", [](Tournament& t) { t.players.clear(); },
         "No players have been enrolled yet"},
        // The sanctioned flag is tested before the players.
        {"vis_master",
         [](Tournament& t) {
             // Both conditions are broken at once; the message that appears tells which guard
             // comes first.
             t.setup.sanctioned = 0;
             t.players.clear();
         },
         "This tournament is not registered as sanctioned"},
        {"vis_dcrapport", [](Tournament& t) { t.roundState.roundsCompleted = 0; },
         "No rounds completed yet"},
        {"print_dcrapport", [](Tournament& t) { t.roundState.roundsCompleted = 0; },
         "No rounds completed yet"},
        {"dc_file", [](Tournament& t) { t.roundState.roundsCompleted = 0; },
         "No rounds completed yet"},
        {"print_double", [](Tournament&) {}, "This is not tournament 2 of\na double tournament"},
        {"vis_double",
         [](Tournament& t) {
             // Half 2 gets past the guard that answers in the unchanged print_double case, so the
             // one on completed rounds is reached.
             t.roundState.half = 2;
             t.roundState.roundsCompleted = 0;
         },
         "No rounds of tournament 2 completed yet"},
        {"print_double",
         [](Tournament& t) {
             t.roundState.half = 2;
             t.roundState.roundsCompleted = 0;
         },
         "No rounds of tournament 2 completed yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A new fixture for each case keeps one case's change from tripping the guards of the
        // next.
        SanctionedMain f;
        c.change(f.main.tournament());
        f.trigger(c.item);
        ASSERT_EQ(f.dialogs.shown().size(), 1u);
        EXPECT_EQ(f.dialogs.shown()[0].text, c.message);
        EXPECT_EQ(f.dialogs.shown()[0].icon, Icon::None);
        // No window was opened.
        for (QWidget* child :
             f.main.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Ordinary widgets inside the main window and hidden windows pass; only a child that
            // is a window of its own and on screen fails.
            EXPECT_FALSE(child->isWindow() && child->isVisible())
                << child->objectName().toStdString();
        }
    }
}

TEST(SanctionedWindowsTest, DisketteWindowWritesBothFilesAndCanWriteAgain) {
    SanctionedMain f;
    f.trigger("dc_file");
    auto* window = f.main.findChild<frmDCFile*>("frmDCFile");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Sanctioned Tournament Report on diskette");
    EXPECT_TRUE(
        window->Pic1->toPlainText().startsWith(" Put a write enabled diskette in drive A:\\"));
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_EQ(window->Pic1->toPlainText(), "\n The files are ready.");
    // Drive A is a folder named A in the temporary directory. The expected text comes from the
    // same tournament, so this checks that the report arrives in the file whole, not how it is
    // worded.
    EXPECT_EQ(f.dir.read("A/TRP_A123.TXT"), dcReportFileText(f.main.tournament()));
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_EQ(window->Pic1->toPlainText(), "\n The files are ready.");
    // A drive folder that is not there: the window says so, no message box.
    f.services.driveA = f.dir.file("no-such-stick");
    // The window was opened before the folder changed, so this also shows that the drive is looked
    // up at each click and not once at opening.
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_EQ(window->Pic1->toPlainText(), "\n Drive A:\\ or diskette not ready");
    EXPECT_TRUE(f.dialogs.shown().empty());
}

TEST(SanctionedWindowsTest, CombinedStandingsNeedTournamentTwoAndBothTotalsFiles) {
    SanctionedMain f;
    f.trigger("vis_double");
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].text, "This is not tournament 2 of\na double tournament");

    Tournament& t = f.main.tournament();
    // The fixture's completed rounds are left alone, so with half 2 both guards pass and the
    // missing totals files are what stops the command.
    t.roundState.half = 2;
    t.roundState.partnerCode = "Z999";
    t.files.finalTotals = "A123slut.dat";
    f.dialogs.clearShown();
    f.trigger("vis_double");
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].text,
              "File of total points for tournament Z999 not found\n"
              "The program is unable to calculate the combined standings");
    EXPECT_EQ(f.main.findChild<frmDouble*>(), nullptr);
    // The print reads both files before the printer set-up: the font dialog is not reached.
    f.dialogs.clearShown();
    // Queues a cancelled font dialog. The answer must still be pending after this print and is
    // used up by the last print_double.
    f.dialogs.answerFont(std::nullopt);
    f.trigger("print_double");
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    // The first 40 characters end just after the code Z999.
    EXPECT_EQ(f.dialogs.shown()[0].text.substr(0, 40), "File of total points for tournament Z999");
    EXPECT_EQ(f.dialogs.pendingAnswers(), 1u);

    // Each file holds groups of three lines headed by a number: 1 then 2 here, 2 then 1 in the
    // other file. For number 1 the second lines add up to 6 + 3 = 9, the value expected in row 2,
    // column 7; number 2 gets 3 + 3 = 6 and follows in row 3.
    f.dir.write("Z999SLUT.DAT", "1\r\n6\r\n10\r\n2\r\n3\r\n8\r\n");
    f.dir.write("A123slut.dat", "2\r\n3\r\n9\r\n1\r\n3\r\n7\r\n");
    f.dialogs.clearShown();
    f.trigger("vis_double");
    auto* window = f.main.findChild<frmDouble*>("frmDouble");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(window->windowTitle(), "Combined standings for tournaments Z999 and A123 at 14:05");
    EXPECT_EQ(window->Grid1->cellText(2, 2), "Anna Berg");
    EXPECT_EQ(window->Grid1->cellText(2, 7), "9");
    EXPECT_EQ(window->Grid1->cellText(3, 1), "2");
    // With both files the print goes on to the font dialog; cancelling it ends it silently.
    f.trigger("print_double");
    // The count falling from 1 to 0 proves that the font dialog was reached this time.
    EXPECT_EQ(f.dialogs.pendingAnswers(), 0u);
    EXPECT_TRUE(f.dialogs.shown().empty());
}

}  // namespace
}  // namespace quorvane
