/*
 * Runs the playoff window from the choice of size to the placings, and checks the text of the
 * bracket, the files and the printout. The first fixture covers seeding with a drop-out, a refused
 * size and the random draw. The second plays a bracket of sixteen to the end, naming winners both
 * by a click on a line and by a typed number. A result can be changed only until its winner has a
 * result in the next round. Results are kept on disk, so a window opened again shows the bracket
 * as it was.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "TestSupport.h"
#include "exchange/PlayoffFile.h"
#include "reports/PlayoffBracket.h"
#include "reports/ReportFixtures.h"
#include "store/PlayoffResultsFile.h"
#include "ui/frmPlayoff.h"

namespace quorvane {
namespace {

class frmPlayoffTest : public ::testing::Test, public test::Harness<> {
protected:
    frmPlayoffTest() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {}
    void SetUp() override {
        // Ranked 1..9 by number after two rounds; player 2 has dropped out.
        t = test::rankedByNumber(9, 2);
        // Eight players are left, and those after the drop-out move up one seed: seed 2 is player
        // 3, and seed 8 is player 9.
        t.player(2).dropOutRound = 2;
        window = std::make_unique<frmPlayoff>(t, services);
        // The printer collects its pages as text. It is declared before the window, so it outlives
        // the window that points to it.
        window->setPrinter(&printer);
        window->show();
    }
    // Types the size and presses the button. The field is cleared first so that a second call does
    // not add to the old digits.
    void show(const QString& typed) {
        window->Text1->clear();
        QTest::keyClicks(window->Text1, typed);
        window->findChild<QPushButton*>("Command1")->click();
    }
    QStringList bracket() { return window->Pic3->toPlainText().split('\n'); }

    Tournament t;
    TextPrinter printer;
    std::unique_ptr<frmPlayoff> window;
};

// 12 is not one of the three sizes: the bracket stays empty and no file is written, but Print
// becomes available all the same.
TEST_F(frmPlayoffTest, ARefusedNumberStillEnablesPrint) {
    EXPECT_EQ(window->windowTitle(), "Playoff");
    EXPECT_EQ(window->findChild<QLabel*>("Pic2")->text(),
              " Number of players\n     ( 4, 8 or 16 )");
    EXPECT_EQ(window->findChild<QLineEdit*>("Text1")->maxLength(), 2);
    EXPECT_FALSE(window->findChild<QPushButton*>("Command2")->isEnabled());
    show("12");
    EXPECT_EQ(window->Pic3->toPlainText(), "");
    EXPECT_TRUE(window->Command2->isEnabled());
    EXPECT_FALSE(dir.exists("qrvsepo.dat"));
    // Nothing to print yet: Print ends silently.
    window->Command2->click();
    EXPECT_TRUE(printer.pages().empty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(frmPlayoffTest, ShowsTheBracketWritesTheFileAndPrintsIt) {
    show("8");
    // A line has the seed, the player number in parentheses and the name. The seeds of each first
    // match add up to 9, and seeds 1 and 2 stand in different halves, so they can meet only in the
    // final.
    EXPECT_EQ(bracket(),
              (QStringList{"", "  1 (  1) Player 1", "  8 (  9) Player 9", "", "  5 (  6) Player 6",
                           "  4 (  5) Player 5", "", "  3 (  4) Player 4", "  6 (  7) Player 7", "",
                           "  7 (  8) Player 8", "  2 (  3) Player 3", ""}));
    ASSERT_TRUE(dir.exists("qrvsepo.dat"));
    window->Command2->click();
    ASSERT_EQ(printer.pages().size(), 1u);
    const auto& page = printer.pages()[0];
    EXPECT_EQ(page[1], "QRV 2.1  Cup 01-05-2026 at 10:00 Page 1");
    EXPECT_EQ(page[5], "               Method: By Ranking");
    EXPECT_EQ(page[8], "          1 (  1) Player 1");
}

// The draw decides only who meets whom. The four who play are still the highest ranked who have
// not dropped out: 1, 3, 4 and 5.
TEST_F(frmPlayoffTest, RandomDrawShowsPlayersWithoutSeeds) {
    window->findChild<QRadioButton*>("Option2")->click();
    show("4");
    QStringList lines = bracket();
    // Two pairs with a blank line before, between and after them make seven lines.
    ASSERT_EQ(lines.size(), 7);
    QStringList players = {lines[1], lines[2], lines[4], lines[5]};
    // Sorted because the order is random and only the set of players is certain.
    players.sort();
    EXPECT_EQ(players, (QStringList{"(  1) Player 1", "(  3) Player 3", "(  4) Player 4",
                                    "(  5) Player 5"}));
    auto seeding = ReadSeedingFile(services);
    ASSERT_TRUE(seeding.has_value());
    EXPECT_EQ(seeding->method, "By Random Draw");
}

// Sixteen players ranked by number: seed s is player s.
class frmPlayoffBracketTest : public ::testing::Test, public test::Harness<> {
protected:
    frmPlayoffBracketTest() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {}
    void SetUp() override {
        t = test::rankedByNumber(17, 3);
        open();
    }
    // Separate from SetUp so that a test can open the window a second time on the same tournament
    // and files.
    void open() {
        window = std::make_unique<frmPlayoff>(t, services);
        window->setPrinter(&printer);
        window->show();
    }
    QStringList bracket() { return window->Pic3->toPlainText().split('\n'); }
    // Clicks the last line of the bracket area that names the player.
    void click(int player) {
        const QString name = QString(") Player %1").arg(player);
        const QStringList lines = bracket();
        // The last match is taken because a player who has won stands in several rounds, and the
        // latest one is where the next result belongs. The placings name every player again below
        // the rounds, so the helper suits only a bracket without a champion.
        int line = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].endsWith(name) && !lines[i].contains("Champion")) line = i;
        }
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_GE(line, 0) << player;
        QTextCursor cursor(window->Pic3->document()->findBlockByNumber(line));
        window->Pic3->setTextCursor(cursor);
        // The cursor rectangle is measured in the visible area, so a line further down must be
        // scrolled into view or the click would miss it.
        window->Pic3->ensureCursorVisible();
        QTest::mouseClick(window->Pic3->viewport(), Qt::LeftButton, {},
                          window->Pic3->cursorRect(cursor).center());
    }
    // Names a winner through the number field; Enter does the work of the Winner button.
    void type(int player) {
        window->Text2->clear();
        QTest::keyClicks(window->Text2, QString::number(player));
        QTest::keyClick(window->Text2, Qt::Key_Return);
    }
    Tournament t;
    TextPrinter printer;
    std::unique_ptr<frmPlayoff> window;
};

TEST_F(frmPlayoffBracketTest, PlaysSixteenToTheFinalByClickAndByNumber) {
    EXPECT_EQ(window->Command4->text(), "&Winner");
    EXPECT_EQ(window->Text2->maxLength(), 3);
    QTest::keyClicks(window->Text1, "16");
    window->Command1->click();
    // Eight pairs, each followed by a blank line, and one blank line at the top: 8 * 3 + 1 = 25.
    ASSERT_EQ(bracket().size(), 25);
    EXPECT_EQ(bracket()[1], "  1 (  1) Player 1");

    // Round of 16 by clicks; then the winner of match 1 is changed to seed 16.
    for (int seed : {1, 9, 5, 4, 3, 11, 7, 2}) click(seed);
    // Match 2 is changed as well, from seed 9 to seed 8. Both changes are allowed because no
    // quarter-final has a result yet.
    click(8);
    click(16);
    EXPECT_TRUE(dialogs.shown().empty());
    // Once there are results, each round gets a heading, which moves the players down one line.
    // The mark > stands before the winner.
    EXPECT_EQ(bracket()[1], " Round of 16");
    EXPECT_EQ(bracket()[2], "  1 (  1) Player 1");
    EXPECT_EQ(bracket()[3], ">16 ( 16) Player 16");
    const int quarter = static_cast<int>(bracket().indexOf(" Quarter-finals"));
    // A missing heading gives -1, and the slice below would then start in the wrong place.
    ASSERT_GT(quarter, 0);
    EXPECT_EQ(bracket().mid(quarter, 12),
              (QStringList{" Quarter-finals", " 16 ( 16) Player 16", "  8 (  8) Player 8", "",
                           "  5 (  5) Player 5", "  4 (  4) Player 4", "", "  3 (  3) Player 3",
                           " 11 ( 11) Player 11", "", "  7 (  7) Player 7", "  2 (  2) Player 2"}));

    // A click further down leaves the bracket area where it was scrolled to; the winner of
    // quarter-final 4 is then changed by number.
    click(7);
    const int scrolled = window->Pic3->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0);
    type(2);
    EXPECT_EQ(window->Pic3->verticalScrollBar()->value(), scrolled);

    // The other quarter-finals by number.
    for (int seed : {16, 4, 11}) type(seed);
    EXPECT_TRUE(dialogs.shown().empty());
    // Seed 1's match cannot change now that its winner has played on; nothing moves.
    const QStringList before = bracket();
    click(1);
    type(1);
    // The click and the typed number are refused alike, with one box each.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    for (const ShownBox& box : dialogs.shown()) {
        EXPECT_EQ(box.text,
                  "Player 1 cannot be made the winner of round 1, match 1: player 16, who won "
                  "it, already has a result in round 2, match 1.");
    }
    EXPECT_EQ(bracket(), before);
    dialogs.clearShown();

    // Semi-finals and the final.
    const int semi = static_cast<int>(bracket().indexOf(" Semi-finals"));
    // The winners 16 and 4 of the upper half meet, and 11 and 2 of the lower half.
    EXPECT_EQ(bracket().mid(semi, 6),
              (QStringList{" Semi-finals", " 16 ( 16) Player 16", "  4 (  4) Player 4", "",
                           " 11 ( 11) Player 11", "  2 (  2) Player 2"}));
    type(4);
    // The same click means a different match each time: here the last line of player 2 is in the
    // semi-finals, and after that it is in the final.
    click(2);
    const int final = static_cast<int>(bracket().indexOf(" Final"));
    EXPECT_EQ(bracket().mid(final, 3),
              (QStringList{" Final", "  4 (  4) Player 4", "  2 (  2) Player 2"}));
    click(2);
    EXPECT_TRUE(dialogs.shown().empty());
    const int champion = static_cast<int>(bracket().indexOf(" Champion:  2 (  2) Player 2"));
    ASSERT_GT(champion, final);
    // Those who lost in the same round share a place: two semi-finalists 3-4, four
    // quarter-finalists 5-8, eight from the first round 9-16. Within a group they follow the order
    // of the matches, not of the seeds, so player 9 comes before player 6.
    EXPECT_EQ(
        bracket().mid(champion + 2),
        (QStringList{
            " Placings", " 1      2 (  2) Player 2", " 2      4 (  4) Player 4",
            " 3-4   16 ( 16) Player 16", " 3-4   11 ( 11) Player 11", " 5-8    8 (  8) Player 8",
            " 5-8    5 (  5) Player 5", " 5-8    3 (  3) Player 3", " 5-8    7 (  7) Player 7",
            " 9-16   1 (  1) Player 1", " 9-16   9 (  9) Player 9", " 9-16  12 ( 12) Player 12",
            " 9-16  13 ( 13) Player 13", " 9-16  14 ( 14) Player 14", " 9-16   6 (  6) Player 6",
            " 9-16  10 ( 10) Player 10", " 9-16  15 ( 15) Player 15", ""}));

    // Print gives the rounds and placings; the kept file holds the same bracket.
    window->Command2->click();
    ASSERT_FALSE(printer.pages().empty());
    // Names of nine characters do not fit four rounds side by side: one after another.
    EXPECT_EQ(printer.pages()[0][8], "   Round of 16");
    EXPECT_EQ(printer.pages()[0][10], "    1 (  1) Player 1");
    // Read from disk and not from the window, so this shows that the results were stored as they
    // were entered.
    StoredPlayoff stored = ReadPlayoffResults(t, services);
    ASSERT_TRUE(stored.results.has_value());
    EXPECT_EQ(playoffChampion(*stored.results), 2);

    // Opened again, the window shows the bracket as it was left.
    const QStringList finished = bracket();
    window->Command3->click();
    open();
    EXPECT_EQ(bracket(), finished);
    EXPECT_TRUE(window->Command2->isEnabled());
    // A different bracket asks first; Cancel keeps it.
    window->Option2->click();
    QTest::keyClicks(window->Text1, "16");
    window->Command1->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Playoff results of the current bracket will be deleted");
    EXPECT_EQ(bracket(), finished);
}

// Three ways to name no valid winner: no bracket yet, text that is no number, and a player outside
// the bracket. The first and last give a message, the second is passed over silently.
TEST_F(frmPlayoffBracketTest, AWinnerNeedsABracketAndANumber) {
    type(3);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Show the playoff bracket first.");
    dialogs.clearShown();
    QTest::keyClicks(window->Text1, "4");
    window->Command1->click();
    // Set directly, since setText puts the letter in even where a validator would stop the key.
    window->Text2->setText("x");
    window->Command4->click();
    EXPECT_TRUE(dialogs.shown().empty());
    // Player 9 is in the tournament, but a bracket of four holds only players 1 to 4.
    type(9);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Player 9 does not play in the playoff.");
}

}  // namespace
}  // namespace quorvane
