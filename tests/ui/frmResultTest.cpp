/*
 * Drives the result window by simulated typing and clicks. The fixture completes round 1, draws
 * round 2 and opens the window on the same tournament object, so the tests type through the boxes
 * and then read the match table, the score sheet, the list and the recorded dialogs. Some tests
 * follow a typed result to disk: without Auto Save it goes to a journal, a save writes the array
 * files and removes the journal, and after a kill the journal is replayed into the reopened
 * tournament. Focus checks depend on the window being active, which is why the fixture waits for
 * that.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "session/ResultJournal.h"
#include "store/TournamentStore.h"
#include "ui/frmResult.h"

namespace quorvane {
namespace {

using test::drawRound;
using test::makeTournament;
using test::Scoring;

// Walks the standings, whose ranks start at 1, for the player's points. Returns -1 for a player
// who is not listed, since 0 is a real score.
int pointsOf(const Tournament& t, int player) {
    for (int rank = 1; rank <= t.standings.size(); ++rank) {
        if (t.standings.at(rank).playerNumber == player) return t.standings.at(rank).points;
    }
    return -1;
}

// 26 players: round 1 completed with 3-3 at every table, round 2 drawn at 12 tables with no
// result yet.
class frmResultTest : public ::testing::Test, public test::Harness<> {
protected:
    frmResultTest() {}

    void SetUp() override { prepare(Scoring::ThreeOneZero); }
    // Takes the window down before the tournament and services it was built on; QPointer makes
    // this harmless when the window has already deleted itself.
    void TearDown() override { delete window.data(); }

    // Builds the whole starting state and may be called again in a test for another scoring. The
    // old window goes first because it works on the tournament that is replaced here, and the new
    // one comes last so that it opens on the finished state.
    void prepare(Scoring scoring) {
        delete window.data();
        tournament = makeTournament(26, scoring);
        BuildFileNames(tournament);
        drawRound(tournament);
        // 26 players fill 13 tables, so this completes round 1. The count of completed rounds and
        // the standings are then brought up to date by hand before the next draw.
        for (int table = 1; table <= 13; ++table) RecordResult(tournament, 1, table, 3, 3);
        tournament.roundState.roundsCompleted = 1;
        tournament.closePlayerList();
        ComputeStandings(tournament);
        // The tests count on table n pairing player 2n with player 2n - 1: table 3 has 6 and 5,
        // table 12 has 24 and 23. Players 25 and 26 have no table in this round.
        drawRound(tournament, 12);
        window = new frmResult(tournament, services);
        window->show();
        // Qt gives keyboard focus only to an active window. The wait's result is dropped, so
        // preparing goes on even if activation times out.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.data());
    }

    template <typename T>
    T* control(const char* name) {
        return test::control<T>(window.data(), name);
    }
    QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    QString pic(const char* name) { return control<QLabel>(name)->text(); }

    // Types a whole result as the director does and presses Enter.
    void enter(const char* table, const char* first, const char* second,
               const char* earlierRound = nullptr) {
        // No earlier round means the current one. keyClicks adds to what a box holds, so this
        // relies on the boxes being empty, as they are after an accepted result.
        if (earlierRound) {
            control<QRadioButton>("Option2")->click();
            QTest::keyClicks(box("Text1"), earlierRound);
        }
        QTest::keyClicks(box("Text2"), table);
        QTest::keyClicks(box("Text3"), first);
        QTest::keyClicks(box("Text4"), second);
        control<QPushButton>("Command1")->click();
    }

    QStringList listLines() {
        QStringList lines;
        auto* list = control<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }

    Tournament tournament;
    QPointer<frmResult> window;
};

TEST_F(frmResultTest, OpensWithItsControlsHintsAndRemainingTables) {
    EXPECT_EQ(window->windowTitle(), "Data Entry of Match Results");
    EXPECT_EQ(control<QCheckBox>("Check2")->text(), "&Auto Save");
    EXPECT_FALSE(control<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(control<QCheckBox>("Check1")->text(), "&Remaining results");
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(pic("Picture1"),
              "Auto Save not checked = faster execution\n"
              "Remaining results not checked = all matches ->");
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(control<QRadioButton>("Option2")->text(), "&Previous round");
    EXPECT_EQ(pic("Pic1"), "2");
    EXPECT_EQ(pic("Pic2"), "   Table");
    EXPECT_EQ(pic("Pic3"), "   Result");
    EXPECT_EQ(box("Text1")->maxLength(), 2);
    EXPECT_EQ(box("Text2")->maxLength(), 3);
    EXPECT_EQ(box("Text3")->maxLength(), 1);
    EXPECT_TRUE(control<QLabel>("Pic8")->isHidden());
    EXPECT_EQ(control<QPushButton>("Command1")->text(), "&Enter");
    EXPECT_TRUE(control<QPushButton>("Command1")->isDefault());
    EXPECT_EQ(control<QPushButton>("Command2")->text(), "Save and E&xit");
    EXPECT_EQ(pic("Label1"), "Table Result  Players ");
    QStringList lines = listLines();
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "  1       Player 2 - Player 1               ");
    EXPECT_TRUE(box("Text2")->hasFocus());
}

TEST_F(frmResultTest, PointsConversionIsNamedInTheHints) {
    prepare(Scoring::Conversion);
    EXPECT_TRUE(pic("Picture1").endsWith("\n\nPoints Conversion is active"));
}

TEST_F(frmResultTest, Table12TypedDigitByDigitShowsTable1ThenTable12) {
    // Names are looked up after each keystroke, so the 1 of 12 briefly counts as table 1.
    QTest::keyClicks(box("Text2"), "1");
    EXPECT_EQ(pic("Pic4"), "Player 2");
    EXPECT_EQ(pic("Pic5"), "Player 1");
    QTest::keyClicks(box("Text2"), "2");
    EXPECT_EQ(pic("Pic4"), "Player 24");
    EXPECT_EQ(pic("Pic5"), "Player 23");
}

TEST_F(frmResultTest, TablesNotDrawnNowShowNoNamesAndKeepTheFocus) {
    // 13 was a table in round 1 but not in round 2, 14 was in neither, and 0 lies below the first
    // table.
    for (const char* table : {"13", "14", "0"}) {
        SCOPED_TRACE(table);
        box("Text2")->clear();
        QTest::keyClicks(box("Text2"), table);
        EXPECT_EQ(pic("Pic4"), "");
        EXPECT_EQ(pic("Pic5"), "");
        EXPECT_TRUE(box("Text2")->hasFocus());
        control<QPushButton>("Command1")->click();
        EXPECT_TRUE(box("Text2")->hasFocus());
    }
    EXPECT_EQ(tournament.matchTable.get(2, ResultA, 13), 0);
}

TEST_F(frmResultTest, DigitsAreEchoedAndTheFocusMovesOn) {
    QTest::keyClicks(box("Text2"), "3");
    // Text3 takes a single digit, so the box is complete after one key and the focus can move
    // without Enter.
    QTest::keyClicks(box("Text3"), "6");
    EXPECT_EQ(pic("Pic6"), "6");
    EXPECT_TRUE(box("Text4")->hasFocus());
    QTest::keyClicks(box("Text4"), "0");
    EXPECT_EQ(pic("Pic7"), "0");
    EXPECT_TRUE(control<QLabel>("Pic8")->isHidden());
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(frmResultTest, TheDigitsNeedATableFirst) {
    box("Text3")->setFocus();
    EXPECT_TRUE(box("Text2")->hasFocus());
}

TEST_F(frmResultTest, ARefusedPairShowsTheSignBeepsAndIsNeverStored) {
    QTest::keyClicks(box("Text2"), "3");
    QTest::keyClicks(box("Text3"), "2");
    QTest::keyClicks(box("Text4"), "1");
    EXPECT_FALSE(control<QLabel>("Pic8")->isHidden());
    EXPECT_EQ(dialogs.beeps(), 1);
    // Enter on a refused pair clears the digits but keeps the table number: the good pair below is
    // typed without it and still lands at table 3.
    control<QPushButton>("Command1")->click();
    EXPECT_TRUE(control<QLabel>("Pic8")->isHidden());
    EXPECT_EQ(box("Text3")->text(), "");
    EXPECT_EQ(box("Text4")->text(), "");
    EXPECT_TRUE(box("Text3")->hasFocus());
    EXPECT_FALSE(hasResult(tournament, 2, 3));
    // A good pair typed over it is stored.
    QTest::keyClicks(box("Text3"), "4");
    QTest::keyClicks(box("Text4"), "1");
    EXPECT_TRUE(control<QLabel>("Pic8")->isHidden());
    control<QPushButton>("Command1")->click();
    EXPECT_EQ(tournament.matchTable.get(2, ResultA, 3), 4);
    EXPECT_EQ(tournament.matchTable.get(2, ResultB, 3), 1);
}

TEST_F(frmResultTest, EnterStoresRefillsTheListAndStartsOver) {
    enter("3", "6", "0");
    EXPECT_EQ(tournament.matchTable.get(2, ResultA, 3), 6);
    EXPECT_EQ(tournament.scoreSheet.get(2, Points, 6), 6);
    QStringList lines = listLines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[2], "  4      Player 8 - Player 7               ");
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) EXPECT_EQ(box(name)->text(), "");
    for (const char* name : {"Pic4", "Pic5", "Pic6", "Pic7"}) EXPECT_EQ(pic(name), "");
    EXPECT_TRUE(box("Text2")->hasFocus());
    EXPECT_FALSE(dir.exists("Y143kamp.dat"));
}

TEST_F(frmResultTest, TheEnterKeyPressesEnter) {
    QTest::keyClicks(box("Text2"), "7");
    QTest::keyClicks(box("Text3"), "1");
    QTest::keyClicks(box("Text4"), "7");
    QTest::keyClick(box("Text4"), Qt::Key_Return);
    EXPECT_EQ(tournament.matchTable.get(2, ResultA, 7), 1);
    EXPECT_EQ(tournament.matchTable.get(2, ResultB, 7), 7);
    EXPECT_TRUE(box("Text2")->hasFocus());
}

TEST_F(frmResultTest, ZeroZeroIsStoredAsNineAndShownAsZeroZero) {
    control<QCheckBox>("Check1")->click();
    EXPECT_EQ(listLines().size(), 12);
    enter("5", "0", "0");
    // 0 in the match table means no result, so a played 0-0 needs the separate value 9.
    EXPECT_EQ(tournament.matchTable.get(2, ResultA, 5), 9);
    EXPECT_EQ(tournament.matchTable.get(2, ResultB, 5), 9);
    QStringList lines = listLines();
    EXPECT_EQ(lines[4], "  5  0-0  Player 10 - Player 9");
    EXPECT_EQ(control<QListWidget>("List1")->currentRow(), 4);
    // Switching to the remaining results and back rebuilds the list from the stored 9s, which must
    // again read 0-0.
    control<QCheckBox>("Check1")->click();
    control<QCheckBox>("Check1")->click();
    EXPECT_EQ(listLines()[4], "  5  0-0  Player 10 - Player 9");
}

TEST_F(frmResultTest, ACorrectionCountsOnceTheCurrentRoundIsCompleted) {
    ASSERT_EQ(pointsOf(tournament, 5), 3);
    // Round 1 seats player 5 first and player 6 second at table 3, the other way round from round
    // 2, so 0-6 gives player 6 the 6 points.
    enter("3", "0", "6", "1");
    EXPECT_EQ(tournament.matchTable.get(1, ResultB, 3), 6);
    EXPECT_EQ(tournament.scoreSheet.get(1, Points, 6), 6);
    EXPECT_EQ(tournament.matchTable.get(2, ResultA, 3), 0);
    // Round 2 is unfinished, so closing does not raise roundsCompleted, and the standings still
    // show the 3 points from the original 3-3.
    window->close();
    EXPECT_EQ(tournament.roundState.roundsCompleted, 1);
    EXPECT_EQ(pointsOf(tournament, 5), 3);
    EXPECT_EQ(pointsOf(tournament, 6), 3);

    window = new frmResult(tournament, services);
    window->show();
    // Filling the 12 tables completes round 2. The standings now take in the correction: player 5
    // gets 0 + 3 and player 6 gets 6 + 3.
    for (int table = 1; table <= 12; ++table) enter(std::to_string(table).c_str(), "3", "3");
    window->close();
    EXPECT_EQ(tournament.roundState.roundsCompleted, 2);
    EXPECT_EQ(pointsOf(tournament, 5), 0 + 3);
    EXPECT_EQ(pointsOf(tournament, 6), 6 + 3);
}

TEST_F(frmResultTest, AnEarlierRoundMustBeCompletedAndHaveTheTable) {
    // Round 2 is the current round and unfinished, so it does not qualify as an earlier one: the
    // entry is dropped without a message or a beep, as the counts of 1 below show.
    enter("3", "6", "0", "2");
    EXPECT_TRUE(box("Text1")->hasFocus());
    EXPECT_FALSE(hasResult(tournament, 2, 3));

    // Round 3 drawn at 13 tables: table 13 exists now but not in round 2.
    for (int table = 1; table <= 12; ++table) RecordResult(tournament, 2, table, 3, 3);
    tournament.roundState.roundsCompleted = 2;
    drawRound(tournament);
    // Called directly so that the open window takes in round 3 without losing and regaining
    // activation.
    window->Form_Activate();
    enter("13", "6", "0", "2");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Invalid data, transaction cancelled");
    EXPECT_EQ(dialogs.shown()[0].title, "Invalid table number");
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(box("Text1")->hasFocus());
    // The refused 13 must not slip into the current round, where that table does exist.
    EXPECT_FALSE(hasResult(tournament, 3, 13));
}

TEST_F(frmResultTest, AutoSaveWritesBothArrayFilesAndIsUncheckedOnReactivation) {
    control<QCheckBox>("Check2")->click();
    enter("2", "3", "0");
    EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(tournament));
    EXPECT_EQ(dir.read("Y143skem.dat"), scoreSheetFileText(tournament));
    // Auto Save covers the match table and the score sheet; the round state waits for the closing
    // save.
    EXPECT_FALSE(dir.exists("Y143rund.dat"));

    // A second window takes the activation away. Check2 stays ticked meanwhile and is cleared when
    // the result window becomes active again.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(control<QCheckBox>("Check2")->isChecked());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    EXPECT_FALSE(control<QCheckBox>("Check2")->isChecked());
}

TEST_F(frmResultTest, ClosingSavesTheRoundDataAndTellsTheMainWindow) {
    QSignalSpy closed(window.data(), &frmResult::closedAfterSave);
    enter("1", "6", "3");
    control<QPushButton>("Command2")->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(tournament));
    EXPECT_EQ(dir.read("Y143rund.dat"), roundStateFileText(tournament.roundState));
    EXPECT_FALSE(dialogs.busy());
}

// The program dies while the window is open without Auto Save (the window goes without its
// closing save): the results typed come back at the next opening, and are saved.
TEST_F(frmResultTest, ResultsOfAWindowKilledBeforeItsSaveComeBackAtTheNextOpening) {
    delete window.data();
    // Puts a complete tournament on disk for OpenTournament to read later, and gives the baseline
    // for the unsaved typing.
    ASSERT_TRUE(SaveAtEnd(tournament, services));
    const std::string savedMatches = dir.read("Y143kamp.dat");
    window = new frmResult(tournament, services);
    window->show();
    enter("1", "6", "3");
    enter("2", "0", "0");
    enter("3", "0", "6", "1");  // a correction of round 1
    EXPECT_FALSE(control<QCheckBox>("Check2")->isChecked());
    ASSERT_TRUE(dir.exists("Y143jour.dat"));
    const std::string typed = matchTableFileText(tournament);
    // Deleting the object sends no close event, so the closing save does not run and on disk only
    // the journal holds the three results.
    delete window.data();  // killed: no closing save
    EXPECT_EQ(dir.read("Y143kamp.dat"), savedMatches);

    Tournament reopened;
    ASSERT_EQ(OpenTournament(reopened, services, "Y143"), OpenOutcome::Opened);
    dialogs.clearShown();
    const JournalRecovery recovery = RecoverResultJournal(reopened, services);
    EXPECT_EQ(recovery.recovered, 3);
    EXPECT_TRUE(recovery.skipped.empty());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "3 match results typed in the result window had not been saved when the program "
              "stopped. They are recorded again and saved.");
    EXPECT_EQ(dialogs.shown()[0].title, JournalRecoveryTitle);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
    EXPECT_EQ(matchTableFileText(reopened), typed);
    EXPECT_EQ(reopened.matchTable.get(2, ResultA, 2), 9);
    EXPECT_EQ(reopened.scoreSheet.get(1, Points, 6), 6);
    // Saved as the window saves on closing, and the journal is gone with the save.
    EXPECT_EQ(dir.read("Y143kamp.dat"), typed);
    EXPECT_EQ(dir.read("Y143skem.dat"), scoreSheetFileText(reopened));
    EXPECT_FALSE(dir.exists("Y143jour.dat"));

    // Nothing is recovered twice.
    dialogs.clearShown();
    Tournament again;
    ASSERT_EQ(OpenTournament(again, services, "Y143"), OpenOutcome::Opened);
    EXPECT_FALSE(RecoverResultJournal(again, services).found);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(matchTableFileText(again), typed);
}

// The journal holds what is typed since the last save of the round data: an Auto Save or the
// closing save empties it.
TEST_F(frmResultTest, TheJournalLastsUntilTheResultsAreSaved) {
    enter("1", "6", "3");
    // After the first two numbers come the table, the two players and the two digits: table 1,
    // players 2 and 1, 6-3. A further result is appended as its own line.
    EXPECT_EQ(dir.read("Y143jour.dat"), "2,2,1,2,1,6,3\r\n");
    enter("2", "3", "3");
    EXPECT_EQ(dir.read("Y143jour.dat"), "2,2,1,2,1,6,3\r\n2,2,2,4,3,3,3\r\n");
    control<QCheckBox>("Check2")->click();
    // This save covers the whole tables, so the two results typed before Auto Save was ticked are
    // on disk too and the journal can go.
    enter("3", "3", "0");
    EXPECT_FALSE(dir.exists("Y143jour.dat"));
    EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(tournament));
    control<QCheckBox>("Check2")->click();
    enter("4", "0", "3");
    EXPECT_TRUE(dir.exists("Y143jour.dat"));
    window->close();
    EXPECT_FALSE(dir.exists("Y143jour.dat"));
    EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(tournament));
    EXPECT_TRUE(dialogs.shown().empty());
}

// A result that cannot be secured is still recorded; the director is told once.
TEST_F(frmResultTest, AJournalThatCannotBeWrittenIsReportedOnce) {
    // A directory with the journal's name makes it impossible to write the file.
    std::filesystem::create_directory(dir.file("Y143jour.dat"));
    enter("1", "6", "3");
    enter("2", "3", "3");
    EXPECT_TRUE(hasResult(tournament, 2, 1));
    EXPECT_TRUE(hasResult(tournament, 2, 2));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, JournalFailureTitle);
    EXPECT_NE(dialogs.shown()[0].text.find("Check Auto Save"), std::string::npos);
}

TEST_F(frmResultTest, AnUnknownScoringSystemStoresNothingAndCloses) {
    // Changed behind the open window, which consults the setup when the result is entered.
    tournament.setup.pointsConversion = 2;
    QSignalSpy closed(window.data(), &frmResult::closedAfterSave);
    enter("1", "6", "3");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "System Error. The Setup file is invalid.\n");
    EXPECT_EQ(dialogs.shown()[0].title, "Invalid System file");
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(hasResult(tournament, 2, 1));
}

TEST_F(frmResultTest, AClickOnANameOrDigitSendsTheFocusToItsBox) {
    // The digit boxes refuse the focus without a table, so one is typed first. The cases are
    // ordered so that each click has to move the focus.
    QTest::keyClicks(box("Text2"), "4");
    struct Case {
        const char* clicked;
        const char* focus;
    } cases[] = {{"Pic6", "Text3"}, {"Pic4", "Text2"}, {"Pic7", "Text4"}, {"Pic5", "Text2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        QTest::mouseClick(control<QLabel>(c.clicked), Qt::LeftButton);
        EXPECT_TRUE(box(c.focus)->hasFocus());
    }
}

TEST_F(frmResultTest, TheAllMatchesListShowsTheTableJustEntered) {
    // 80 players: 40 tables, more than the list shows at once.
    delete window.data();
    tournament = makeTournament(80);
    BuildFileNames(tournament);
    drawRound(tournament);
    window = new frmResult(tournament, services);
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.data());
    auto* list = control<QListWidget>("List1");
    list->setCurrentRow(7);
    control<QCheckBox>("Check1")->click();
    EXPECT_EQ(list->currentRow(), 0);
    enter("35", "6", "0");
    EXPECT_EQ(list->currentRow(), 34);
    // Row 34 is current and row 14 is on top, so table 35 is the 21st row in view. For table 8 the
    // same sum would be negative, and the list stays at its first row.
    EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 35 - 21);
    enter("8", "3", "3");
    EXPECT_EQ(list->currentRow(), 7);
    EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 0);
}

TEST_F(frmResultTest, AClickOnTheRoundNumberSelectsTheCurrentRound) {
    control<QRadioButton>("Option2")->click();
    EXPECT_EQ(pic("Pic1"), "");
    EXPECT_TRUE(box("Text1")->hasFocus());
    QTest::keyClicks(box("Text1"), "1");
    // The round number stands for the current round; clicking it drops the typed earlier round and
    // moves on to the table box.
    QTest::mouseClick(control<QLabel>("Pic1"), Qt::LeftButton);
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(box("Text1")->text(), "");
    EXPECT_EQ(pic("Pic1"), "2");
    EXPECT_TRUE(box("Text2")->hasFocus());
    QTest::mouseClick(box("Text1"), Qt::LeftButton);
    EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
}

}  // namespace
}  // namespace quorvane
