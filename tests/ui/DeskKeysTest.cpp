// The keyboard at the director's desk: each window's own letters, Esc, the letter that two items
// of the menu bar share, the window that gets the keyboard when it opens, and the window that a
// message box belongs to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/Results.h"
#include "ui/QtDialogs.h"
#include "ui/QtPrinter.h"
#include "ui/WindowCaption.h"
#include "ui/frmCreate.h"
#include "ui/frmInq.h"
#include "ui/frmPlayoff.h"
#include "ui/frmResult.h"
#include "ui/frmSetup.h"
#include "ui/frmSpillere.h"
#include "ui/frmStilling.h"
#include "ui/hovedmenu.h"
#include "ui/rm.h"

namespace quorvane {
namespace {

using test::TempDir;

// Waits (two seconds at most) until the window is the active one: activation arrives as an
// event, from a window manager a little later.
bool becomesActive(QWidget* window) {
    for (int i = 0; i < 200 && QApplication::activeWindow() != window; ++i) QTest::qWait(10);
    return QApplication::activeWindow() == window;
}

// Types a key where the keyboard is: the open menu, else the widget with the focus, else the
// active window.
void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
    QTest::qWait(1);
}

// Twelve players, round 1 drawn (1-2, 3-4, ...) and, when completed, every table 6-3.
void twelvePlayers(Tournament& t, bool completed) {
    t.code = "Y143";
    t.roundState.partnerCode = "Y143";
    t.setup.name = "Spring Open";
    t.setup.rounds = 5;
    t.setup.maxRounds = 8;
    t.session.tournamentLoaded = true;
    for (int p = 1; p <= 12; ++p)
        t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
    t.sizeArrays();
    for (int table = 1; table <= 6; ++table) {
        t.matchTable.set(1, TableNumber, table, table);
        t.matchTable.set(1, PlayerA, table, 2 * table - 1);
        t.matchTable.set(1, PlayerB, table, 2 * table);
        if (completed) RecordResult(t, 1, table, 6, 3);
    }
    t.roundState.currentRound = 1;
    t.roundState.roundsCompleted = completed ? 1 : 0;
    if (completed) t.closePlayerList();
    ComputeStandings(t);
}

void hideWindowsOf(QWidget& main) {
    for (QWidget* child : main.findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible()) child->hide();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DeskTest : public ::testing::Test, public test::Harness<> {
protected:
    DeskTest() : Harness(DateTime{2024, 5, 17, 14, 30, 0}) {}
    void SetUp() override {
        twelvePlayers(window.tournament(), true);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(becomesActive(&window));
    }
    void TearDown() override { hideWindowsOf(window); }
    QAction* action(const char* name) { return window.findChild<QAction*>(name); }
    // Counts the runs of a main-menu item.
    int* countRuns(const char* name) {
        m_counters.push_back(std::make_unique<int>(0));
        int* runs = m_counters.back().get();
        QObject::connect(action(name), &QAction::triggered, &window, [runs] { ++*runs; });
        return runs;
    }
    template <class W>
    W* open(const char* item) {
        action(item)->trigger();
        W* found = nullptr;
        for (W* w : window.findChildren<W*>()) {
            if (w->isVisible()) found = w;
        }
        return found;
    }

    hovedmenu window{services};
    std::vector<std::unique_ptr<int>> m_counters;
};

// A letter that a window underlines acts on the window's own control, and the main menu's item
// with the same letter does not run; a letter the window does not use does nothing at all.
TEST_F(DeskTest, AWindowsOwnLettersWinWhileItIsActive) {
    int* draws = countRuns("the_draw");
    int* setups = countRuns("su");
    auto* inquiry = open<frmInq>("foresp");
    ASSERT_NE(inquiry, nullptr);
    ASSERT_TRUE(becomesActive(inquiry));
    typeKey(Qt::Key_D, Qt::AltModifier);  // "&Drop-outs " here, "Make &Draw" in the main menu
    EXPECT_TRUE(inquiry->Option4->isChecked());
    EXPECT_EQ(inquiry->Pic1->toPlainText().split('\n').value(1), " Drop-outs");
    typeKey(Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(inquiry->Option3->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), inquiry->Text1);
    typeKey(Qt::Key_U, Qt::AltModifier);  // "Set&up" and "Res&ults" only
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(*draws, 0);
    EXPECT_EQ(*setups, 0);
    EXPECT_TRUE(dialogs.shown().empty());

    auto* playoff = open<frmPlayoff>("playoff");
    ASSERT_NE(playoff, nullptr);
    ASSERT_TRUE(becomesActive(playoff));
    QTest::keyClicks(playoff->Text1, "4");
    typeKey(Qt::Key_S, Qt::AltModifier);  // "&Show"
    EXPECT_TRUE(playoff->Command2->isEnabled());
    dialogs.answerFont(std::nullopt);
    typeKey(Qt::Key_P, Qt::AltModifier);  // "&Print" here, "&Players" in the main menu
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(dialogs.pendingAnswers(), 0u);  // the printout asked for its font
    typeKey(Qt::Key_D, Qt::AltModifier);      // "Random  &Draw"
    EXPECT_TRUE(playoff->Option2->isChecked());
    EXPECT_EQ(*draws, 0);
    EXPECT_TRUE(dialogs.shown().empty());

    // The main window's letters work again once it is the active window.
    window.activateWindow();
    ASSERT_TRUE(becomesActive(&window));
    typeKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), window.findChild<QMenu*>("Pl1"));
    typeKey(Qt::Key_Escape);
}

// Every window opened from the menu is the active window with the keyboard in one of its boxes.
TEST_F(DeskTest, TheWindowShownGetsTheKeyboard) {
    struct Case {
        const char* item;
        const char* window;
        bool hasControls = true;  // the ReadMe window is text only
    };
    const Case cases[] = {
        {"su", "frmSetup"},         {"pln", "frmSpillere"},    {"kamp_res", "frmResult"},
        {"foresp", "frmInq"},       {"playoff", "frmPlayoff"}, {"vis_stilling", "frmStilling"},
        {"vis_spillere", "vis_sp"}, {"rme(0)", "rm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        window.activateWindow();
        ASSERT_TRUE(becomesActive(&window));
        action(c.item)->trigger();
        QWidget* shown = nullptr;
        for (QWidget* w : window.findChildren<QWidget*>(c.window)) {
            if (w->isWindow() && w->isVisible()) shown = w;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(becomesActive(shown));
        // Wide enough for its whole caption in the title bar.
        EXPECT_GE(shown->width(), captionWidth(shown));
        if (c.hasControls) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->window(), shown);
        }
        shown->hide();
    }
}

// Esc closes a window as its exit button does, with the same saves: the register writes the
// players file, the result window recounts and saves the round, the others just close.
TEST_F(DeskTest, EscClosesEveryWindowAsItsExitButtonDoes) {
    struct Case {
        const char* item;
        const char* window;
        const char* savedFile;  // written as the window closes; nullptr for none
    };
    const Case cases[] = {
        {"su", "frmSetup", nullptr},
        {"pln", "frmSpillere", "Y143delt.dat"},
        {"kamp_res", "frmResult", "Y143kamp.dat"},
        {"foresp", "frmInq", nullptr},
        {"playoff", "frmPlayoff", nullptr},
        {"vis_stilling", "frmStilling", nullptr},
        {"vis_spillere2", "vis_sp", nullptr},
        {"rme(3)", "rm", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        action(c.item)->trigger();
        QWidget* shown = nullptr;
        for (QWidget* w : window.findChildren<QWidget*>(c.window)) {
            if (w->isWindow() && w->isVisible()) shown = w;
        }
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(becomesActive(shown));
        if (c.savedFile) {
            EXPECT_FALSE(dir.exists(c.savedFile));
        }
        QPointer<QWidget> closing = shown;
        typeKey(Qt::Key_Escape);
        EXPECT_TRUE(!closing || !closing->isVisible());
        if (c.savedFile) {
            EXPECT_TRUE(dir.exists(c.savedFile));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The main window's status panel is back after the register and the result window.
    EXPECT_FALSE(window.Frame2->isHidden());
}

// "Set&up" and "Res&ults" share u: each Alt+U selects the other, and Enter acts on the one
// selected (the command Setup runs, the menu of Results opens with its first command selected).
TEST_F(DeskTest, AlternateAltUSelectsSetupAndResults) {
    int* setups = countRuns("su");
    int* entries = countRuns("kamp_res");
    QMenuBar* bar = window.menuBar();
    QMenu* results = window.findChild<QMenu*>("resultater");
    typeKey(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), action("su"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    typeKey(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), results->menuAction());
    EXPECT_EQ(QApplication::activePopupWidget(), results);
    EXPECT_EQ(results->activeAction(), action("kamp_res"));
    typeKey(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), action("su"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(*setups, 0);
    EXPECT_EQ(*entries, 0);
    typeKey(Qt::Key_Return);
    EXPECT_EQ(*setups, 1);
    EXPECT_EQ(bar->activeAction(), nullptr);
    hideWindowsOf(window);
    window.activateWindow();
    ASSERT_TRUE(becomesActive(&window));

    typeKey(Qt::Key_U, Qt::AltModifier);
    typeKey(Qt::Key_U, Qt::AltModifier);
    typeKey(Qt::Key_Return);
    EXPECT_EQ(*entries, 1);
    EXPECT_EQ(*setups, 1);
    EXPECT_NE(window.findChild<frmResult*>(), nullptr);
    // Esc drops a selection: Enter then belongs to the window again.
    hideWindowsOf(window);
    window.activateWindow();
    ASSERT_TRUE(becomesActive(&window));
    typeKey(Qt::Key_U, Qt::AltModifier);
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(bar->activeAction(), nullptr);
    typeKey(Qt::Key_Return);
    EXPECT_EQ(*setups, 1);
}

// The result window says in one line which results the scoring takes, beside its own controls.
TEST_F(DeskTest, TheResultWindowStatesTheResultsItTakes) {
    for (int conversion : {0, 1}) {
        SCOPED_TRACE(conversion);
        window.tournament().setup.pointsConversion = conversion;
        auto* results = open<frmResult>("kamp_res");
        ASSERT_NE(results, nullptr);
        ASSERT_NE(results->Label2, nullptr);
        EXPECT_EQ(results->Label2->text().toStdString(), acceptedResultsText(window.tournament()));
        EXPECT_FALSE(results->Label2->isHidden());
        EXPECT_EQ(results->Label1->text().toStdString(), ResultListHeading);
        results->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hideWindowsOf(window);
    }
}

// The print dialog offers a PDF file in the tournament folder named after the tournament, the
// report and the round; the dialog itself asks before it replaces a file that exists.
TEST(DeskPrintTest, PrintToAFileSuggestsAFileOfTheTournamentAndTheReport) {
    struct OfferedFiles : ScriptedDialogs {
        QStringList files, documents;
        bool choosePrinter(Printer& printer) override {
            auto* qt = dynamic_cast<QtPrinter*>(&printer);
            if (qt) {
                files << qt->qprinter().outputFileName();
                documents << qt->qprinter().docName();
            }
            return false;
        }
    };
    test::Harness<RealFileSystem, OfferedFiles> desk(DateTime{2024, 5, 17, 14, 30, 0});
    OfferedFiles& dialogs = desk.dialogs;
    hovedmenu window{desk.services};
    twelvePlayers(window.tournament(), true);
    struct Case {
        const char* item;
        const char* document;
    };
    const Case cases[] = {
        {"print_stilling", "Y143 standings round 1"},
        {"print_spillere2", "Y143 master list"},
        {"print_spillere", "Y143 players by name"},
        {"print_program1", "Y143 program by table round 1"},
        {"print_program2", "Y143 program by player round 1"},
    };
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        dialogs.files.clear();
        dialogs.documents.clear();
        window.findChild<QAction*>(c.item)->trigger();
        if (!window.Frame3->isHidden()) window.Command3->click();  // the round selector
        ASSERT_EQ(dialogs.documents.size(), 1);
        EXPECT_EQ(dialogs.documents[0].toStdString(), c.document);
        if (noPrinter) {
            EXPECT_EQ(dialogs.files[0].toStdString(),
                      desk.dir.file(std::string(c.document) + ".pdf"));
        }
    }
}

// Small things of the look: the standings grid's heading row keeps its own colours in the green
// window, the round selector's buttons keep their own width, and the inquiry's prompt has room
// around its text.
TEST_F(DeskTest, HeadingsButtonsAndPromptsHaveTheirOwnRoom) {
    action("vis_stilling")->trigger();
    auto* standings = window.findChild<frmStilling*>();
    ASSERT_NE(standings, nullptr);
    const QColor green(0, 128, 0);
    ASSERT_EQ(standings->palette().color(QPalette::Window), green);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
        EXPECT_NE(standings->Grid1->horizontalHeader()->palette().color(role), green) << role;
    }

    action("vis_program1")->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.Frame3->isHidden());
    EXPECT_LT(window.Command3->width() + window.Command8->width(), window.Frame3->width() / 2);
    window.Command8->click();

    auto* inquiry = open<frmInq>("foresp");
    ASSERT_NE(inquiry, nullptr);
    inquiry->Option3->click();
    const int text = inquiry->Pic2->fontMetrics().horizontalAdvance(inquiry->Pic2->text());
    EXPECT_GE(inquiry->Pic2->contentsRect().width(), text + 4);
}

// The start window is wide enough for its whole menu bar, and the ReadMe menu's separators are
// plain lines without a caption beside them.
TEST(DeskStartTest, TheStartWindowShowsItsWholeMenuBar) {
    test::Harness<> desk(DateTime{2024, 5, 17, 14, 30, 0});
    hovedmenu window{desk.services};
    window.show();
    QCoreApplication::processEvents();
    QMenuBar* bar = window.menuBar();
    for (QAction* item : bar->actions()) {
        SCOPED_TRACE(item->text().toStdString());
        const QRect place = bar->actionGeometry(item);
        EXPECT_FALSE(place.isEmpty());
        EXPECT_LE(place.right(), bar->width());
    }
    for (QAction* item : window.readMeMenu()->actions()) {
        if (!item->isSeparator()) continue;
        EXPECT_TRUE(item->text().isEmpty()) << item->objectName().toStdString();
    }
}

// In the register a number typed into the number box and Enter transfer that player's row, as a
// click on the row does: Change waits for the corrections, Delete and Re-entry ask at once.
TEST_F(DeskTest, ANumberTypedInTheRegisterTransfersThePlayer) {
    auto* players = open<frmSpillere>("pln");
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(becomesActive(players));
    ASSERT_EQ(players->mode(), RegisterMode::Change);
    struct Case {
        QRadioButton* option;
        const char* typed;
        const char* name;      // in the fields after Enter (a cancelled question empties them)
        const char* question;  // the title of the confirmation asked at once, "" for none
    };
    const Case cases[] = {
        {players->Option1, "5", "Player 5", ""},
        {players->Option2, "12", "", "Deletion of player"},
        {players->Option3, "3", "", "Re-entry of player"},
        {players->Option1, "13", "", ""},
        {players->Option2, "x", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.option->click();
        players->Text2->clear();
        dialogs.clearShown();
        players->Text1->setFocus();
        QTest::keyClicks(players->Text1, c.typed);
        QTest::keyClick(players->Text1, Qt::Key_Return);
        EXPECT_EQ(players->Text2->text().toStdString(), c.name);
        const std::string title = dialogs.shown().empty() ? "" : dialogs.shown().front().title;
        EXPECT_EQ(title, c.question);
        // The questions are cancelled: nothing is changed, deleted or re-entered.
        EXPECT_EQ(window.tournament().player(5).name, "Player 5");
        EXPECT_EQ(window.tournament().player(12).dropOutRound, 0);
    }
    // In Change mode the next Enter carries out the change of the player transferred.
    players->Option1->click();
    players->Text1->setFocus();
    QTest::keyClicks(players->Text1, "5");
    QTest::keyClick(players->Text1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), players->Text2);
    players->Text2->setText("Player Five");
    QTest::keyClick(players->Text2, Qt::Key_Return);
    EXPECT_EQ(window.tournament().player(5).name, "Player Five");
}

// After the rounds box of the creation the summary window has the keyboard, on Accept.
TEST_F(DeskTest, TheCreationSummaryHasTheKeyboardAfterTheRoundsBox) {
    QtDialogs real(&window);
    Services withBoxes{fs, real, clock, random, dir.path(), dir.file("A")};
    QList<QWidget*> owners;
    real.setRunner([&](QDialog& box) {
        owners << box.parentWidget();
        // A window manager that hands the keyboard to the main window whenever a box closes.
        window.activateWindow();
        if (auto* input = qobject_cast<QInputDialog*>(&box)) {
            input->setTextValue(input->labelText().startsWith("Name") ? "Autumn Cup" : "8");
            return int(QDialog::Accepted);
        }
        return int(QMessageBox::Ok);
    });
    frmCreate* creation = frmCreate::StartCreation(withBoxes, &window);
    ASSERT_NE(creation, nullptr);
    ASSERT_TRUE(becomesActive(creation));
    creation->Command1->click();  // OK: the rounds box, then the summary
    ASSERT_FALSE(creation->Command3->isHidden());
    ASSERT_EQ(owners.size(), 2);
    EXPECT_EQ(owners[0], &window);  // the name is asked before the window exists
    EXPECT_EQ(owners[1], creation);
    EXPECT_TRUE(becomesActive(creation));
    EXPECT_EQ(QApplication::focusWidget(), creation->Command3);
    creation->close();
}

// The boxes of the program as the window manager runs them: when a box closes, its parent's
// window is active again. Every box is answered OK, and its parent is noted.
struct BoxesOfTheDesk {
    QtDialogs boxes;
    QList<QPointer<QWidget>> owners;
    QStringList texts;

    BoxesOfTheDesk() {
        boxes.setRunner([this](QDialog& box) {
            owners << box.parentWidget();
            if (auto* message = qobject_cast<QMessageBox*>(&box)) texts << message->text();
            if (QWidget* parent = box.parentWidget()) parent->window()->activateWindow();
            return int(QMessageBox::Ok);
        });
    }
};

// A message box belongs to the window that showed it, and that window is active again after it:
// the register after "Please confirm" of a late enrolment and after "Too late to enrol".
TEST(DeskBoxesTest, AMessageBoxBelongsToTheWindowThatShowedIt) {
    struct Case {
        const char* what;
        bool roundCompleted;
        std::function<void(frmSpillere&)> act;
        QStringList texts;
    };
    const Case cases[] = {
        {"late enrolment",
         false,
         [](frmSpillere& w) {
             QTest::keyClicks(w.Text2, "Late Comer");
             w.Command1->click();
         },
         {"A new enrolment now means that you have\nto draw round 1 again and the match\nprogram "
          "will be deleted.\nPlease confirm.",
          "Match program for round 1 has been deleted"}},
        {"enrolment closed",
         true,
         [](frmSpillere& w) { w.Option4->click(); },
         {"Too late to enrol new players"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RealFileSystem fs;
        BoxesOfTheDesk desk;
        FixedClock clock{DateTime{2024, 5, 17, 14, 30, 0}};
        Random random;
        Services services{fs, desk.boxes, clock, random, dir.path(), dir.file("A")};
        hovedmenu window{services};
        desk.boxes.setParent(&window);
        twelvePlayers(window.tournament(), c.roundCompleted);
        window.showMaximized();
        window.activateWindow();
        ASSERT_TRUE(becomesActive(&window));
        window.findChild<QAction*>("pln")->trigger();
        auto* players = window.findChild<frmSpillere*>();
        ASSERT_NE(players, nullptr);
        ASSERT_TRUE(becomesActive(players));
        desk.owners.clear();
        desk.texts.clear();
        c.act(*players);
        EXPECT_EQ(desk.texts, c.texts);
        for (const QPointer<QWidget>& owner : desk.owners) EXPECT_EQ(owner, players);
        EXPECT_TRUE(becomesActive(players));
        EXPECT_TRUE(players->isVisible());
        hideWindowsOf(window);
    }
}

}  // namespace
}  // namespace quorvane
