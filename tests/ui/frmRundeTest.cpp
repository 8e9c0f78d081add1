/*
 * Exercises the window that performs the draw, alone and as opened from the main window. A
 * scenario builds a tournament in memory; the tests click Draw or Exit and then compare the text
 * panel, the round number and the match file. Draw hides the window and keeps it for the next
 * round, while Exit destroys it; both emit closed. The last test puts the menu command in front,
 * which asks before a round is drawn again and reuses the hidden window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "TestSupport.h"
#include "pairing/DrawFixtures.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "store/TournamentStore.h"
#include "ui/frmRunde.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// An open tournament of nine players for three rounds in a scratch folder.
struct DrawWindowScenario : test::Harness<> {
    DrawWindowScenario() {
        Tournament& t = tournament;
        t.code = "W400";
        t.roundState.partnerCode = t.code;
        t.setup.name = "Window Cup";
        t.setup.rounds = 3;
        t.setup.maxRounds = 8;
        // File names are derived from the code, so the code has to be set first.
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        for (int p = 1; p <= 9; ++p)
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
        // The arrays are sized from the player list, so it must be complete before this call.
        t.sizeArrays();
        ComputeStandings(t);
    }

    QStringList lines(const frmRunde& window) const {
        // The panel's text starts with a line break, hence the empty first entry in the expected
        // lists.
        return window.Picture2->toPlainText().split('\n');
    }

    Tournament tournament;
};

TEST(frmRunde, DrawButtonDrawsSavesAndHidesTheWindow) {
    DrawWindowScenario s;
    int statusShown = 0;
    frmRunde window(s.tournament, s.services);
    // Counts the closed signal. The counter is declared before the window and so outlives it.
    QObject::connect(&window, &frmRunde::closed, [&] { ++statusShown; });
    window.show();

    EXPECT_EQ(window.windowTitle(), "Performing Swiss-Draw");
    EXPECT_EQ(window.Frame2->title(), "Round 1");
    EXPECT_EQ(s.lines(window),
              (QStringList{"", " As long as green light is on the draw", " module is working."}));
    EXPECT_FALSE(window.Picture1->isVisible());
    EXPECT_EQ(window.Command1->text(), "&Draw");
    EXPECT_EQ(window.Command2->text(), "E&xit");

    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);

    // The window is hidden, not destroyed, so its panel can still be read.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(s.lines(window),
              (QStringList{"", " Match Program successfully completed", "", " Random Draw used", "",
                           "", " Updating tables....finished."}));
    EXPECT_EQ(statusShown, 1);
    EXPECT_EQ(s.tournament.roundState.currentRound, 1);
    // Nine players make four pairs, so table 4 is the last full one.
    EXPECT_NE(s.tournament.matchTable.get(1, TableNumber, 4), 0);
    EXPECT_EQ(s.dir.read("W400kamp.dat"), matchTableFileText(s.tournament));
    ASSERT_FALSE(s.dialogs.shown().empty());
    EXPECT_EQ(s.dialogs.shown().back().text, "");

    // Shown again, it names the next round and greets again.
    window.show();
    EXPECT_EQ(window.Frame2->title(), "Round 2");
    EXPECT_EQ(s.lines(window).size(), 3);
}

TEST(frmRunde, NamesTheCompleteSearchWhenTheIterationGivesUp) {
    // Twelve players after five of six rounds.
    DrawWindowScenario s;
    Tournament& t = s.tournament;
    t.setup.rounds = 6;
    for (int p = 10; p <= 12; ++p)
        t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
    // The scenario sized the arrays for nine players; they must grow before the history is played
    // in.
    t.sizeArrays();
    test::playHistory(t, test::twelvePlayersAfterFiveRounds(), 5);
    test::writeMatchTables(t, test::twelvePlayersAfterFiveRounds());
    frmRunde window(t, s.services);
    window.show();
    EXPECT_EQ(window.Frame2->title(), "Round 6");

    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);

    EXPECT_EQ(s.lines(window), (QStringList{"", " Match Program successfully completed", "",
                                            " Classic Swiss, complete search", "",
                                            " Updating tables....finished."}));
    EXPECT_EQ(t.roundState.currentRound, 6);
    EXPECT_EQ(s.dir.read("W400kamp.dat"), matchTableFileText(t));
}

TEST(frmRunde, ExitShowsTheStatusPanelAndUnloadsTheWindow) {
    DrawWindowScenario s;
    int statusShown = 0;
    // On the heap because Exit makes the window delete itself; the QPointer then shows that it is
    // gone.
    QPointer<frmRunde> window = new frmRunde(s.tournament, s.services);
    QObject::connect(window.data(), &frmRunde::closed, [&] { ++statusShown; });
    window->show();

    window->findChild<QPushButton*>("Command2")->click();
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(statusShown, 1);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(s.tournament.roundState.currentRound, 0);
    EXPECT_FALSE(s.dir.exists("W400kamp.dat"));
}

TEST(frmRunde, MakeDrawOpensTheWindowOnlyWhenTheCommandAllowsIt) {
    DrawWindowScenario s;
    hovedmenu menu(s.services);
    // The menu works on its own copy, so the checks below read menu.tournament(), not the
    // scenario's.
    menu.tournament() = s.tournament;
    menu.showStatusPanel();

    menu.the_draw_Click();
    frmRunde* window = menu.findChild<frmRunde*>("frmRunde");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(menu.Frame2->isVisible());
    window->Command1->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(menu.tournament().roundState.currentRound, 1);

    // A redraw of round 1, cancelled: no window, nothing changed.
    s.dialogs.clearShown();
    // The answer is queued before the command runs, because the question is asked inside the
    // click.
    s.dialogs.answerNext(Button::Cancel);
    menu.the_draw_Click();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(s.dialogs.shown().size(), 1u);
    EXPECT_EQ(s.dialogs.shown()[0].title, "New draw of current round");
    EXPECT_EQ(menu.tournament().roundState.currentRound, 1);

    // Confirmed: the same window opens again for round 1.
    s.dialogs.answerNext(Button::Ok);
    menu.the_draw_Click();
    EXPECT_TRUE(window->isVisible());
    // A redraw repeats the current round: the title says Round 1 although round 1 is already
    // drawn.
    EXPECT_EQ(window->Frame2->title(), "Round 1");
    EXPECT_EQ(menu.findChildren<frmRunde*>().size(), 1);
}

}  // namespace
}  // namespace quorvane
