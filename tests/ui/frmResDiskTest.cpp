/*
 * Checks the window that reads a round's results from a file: the text that explains the format, a
 * read that stores and saves, and a read with no file. The window works on the fixture's own
 * tournament, so the tests look for results there and in the saved match file.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include "TestSupport.h"
#include "exchange/ResultImport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/ResultFixtures.h"
#include "store/TournamentStore.h"
#include "ui/frmResDisk.h"

namespace quorvane {
namespace {

class frmResDiskTest : public ::testing::Test, public test::Harness<> {
protected:
    frmResDiskTest() {
        tournament = test::makeTournament(10);
        BuildFileNames(tournament);
        test::drawRound(tournament);
        window = new frmResDisk(tournament, services);
        window->show();
    }
    // QPointer turns null if the window is already gone, and deleting null does nothing. This body
    // runs before the tournament and the services are destroyed.
    ~frmResDiskTest() override { delete window.data(); }

    QString shown() { return window->findChild<QPlainTextEdit*>("Pic1")->toPlainText(); }
    void read() { window->findChild<QPushButton*>("Command1")->click(); }

    Tournament tournament;
    QPointer<frmResDisk> window;
};

TEST_F(frmResDiskTest, ExplainsTheFileForTheCurrentRound) {
    EXPECT_EQ(window->windowTitle(), "Input of match results on diskette from round 1");
    EXPECT_EQ(window->findChild<QPushButton*>("Command1")->text(), "&Read diskette");
    EXPECT_EQ(window->findChild<QPushButton*>("Command2")->text(), "E&xit");
    QStringList lines = shown().split('\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], " Name of file:  QRVMATCH.DAT");
    EXPECT_EQ(lines[8], " Y143,1");
    EXPECT_EQ(lines[9], " 1,6,3");
}

TEST_F(frmResDiskTest, ReadingShowsTheSummaryAndSaves) {
    // Two of the four table lines count: 3,1 lacks its second digit, and 2-1 is a pair the result
    // window refuses as well. 0-0 is a real result, stored as 9 since 0 means no result.
    dir.write("A/QRVMATCH.DAT", "Y143,1\r\n1,6,3\r\n2,2,1\r\n3,1\r\n4,0,0\r\n");
    read();
    EXPECT_EQ(shown(), "\n 2 match results for round 1 successfully recorded.");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(tournament.matchTable.get(1, ResultA, 4), 9);
    EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(tournament));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(frmResDiskTest, AMissingFileIsAMessageAndTheTextStays) {
    const QString before = shown();
    read();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, ResultFileMissing);
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(dir.exists("Y143kamp.dat"));
}

}  // namespace
}  // namespace quorvane
