/*
 * Asks the inquiry window its questions about a tournament of three players after one round, and
 * compares the answers line by line. The chosen option decides which number fields are enabled and
 * whether the answer comes at once or only after a number and the button or Enter. A refused
 * number empties the answer and puts the focus on the field at fault. The window works on the
 * tournament of the fixture itself, so standings computed after it was opened are seen as well.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "pairing/Standings.h"
#include "platform/Dialogs.h"
#include "ui/frmInq.h"

namespace quorvane {
namespace {

class frmInqTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.code = "B200";
        t.roundState.partnerCode = "B200";
        t.session.tournamentLoaded = true;
        t.setup.pointsBye = 6;
        for (const char* name : {"Anna Berg", "Bo Carlsen", "Carl Dahl"}) {
            // The count is read before the player is added, so the numbers run 1, 2, 3.
            t.players.push_back({t.playerRecordCount() + 1, name, 0, 0, 0, ""});
        }
        // Makes Bo a drop-out as well as the player with the bye, so one player serves both lists.
        t.player(2).dropOutRound = 2;
        t.sizeArrays();
        // The arguments are round, column, player and value: in round 1 player 1 met player 3 and
        // got 3 points, and the next lines give the same match from the other side.
        t.scoreSheet.set(1, Opponent, 1, 3);
        t.scoreSheet.set(1, Points, 1, 3);
        t.scoreSheet.set(1, Opponent, 3, 1);
        t.scoreSheet.set(1, Points, 3, 0);
        // A bye has the marker where the opponent's number would be, and the 6 points are those
        // set as pointsBye.
        t.scoreSheet.set(1, Opponent, 2, ByeMarker);
        t.scoreSheet.set(1, Points, 2, 6);
        t.roundState.currentRound = 1;
        t.roundState.roundsCompleted = 1;
        window = std::make_unique<frmInq>(t);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
    // Blank lines are kept by the split, so they appear as empty strings in the expected lists.
    QStringList answer() { return window->Pic1->toPlainText().split('\n'); }
    void choose(const char* option) { window->findChild<QRadioButton*>(option)->click(); }
    // Sends real key presses, which pass through the limits of the field as a user's would, and
    // then presses the button. Text2 is left alone, so a second number must be entered beforehand.
    void show(const QString& typed) {
        window->Text1->clear();
        QTest::keyClicks(window->Text1, typed);
        window->findChild<QPushButton*>("Command1")->click();
    }

    // Declared before the window, which uses it, and so destroyed after it.
    Tournament t;
    std::unique_ptr<frmInq> window;
};

TEST_F(frmInqTest, OpensWithTheByesAndTheNumberFieldDisabled) {
    EXPECT_EQ(window->windowTitle(), "Inquiries");
    EXPECT_EQ(answer(), (QStringList{"", " Byes up to now", "", "  1 (  2) Bo Carlsen"}));
    EXPECT_TRUE(window->findChild<QRadioButton*>("Option2")->isChecked());
    EXPECT_FALSE(window->findChild<QLineEdit*>("Text1")->isEnabled());
    EXPECT_FALSE(window->findChild<QPushButton*>("Command1")->isEnabled());
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(),
              "All match results for a completed round: See the match program by table.");
}

TEST_F(frmInqTest, WhoMetWhoAnswersForTheTypedNumberAndRefusesOthers) {
    choose("Option3");
    EXPECT_EQ(window->findChild<QLabel*>("Pic2")->text(), " Enter player no.");
    EXPECT_TRUE(window->Text1->isEnabled());
    EXPECT_TRUE(window->Command1->isEnabled());
    // The number is read as 1, but the heading repeats it as typed, with its leading zero.
    show("01");
    EXPECT_EQ(answer(), (QStringList{"(01) Anna Berg has met:", "", " 1 3-0 (  3) Carl Dahl"}));
    // With three players, 4 is just past the end, 0 just before the start, and x is no number.
    for (const char* typed : {"4", "0", "x"}) {
        SCOPED_TRACE(typed);
        show(typed);
        EXPECT_EQ(window->Pic1->toPlainText(), "");
        EXPECT_EQ(window->focusWidget(), window->Text1);
    }
    // The Enter key in the field shows the answer too.
    window->Text1->clear();
    QTest::keyClicks(window->Text1, "2");
    QTest::keyClick(window->Text1, Qt::Key_Return);
    EXPECT_EQ(answer(), (QStringList{"(2) Bo Carlsen has met:", "", " 1 6-0 (BYE)"}));
}

TEST_F(frmInqTest, DropOutsAndBackToByes) {
    choose("Option4");
    EXPECT_EQ(answer(), (QStringList{"", " Drop-outs", "", "  2 Bo Carlsen"}));
    EXPECT_FALSE(window->Text1->isEnabled());
    choose("Option2");
    EXPECT_EQ(answer()[1], " Byes up to now");
}

TEST_F(frmInqTest, ExplainStandingsShowsThePlayersLineAndWhyOneRanksAboveTheOther) {
    // The fixture only fills the score sheet; the ranks and points explained here come from this
    // call.
    ComputeStandings(t);
    choose("Option5");
    EXPECT_EQ(window->Pic2->text(), " Enter player no.");
    EXPECT_TRUE(window->Text1->isEnabled());
    EXPECT_TRUE(window->Text2->isEnabled());
    EXPECT_TRUE(window->Command1->isEnabled());
    EXPECT_EQ(window->focusWidget(), window->Text1);
    show("3");
    // Carl's only opponent is Anna with 3 match points. She played the one round there was, so her
    // points count without uplift and the sum is 3. Adding 0.5 and cutting down leaves a whole
    // number unchanged, hence 3.
    EXPECT_EQ(
        answer(),
        QStringList({"(3) Carl Dahl", "Standings after round 1: rank 2", "",
                     " 1 (  1) Anna Berg, 0 points for the round", "   his match points 3",
                     "   played 1 of 1 round: no uplift", "   adds 3, sum 3", "", "Match points: 0",
                     "Sum of the opponents: 3", "No own uplift: 1 of 1 round played",
                     "Rounded half up: 3 + 0.5 = 3.5, down to 3", "Resistance points: 3"}));
    // With a second number, both explanations and the verdict; Enter in the field shows it.
    QTest::keyClicks(window->Text2, "1");
    QTest::keyClick(window->Text2, Qt::Key_Return);
    EXPECT_EQ(answer().last(), "1 ranks above 3: match points 3 to 0");
    EXPECT_EQ(answer().first(), "(3) Carl Dahl");

    struct Refusal {
        const char* first;
        const char* second;
        // The field that must have the focus after the refusal, which tells the user which of the
        // two numbers is wrong.
        const char* focus;
    };
    // The last pair is refused because 03 is the same player as 3: the numbers are compared, not
    // the texts.
    for (const Refusal& r : {Refusal{"4", "", "Text1"}, Refusal{"x", "1", "Text1"},
                             Refusal{"3", "9", "Text2"}, Refusal{"3", "03", "Text2"}}) {
        SCOPED_TRACE(std::string(r.first) + " " + r.second);
        window->Text2->clear();
        // Typed before show, because show presses the button.
        QTest::keyClicks(window->Text2, r.second);
        show(r.first);
        EXPECT_EQ(window->Pic1->toPlainText(), "");
        EXPECT_EQ(window->focusWidget()->objectName().toStdString(), r.focus);
    }
    // The other choices take the second number away.
    choose("Option3");
    EXPECT_FALSE(window->Text2->isEnabled());
    EXPECT_EQ(window->Text2->text(), "");
    show("1");
    EXPECT_EQ(answer()[0], "(1) Anna Berg has met:");
}

TEST_F(frmInqTest, PrintIsThereOnlyWithAPrinterDialog) {
    EXPECT_EQ(window->Command3->text(), "&Print");
    EXPECT_FALSE(window->Command3->isEnabled());
    ScriptedDialogs dialogs;
    // The window of the fixture was made without dialogs, so its Print stays disabled; this one
    // shows the same tournament and has them.
    frmInq withDialogs(t, nullptr, &dialogs);
    EXPECT_TRUE(withDialogs.Command3->isEnabled());
    // Cancelling the font dialog ends the printout without a message.
    dialogs.answerFont(std::nullopt);
    withDialogs.Command3->click();
    // The queued font answer has been used, so the dialog was really asked before the printout
    // ended.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace quorvane
