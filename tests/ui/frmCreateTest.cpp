/*
 * Takes the creation window from the name prompt to the finished files, with scripted dialog
 * answers and a temporary directory, and checks what the screen shows and what is left on disk.
 * Answers are queued before the step that asks for them, since that step reads them at once.
 * Accepting has two stages: the first shows a summary and writes nothing, the second writes the
 * files and ends the window. The window dies by deferred deletion, so the tests flush those events
 * before they look at what comes after. The last test follows the same path from the main window
 * and then opens the new tournament by its code.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <set>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "store/TournamentStore.h"
#include "ui/frmCreate.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// Stands in for the owner of the creation window, which has to bring the start panel back however
// the creation ends.
struct CreateFixture : test::Harness<> {
    // Raised on both ways back: no window at all, or the creationEnded signal. A value of 1 at the
    // end therefore also shows that the end was not reported twice.
    int startPanelShown = 0;

    // The name is asked in here, before there is a window, so its answer must already be queued. A
    // cancelled or empty name gives null, and then no signal can come, so the count is raised
    // directly.
    frmCreate* start() {
        frmCreate* window = frmCreate::StartCreation(services);
        if (!window) {
            ++startPanelShown;
        } else {
            // The lambda holds a pointer to the fixture, so the fixture must live until the window
            // has sent its last signal.
            QObject::connect(window, &frmCreate::creationEnded, [this] { ++startPanelShown; });
        }
        return window;
    }
    // Leaves out the bookkeeping files of saving, so an empty set means that no tournament was
    // written. The set also makes comparisons independent of the order in which the directory is
    // read.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (!test::isSaveBookkeeping(name)) names.insert(name);
        }
        return names;
    }
};

TEST(frmCreateTest, CreatesADoubleSanctionedTournamentThatOpens) {
    CreateFixture f;
    f.dialogs.answerInput("Spring Open");
    // A QPointer turns null when the widget is destroyed, which is how the deletion is detected
    // below; a plain pointer would dangle.
    QPointer<frmCreate> window = f.start();
    ASSERT_TRUE(window);
    for (const char* name : {"Check1", "Check2", "Check3", "Check4"}) {
        auto* check = window->findChild<QCheckBox*>(name);
        ASSERT_TRUE(check) << name;
        EXPECT_FALSE(check->isChecked()) << name;
    }
    EXPECT_TRUE(window->Picture1->isHidden());
    EXPECT_TRUE(window->Command3->isHidden());

    window->findChild<QCheckBox*>("Check1")->click();
    window->findChild<QCheckBox*>("Check3")->click();
    // Command1 asks for the rounds and then, because Check1 is ticked, for the event number. The
    // 25 comes back as 20 in the summary and in the saved setup, and the event number loses its
    // outer spaces.
    f.dialogs.answerInput("25");
    f.dialogs.answerInput("  EV123  ");
    QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Command1->isHidden());
    EXPECT_FALSE(window->Command3->isHidden());
    const Creation& c = window->creation();
    ASSERT_EQ(c.code.size(), 4u);
    ASSERT_EQ(c.secondCode.size(), 4u);
    EXPECT_NE(c.code, c.secondCode);
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("Picture1")->toPlainText().toStdString(),
              " Tournament Code            " + c.code + "\n Tournament Code 2          " +
                  c.secondCode +
                  "\n\n Tournament Name: Spring Open\n\n Maximum number of rounds   20\n"
                  " Rated tournamnt            No\n Sanctioned Tournament      Yes\n"
                  " Sanctioned Event Number    EV123\n Points Conversion          No");
    // The codes exist only in memory at this stage; nothing reaches the disk before Command3.
    EXPECT_TRUE(f.files().empty());
    // Name, rounds and event number make three prompts, so index 1 is the one for the rounds.
    ASSERT_EQ(f.dialogs.prompts().size(), 3u);
    EXPECT_EQ(f.dialogs.prompts()[1].substr(0, 50),
              "Maximum number of rounds needed in each tournament");

    // Copied because Command3 ends the window, and the codes are still needed to name the files
    // and open the tournament.
    const std::string first = c.code, second = c.secondCode;
    f.dialogs.answerInput("");  // the number system: "DC-Number"
    QTest::mouseClick(window->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    // Qt deletes such a widget only when its DeferredDelete event is handled, and no event loop
    // runs here, so the event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(f.startPanelShown, 1);
    ASSERT_FALSE(f.dialogs.shown().empty());
    EXPECT_EQ(f.dialogs.shown().back().title, "Tournament creation complete");
    EXPECT_EQ(f.files(), (std::set<std::string>{first + "rund.dat", first + "fast.dat",
                                                second + "rund.dat", second + "fast.dat"}));

    Tournament t;
    f.dialogs.clearShown();
    ASSERT_EQ(OpenTournament(t, f.services, first), OpenOutcome::Opened);
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(t.setup.name, "Spring Open");
    EXPECT_EQ(t.setup.maxRounds, 20);
    EXPECT_EQ(t.setup.sanctioned, 1);
    EXPECT_EQ(t.setup.eventNumber, "EV123");
    EXPECT_EQ(t.setup.numberSystemName, "DC-Number");
    // The first half knows the second by its code and counts as half 0.
    EXPECT_EQ(t.roundState.partnerCode, second);
    EXPECT_EQ(t.roundState.half, 0);
    EXPECT_EQ(t.playerRecordCount(), 0);

    // Tournament 2 waits for tournament 1.
    Tournament t2;
    EXPECT_EQ(OpenTournament(t2, f.services, second), OpenOutcome::Refused);
}

// Each case leaves the creation at a different point, and all must end alike: window gone, start
// panel back once, directory empty.
TEST(frmCreateTest, EveryWayOutBeforeAcceptWritesNothing) {
    struct Case {
        const char* what;
        // An empty optional is a cancelled prompt, while "" is one confirmed without text.
        std::vector<std::optional<std::string>> answers;  // name, maximum rounds, event number
        bool sanctioned;
        // Null where the name prompt already ends the creation, so that there is no window to act
        // on.
        std::function<void(frmCreate&)> act;
    } cases[] = {
        {"name cancelled", {std::nullopt}, false, nullptr},
        {"name empty", {""}, false, nullptr},
        {"Cancel", {"Spring Open"}, false, [](frmCreate& w) { w.Command2->click(); }},
        {"no maximum", {"Spring Open", ""}, false, [](frmCreate& w) { w.Command1->click(); }},
        {"no event number",
         {"Spring Open", "10", ""},
         true,
         [](frmCreate& w) { w.Command1->click(); }},
        {"Cancel after the summary",
         {"Spring Open", "10"},
         false,
         [](frmCreate& w) {
             w.Command1->click();
             w.Command4->click();
         }},
        {"title bar", {"Spring Open"}, false, [](frmCreate& w) { w.close(); }},
        // Esc is the cancel key; Enter presses the default button "&OK".
        {"Esc",
         {"Spring Open"},
         false,
         [](frmCreate& w) { QTest::keyClick(w.Check4, Qt::Key_Escape); }},
        {"Enter, then no maximum",
         {"Spring Open", ""},
         false,
         [](frmCreate& w) { QTest::keyClick(w.Check4, Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreateFixture f;
        for (const auto& answer : c.answers) f.dialogs.answerInput(answer);
        QPointer<frmCreate> window = f.start();
        if (c.act) {
            ASSERT_TRUE(window);
            // Qt matches shortcuts only in the active window, which matters for the cases that
            // press a key.
            QApplication::setActiveWindow(window);
            window->Check1->setChecked(c.sanctioned);
            c.act(*window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(window);
        EXPECT_EQ(f.startPanelShown, 1);
        EXPECT_TRUE(f.files().empty());
        // Nothing left over proves that every queued prompt was really asked. A case that stopped
        // too early would leave answers behind.
        EXPECT_EQ(f.dialogs.pendingAnswers(), 0u);
    }
}

// The first creation ticks boxes and gives its own rounds and event number, so that any of them
// surviving would show in the second.
TEST(frmCreateTest, NothingCarriesOverToTheNextCreation) {
    CreateFixture f;
    f.dialogs.answerInput("First Cup");
    frmCreate* window = f.start();
    ASSERT_TRUE(window);
    window->Check1->setChecked(true);
    window->Check2->setChecked(true);
    window->Check4->setChecked(true);
    f.dialogs.answerInput("9");
    f.dialogs.answerInput("EV1");
    window->Command1->click();
    f.dialogs.answerInput("WPN");
    window->Command3->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    f.dialogs.answerInput("Spring Open");
    window = f.start();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_FALSE(window->Check2->isChecked());
    EXPECT_FALSE(window->Check4->isChecked());
    f.dialogs.answerInput("12");
    window->Command1->click();
    // Read before Command3, which ends the window that holds it.
    const std::string code = window->creation().code;
    window->Command3->click();
    // Comparing with a stored file catches leftovers in any field, such as the 9 rounds or EV1 of
    // the first creation.
    EXPECT_EQ(f.dir.read(code + "fast.dat"), test::testData("setup/K512fast.dat"));
    // With no second tournament the partner code in the fourth line is the tournament's own.
    EXPECT_EQ(f.dir.read(code + "rund.dat"), "0\r\n0\r\n0\r\n\"" + code + "\"\r\n0\r\n");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(frmCreateTest, TheMainWindowCreatesAndThenRunsTheTournament) {
    CreateFixture f;
    hovedmenu main(f.services);
    main.show();
    f.dialogs.answerInput("Spring Open");
    QTest::mouseClick(main.Command2, Qt::LeftButton);
    // The creation window is a child of the main window, so it can be found there once the name
    // has been answered.
    QPointer<frmCreate> window = main.findChild<frmCreate*>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(main.Frame1->isHidden());
    f.dialogs.answerInput("10");
    window->Command1->click();
    const std::string code = window->creation().code;
    window->Command3->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_FALSE(main.Frame1->isHidden());
    // Creating a tournament does not open it; that takes the code typed below.
    EXPECT_FALSE(main.tournament().session.tournamentLoaded);

    f.dialogs.clearShown();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    // The last character of the code opens the tournament; no Enter key is sent.
    QTest::keyClicks(main.Text1, QString::fromStdString(code));
    EXPECT_TRUE(main.tournament().session.tournamentLoaded);
    EXPECT_EQ(main.tournament().code, code);
    EXPECT_EQ(main.tournament().setup.maxRounds, 10);
    EXPECT_TRUE(f.dialogs.shown().empty());
}

}  // namespace
}  // namespace quorvane
