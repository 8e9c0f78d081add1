/*
 * Follows a playoff bracket from seating to print. ShowPlayoff seats the bracket and writes a
 * seeding file and a results file, RecordPlayoffWinner adds a winner to the results in memory and
 * on disk, OpenPlayoffResults reads them back, and PlayoffPrintout sets them out on pages. The
 * results returned by a Show are what the later calls work on. The tests guard the kept results
 * against being lost through another Show, an unreadable file or a failed write.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "exchange/PlayoffFile.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "reports/ReportFixtures.h"
#include "session/PlayoffResults.h"

namespace quorvane {
namespace {

class PlayoffResultsTest : public ::testing::Test, public test::Harness<test::FaultyFileSystem> {
protected:
    // A fixed time keeps the runs repeatable.
    PlayoffResultsTest() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {}
    // Nine players after two rounds, ranked 1..9 by number.
    void SetUp() override { t = test::rankedByNumber(9, 2); }
    // The size is passed as typed text. With nine players 4 and 8 give a bracket, while 5 is
    // refused.
    PlayoffShow show(const char* typed) {
        return ShowPlayoff(t, services, typed, PlayoffMethod::ByRanking);
    }
    // The results file is named after the tournament's code, unlike the seeding file, whose name
    // has no code in it.
    std::string kept() { return dir.read("C300poff.dat"); }

    Tournament t;
};

// Goes through the cases in order on one folder: a refused size, an empty bracket replaced, a
// winner recorded, the same bracket shown again, and another bracket cancelled and then confirmed.
// Later steps rely on the files left by earlier ones.
TEST_F(PlayoffResultsTest, ShowKeepsTheResultsOfTheSameBracketAndAsksBeforeSeatingAnother) {
    EXPECT_EQ(show("5").status, PlayoffShowStatus::Refused);
    EXPECT_FALSE(dir.exists("C300poff.dat"));

    // A bracket without results is replaced without a question.
    ASSERT_EQ(show("4").status, PlayoffShowStatus::Shown);
    PlayoffShow eight = show("8");
    ASSERT_EQ(eight.status, PlayoffShowStatus::Shown);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(dir.read("qrvsepo.dat"), seedingFileText(seedingOf(eight.results)));
    EXPECT_EQ(parsePlayoffResultsText(kept()), eight.results);

    // Works on a copy, because recording a winner changes the results passed in.
    PlayoffResults results = eight.results;
    ASSERT_TRUE(RecordPlayoffWinner(t, services, results, 8).recorded);
    // The winner must be in the file at once, without a separate save.
    EXPECT_EQ(parsePlayoffResultsText(kept()), results);
    EXPECT_EQ(OpenPlayoffResults(t, services), results);

    // The same bracket again keeps its result and shows it.
    PlayoffShow again = show("8");
    ASSERT_EQ(again.status, PlayoffShowStatus::Shown);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(again.results, results);
    EXPECT_EQ(again.lines, playoffView(results).lines);
    EXPECT_EQ(again.lines[3], "> 8 (  8) Player 8");

    // Another bracket asks first; Cancel keeps both files as they were.
    const std::string seedingBefore = dir.read("qrvsepo.dat");
    const std::string keptBefore = kept();
    // No answer is queued here and the outcome is Cancelled; the Ok further down has to be given
    // expressly.
    EXPECT_EQ(show("4").status, PlayoffShowStatus::Cancelled);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Playoff results of the current bracket will be deleted");
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(dir.read("qrvsepo.dat"), seedingBefore);
    EXPECT_EQ(kept(), keptBefore);

    dialogs.clearShown();
    dialogs.answerNext(Button::Ok);
    PlayoffShow four = show("4");
    ASSERT_EQ(four.status, PlayoffShowStatus::Shown);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    // Confirming starts the new bracket without results; the winner recorded for the bracket of 8
    // is not carried over.
    EXPECT_FALSE(hasResults(four.results));
    EXPECT_EQ(parsePlayoffResultsText(kept()), four.results);
}

// An unreadable file may still hold results, so Show asks before replacing it, just as it does for
// a bracket with results.
TEST_F(PlayoffResultsTest, AKeptFileThatCannotBeReadIsSaidAndNeverReplacedUnasked) {
    // The letters differ in case from C300poff.dat. The file must be found all the same, and the
    // box names it in the usual spelling.
    dir.write("c300POFF.dat", "\"By Ranking\",4\r\n\"1\",1,\"Player 1\"\r\n");
    EXPECT_EQ(OpenPlayoffResults(t, services), std::nullopt);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "The playoff results (file C300poff.dat) cannot be read.\nShow seats the bracket "
              "again; its results are then entered afresh.");
    dialogs.clearShown();
    EXPECT_EQ(show("4").status, PlayoffShowStatus::Cancelled);
    EXPECT_EQ(dir.read("c300POFF.dat"), "\"By Ranking\",4\r\n\"1\",1,\"Player 1\"\r\n");
    dialogs.answerNext(Button::Ok);
    ASSERT_EQ(show("4").status, PlayoffShowStatus::Shown);
    // The file is replaced under the name it had, never doubled.
    EXPECT_TRUE(parsePlayoffResultsText(dir.read("c300POFF.dat")).has_value());
    EXPECT_FALSE(dir.exists("C300poff.dat"));
}

// A failed write must leave memory and disk alike: the winner is neither in the results passed in
// nor in the file.
TEST_F(PlayoffResultsTest, AFailedWriteLeavesTheKeptResultsAsTheyWere) {
    PlayoffShow four = show("4");
    ASSERT_EQ(four.status, PlayoffShowStatus::Shown);
    PlayoffResults results = four.results;
    const std::string before = kept();
    // Makes the writes of the results file fail, while the seeding file remains writable.
    fs.failWhen = "poff";
    PlayoffWin win = RecordPlayoffWinner(t, services, results, 1);
    EXPECT_FALSE(win.recorded);
    // The refusal text is for a winner that is not accepted. A failed write leaves it empty and is
    // told in a box.
    EXPECT_TRUE(win.refusal.empty());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(results, four.results);
    EXPECT_EQ(kept(), before);

    // A Show whose seeding file cannot be written shows the bracket and keeps nothing new.
    dialogs.clearShown();
    // Now the seeding file fails instead. The results file could be written, yet must still hold
    // the bracket of 4, or the two files would describe different brackets.
    fs.failWhen = "qrvsepo";
    PlayoffShow eight = show("8");
    EXPECT_EQ(eight.status, PlayoffShowStatus::Failed);
    EXPECT_EQ(eight.lines.size(), 13u);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(kept(), before);
}

// An empty bracket prints as the stored first-round text. Once a winner is recorded, the print
// changes to one column for each round.
TEST_F(PlayoffResultsTest, PrintsTheFirstRoundAsAlwaysUntilTheBracketHasAResult) {
    PlayoffShow eight = show("8");
    ASSERT_EQ(eight.status, PlayoffShowStatus::Shown);
    std::optional<Printout> first = PlayoffPrintout(t, services, eight.results);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->text(), test::testData("reports/playoff-round1-8.txt"));

    PlayoffResults results = eight.results;
    ASSERT_TRUE(RecordPlayoffWinner(t, services, results, 1).recorded);
    // Another tournament of the folder seats its bracket: this one prints its own.
    dir.write("qrvsepo.dat", "\"By Ranking\"\r\n");
    std::optional<Printout> later = PlayoffPrintout(t, services, results);
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->pages[0][8], "         Quarter-finals      Semi-finals         Final");
    EXPECT_EQ(later->pages[0][10], "          1 (  1) Player 1");
    // Player 1 has won his quarter-final, so he appears a second time, under the semi-finals.
    EXPECT_EQ(later->pages[0][12], "                              1 (  1) Player 1");
}

}  // namespace
}  // namespace quorvane
