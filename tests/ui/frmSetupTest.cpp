/*
 * Drives the setup window with simulated clicks and keys, then compares its boxes, the Tournament
 * in memory and the data files on disk. Three tests build the window directly on the fixture's
 * Tournament, while the other two open it from the main window, which loads a Tournament of its
 * own from files the test writes first. Edits stay in the boxes until Save, except for a scoring
 * change confirmed after round 1 has results, which is applied and saved at once. A saved window
 * is deleted through a posted event, so tests flush those events before they check that it is gone
 * or look up a new one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "store/TournamentStore.h"
#include "ui/frmResult.h"
#include "ui/frmRunde.h"
#include "ui/frmSetup.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// A plain struct built inside each test instead of a gtest fixture class, so a test can pick its
// starting state with the constructor argument. The windows work on t directly, so the fixture
// must be declared before them and outlive them.
struct SetupFixture : test::Harness<> {
    Tournament t;

    // A tournament of four players, round 1 drawn; with a result at table 1 when asked.
    explicit SetupFixture(bool roundOneResult = false) {
        t.code = "S300";
        t.roundState.partnerCode = "S300";
        t.setup.name = "Summer Cup";
        t.setup.maxRounds = 12;
        t.session.tournamentLoaded = true;
        for (int p = 1; p <= 4; ++p) {
            PlayerRecord record;
            record.number = p;
            record.name = "Player " + std::to_string(p);
            t.players.push_back(record);
        }
        // Sizing comes before the matchTable.set calls below, which write into the table.
        t.sizeArrays();
        BuildFileNames(t);
        if (roundOneResult) {
            t.roundState.currentRound = 1;
            for (int table = 1; table <= 2; ++table) {
                t.matchTable.set(1, TableNumber, table, table);
                // Pairs neighbours: table 1 gets players 1 and 2, table 2 gets players 3 and 4.
                t.matchTable.set(1, PlayerA, table, 2 * table - 1);
                t.matchTable.set(1, PlayerB, table, 2 * table);
            }
            // Only table 1 has a result, 6-3. Table 2 stays open, so the tests show that one
            // result is enough to make a scoring change a late one.
            t.matchTable.set(1, ResultA, 1, 6);
            t.matchTable.set(1, ResultB, 1, 3);
        }
    }
};

// Gathers all 15 row labels, numbered from 1, so that one comparison covers the whole column and a
// failure prints both lists.
QStringList labels(const frmSetup& window) {
    QStringList list;
    for (int row = 1; row <= 15; ++row) list << window.rowLabel(row);
    return list;
}

TEST(frmSetupTest, ShowsTheSetupAndTogglesTheScoringSystem) {
    SetupFixture f;
    frmSetup window(f.t, f.services);
    window.show();
    // findChild returns null for a name that does not exist. The ASSERT ends the test here, before
    // the lines below dereference such a pointer.
    for (int box = 1; box <= 19; ++box) {
        ASSERT_TRUE(window.findChild<QLineEdit*>(QString("Text%1").arg(box))) << box;
    }
    auto* text6 = window.findChild<QLineEdit*>("Text6");
    EXPECT_EQ(window.findChild<QLineEdit*>("Text1")->text(), "S300");
    EXPECT_EQ(window.findChild<QLineEdit*>("Text2")->text(), "N/A");
    // The fixture never sets setup.rounds, so this is the value a fresh Tournament brings along.
    // The maximum of 12 in the row 4 label does come from the fixture.
    EXPECT_EQ(window.findChild<QLineEdit*>("Text4")->text(), "8");
    EXPECT_EQ(text6->text(), "No");
    EXPECT_EQ(window.rowLabel(4), "Number of rounds (max 12)");
    EXPECT_EQ(window.rowLabel(15), "Name of number system ");
    EXPECT_FALSE(window.Text10->isVisible());
    EXPECT_FALSE(window.Text16->isVisible());

    QTest::mouseClick(text6, Qt::LeftButton);
    EXPECT_EQ(text6->text(), "Yes");
    EXPECT_TRUE(window.Text10->isVisible());
    EXPECT_TRUE(window.Text16->isVisible());
    // The click also fills the point boxes with starting values, so the user does not begin with
    // empty ones.
    EXPECT_EQ(window.Text7->text(), "10");
    EXPECT_EQ(window.Text17->text(), "3");
    // Rows 7 to 11 carry the point labels now. Row 15, which had a label under plain scoring, is
    // blank until the tournament is marked as sanctioned.
    EXPECT_EQ(labels(window),
              (QStringList{"Tournament Code", "Tournament Code 2", "Tournament Name",
                           "Number of rounds (max 12)", "Max duels per match", "Points Conversion",
                           "Points for win 2-0", "Points for win 2-1", "Points for win 1-0",
                           "Points for a draw", "Points for bye", "Rated Tournament",
                           "DC Sanctioned Tournament", "DC Event Number", ""}));

    QTest::mouseClick(window.Text13, Qt::LeftButton);
    EXPECT_EQ(window.Text13->text(), "Yes");
    EXPECT_EQ(window.Text19->text(), "DC-Number");
    EXPECT_EQ(window.Text14->text(), "");
    QTest::mouseClick(window.Text12, Qt::LeftButton);
    EXPECT_EQ(window.Text12->text(), "Yes");
    EXPECT_TRUE(f.dialogs.shown().empty());
    // The clicks changed only the boxes. The tournament keeps plain scoring because Save was not
    // pressed.
    EXPECT_EQ(f.t.setup.pointsConversion, 0);
}

TEST(frmSetupTest, SaveStopsAtTheBadBoxThenSavesAndCloses) {
    SetupFixture f;
    // Allocated on the heap because the window deletes itself after a successful Save; a local
    // variable would then be destroyed twice. The QPointer turns null at the deletion, which is
    // how the test sees it.
    auto* window = new frmSetup(f.t, f.services);
    QPointer<frmSetup> guard(window);
    window->show();
    window->activateWindow();
    QSignalSpy saved(window, &frmSetup::setupSaved);
    window->Text3->clear();
    QTest::keyClicks(window->Text3, "Renamed Cup");
    QTest::mouseClick(window->Text6, Qt::LeftButton);
    window->Text16->setText("5");  // 2-0 minus 2-1 is 2
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    ASSERT_TRUE(guard);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->focusWidget(), window->Text16);
    // The new name was valid, yet it is not taken over either: one bad box stops the whole Save,
    // with no file written and no signal sent.
    EXPECT_EQ(f.t.setup.name, "Summer Cup");
    EXPECT_FALSE(f.dir.exists("S300fast.dat"));
    EXPECT_EQ(saved.count(), 0);

    window->Text16->setText("2");
    window->Text4->setText("99999");  // too big for the box: ignored
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    // No event loop runs in the test, so the posted deletion has to be delivered by hand. Without
    // this line the guard would still point to the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(f.t.setup.name, "Renamed Cup");
    EXPECT_EQ(f.t.setup.rounds, 8);
    EXPECT_EQ(f.t.setup.pointsConversion, 1);
    // The expected text comes from the same function the store offers, so this proves that file
    // and memory agree, not that the file format is right.
    EXPECT_EQ(f.dir.read("S300fast.dat"), setupFileText(f.t.setup));
}

TEST(frmSetupTest, LateChangeCancelledThenAccepted) {
    SetupFixture f(true);
    frmSetup window(f.t, f.services);
    window.show();
    // The answer is queued before the click because the question appears and is answered while the
    // click is being handled.
    f.dialogs.answerNext(Button::Cancel);
    QTest::mouseClick(window.Text6, Qt::LeftButton);
    EXPECT_EQ(window.Text6->text(), "No");
    EXPECT_EQ(f.t.matchTable.get(1, ResultA, 1), 6);
    EXPECT_FALSE(f.dir.exists("S300fast.dat"));

    f.dialogs.answerNext(Button::Ok);
    QTest::mouseClick(window.Text6, Qt::LeftButton);
    EXPECT_EQ(window.Text6->text(), "Yes");
    EXPECT_EQ(f.t.matchTable.get(1, ResultA, 1), 0);
    EXPECT_EQ(f.t.setup.pointsConversion, 1);
    EXPECT_TRUE(f.dir.exists("S300fast.dat"));
    // The list was not cleared in between: the cancelled question, the accepted question and the
    // confirmation make three, so the confirmation has index 2.
    ASSERT_EQ(f.dialogs.shown().size(), 3u);
    EXPECT_EQ(f.dialogs.shown()[2].text, "OK, match results for round 1 have been deleted");

    // Cancel keeps what the late change already saved.
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(f.t.setup.pointsConversion, 1);
}

TEST(frmSetupTest, TheSetupMenuOpensTheWindowOnTheOpenTournament) {
    SetupFixture f;
    // The main window reads its tournament from these files. Here f.t only supplies the setup
    // text, and later changes show up in main.tournament(), not in f.t.
    f.dir.write("S300rund.dat", "0\r\n0\r\n0\r\n\"S300\"\r\n0\r\n");
    f.dir.write("S300fast.dat", setupFileText(f.t.setup));
    hovedmenu main(f.services);
    main.show();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    // Typed in lower case and without the Enter key: the tournament must be loaded as soon as the
    // last character is in.
    QTest::keyClicks(main.Text1, "s300");
    ASSERT_TRUE(main.tournament().session.tournamentLoaded);
    auto* su = main.findChild<QAction*>("su");
    ASSERT_TRUE(su);
    su->trigger();
    auto* window = main.findChild<frmSetup*>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Text3->text(), "Summer Cup");
    su->trigger();
    EXPECT_EQ(main.findChildren<frmSetup*>().size(), 1);
    window->Text3->setText("Autumn Cup");
    window->Command2->click();
    EXPECT_EQ(main.tournament().setup.name, "Autumn Cup");
    // Until this runs, the closed window is still a child of main, and the findChild below could
    // return it instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The Enter key presses the default button "&Save".
    su->trigger();
    QPointer<frmSetup> again = main.findChild<frmSetup*>();
    ASSERT_TRUE(again);
    QApplication::setActiveWindow(again);
    again->Text4->setText("6");
    QTest::keyClick(again->Text4, Qt::Key_Return);
    EXPECT_EQ(main.tournament().setup.rounds, 6);
    EXPECT_FALSE(again->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(frmSetupTest, SaveRefusesANewScoringSystemOnceRoundOneHasResults) {
    // The window is not modal: it is opened before the draw and Points Conversion is clicked,
    // then round 1 is drawn and given a result from the main window, and only then is Save
    // pressed. The result was stored under plain scoring, so the system may not change.
    SetupFixture f;
    f.t.setup.rounds = 2;
    const std::string setupBytes = setupFileText(f.t.setup);
    f.dir.write("S300rund.dat", "0\r\n0\r\n0\r\n\"S300\"\r\n0\r\n");
    f.dir.write("S300fast.dat", setupBytes);
    f.dir.write("S300delt.dat", playersFileText(f.t));
    hovedmenu main(f.services);
    main.show();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    QTest::keyClicks(main.Text1, "S300");
    ASSERT_TRUE(main.tournament().session.tournamentLoaded);
    // A reference, not a copy, so every later check sees the live state of the main window's
    // tournament.
    const Tournament& t = main.tournament();

    main.findChild<QAction*>("su")->trigger();
    QPointer<frmSetup> setup = main.findChild<frmSetup*>();
    ASSERT_TRUE(setup);
    QTest::mouseClick(setup->Text6, Qt::LeftButton);
    ASSERT_EQ(setup->Text6->text(), "Yes");

    main.findChild<QAction*>("the_draw")->trigger();
    auto* runde = main.findChild<frmRunde*>();
    ASSERT_TRUE(runde);
    QTest::mouseClick(runde->Command1, Qt::LeftButton);
    ASSERT_EQ(t.roundState.currentRound, 1);
    runde->close();

    main.findChild<QAction*>("kamp_res")->trigger();
    auto* entry = main.findChild<frmResult*>();
    ASSERT_TRUE(entry);
    QApplication::setActiveWindow(entry);
    QTest::keyClicks(entry->Text2, "1");
    QTest::keyClicks(entry->Text3, "6");
    QTest::keyClicks(entry->Text4, "3");
    // Typing may have moved the focus to another box, so Return goes to whichever widget has it
    // now. Text4 is the fallback when no widget has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                : static_cast<QWidget*>(entry->Text4),
                    Qt::Key_Return);
    QTest::mouseClick(entry->Command2, Qt::LeftButton);
    // The refusal depends on this, so the test stops here if the result was not stored.
    ASSERT_TRUE(roundOneHasResults(t));
    // Snapshots taken just before the refused Save. They are compared afterwards to show that
    // neither the tables nor the files were touched.
    const std::string matches = matchTableFileText(t);
    const std::string scores = scoreSheetFileText(t);
    const bool validate = t.session.validateResults;
    const std::string matchBytes = f.dir.read("S300kamp.dat");

    // Drops messages from the draw and the result entry, so that the count of one below belongs to
    // Save alone.
    f.dialogs.clearShown();
    setup->Text3->setText("Winter Cup");
    setup->Command2->click();
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].text, "You can't change the scoring system now");
    EXPECT_EQ(f.dialogs.shown()[0].icon, Icon::None);
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(t.setup.pointsConversion, 0);
    EXPECT_EQ(t.setup.name, "Summer Cup");
    EXPECT_EQ(t.session.validateResults, validate);
    EXPECT_EQ(matchTableFileText(t), matches);
    EXPECT_EQ(scoreSheetFileText(t), scores);
    EXPECT_EQ(f.dir.read("S300fast.dat"), setupBytes);
    EXPECT_EQ(f.dir.read("S300kamp.dat"), matchBytes);
    // The window shows the scoring system kept; a second Save takes the new name.
    EXPECT_EQ(setup->Text6->text(), "No");
    EXPECT_FALSE(setup->Text10->isVisible());
    f.dialogs.clearShown();
    // The refusal put Text6 back to "No", which matches the stored scoring, so this Save passes
    // without a message and takes the name still in Text3.
    setup->Command2->click();
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(t.setup.name, "Winter Cup");
    EXPECT_EQ(t.setup.pointsConversion, 0);
    EXPECT_EQ(matchTableFileText(t), matches);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace quorvane
