#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "TestSupport.h"
#include "exchange/PlayoffFile.h"
#include "ui/frmPlayoff.h"

namespace quorvane {
namespace {

class frmPlayoffTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.code = "C300";
        t.roundState.partnerCode = "C300";
        t.session.tournamentLoaded = true;
        t.session.pageHeading = "QRV 2.1  Cup 01-05-2026 at 10:00 Page";
        for (int p = 1; p <= 9; ++p) {
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
        }
        t.player(2).dropOutRound = 2;
        t.sizeArrays();
        t.roundState.currentRound = 2;
        t.roundState.roundsCompleted = 2;
        // Ranked 1..9 by number; player 2 has dropped out.
        t.standings.ranks.assign(1, Standing{});
        for (int p = 1; p <= 9; ++p) t.standings.ranks.push_back({0, 0, p});
        window = std::make_unique<frmPlayoff>(t, services);
        window->setPrinter(&printer);
        window->show();
    }
    void show(const QString& typed) {
        window->Text1->clear();
        QTest::keyClicks(window->Text1, typed);
        window->findChild<QPushButton*>("Command1")->click();
    }
    QStringList bracket() { return window->Pic3->toPlainText().split('\n'); }

    test::TempDir dir;
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 5, 2, 9, 30, 0}};
    Random random;
    Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
    Tournament t;
    TextPrinter printer;
    std::unique_ptr<frmPlayoff> window;
};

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

TEST_F(frmPlayoffTest, RandomDrawShowsPlayersWithoutSeeds) {
    window->findChild<QRadioButton*>("Option2")->click();
    show("4");
    QStringList lines = bracket();
    ASSERT_EQ(lines.size(), 7);
    QStringList players = {lines[1], lines[2], lines[4], lines[5]};
    players.sort();
    EXPECT_EQ(players, (QStringList{"(  1) Player 1", "(  3) Player 3", "(  4) Player 4",
                                    "(  5) Player 5"}));
    auto seeding = ReadSeedingFile(services);
    ASSERT_TRUE(seeding.has_value());
    EXPECT_EQ(seeding->method, "By Random Draw");
}

}  // namespace
}  // namespace quorvane
