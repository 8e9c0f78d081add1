#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PdfText.h"
#include "RoundOneFixture.h"
#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "reports/ReportFixtures.h"
#include "reports/Slips.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "store/TournamentStore.h"
#include "ui/GridWidget.h"
#include "ui/PdfPrinterFactory.h"
#include "ui/QtPrinter.h"
#include "ui/frmOutstanding.h"
#include "ui/frmPairings.h"
#include "ui/frmResult.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// --- The slips of a 998-player round in a PDF ------------------------------------------------

// One word of `pdftotext -bbox`, in points from the top left of its page.
struct Word {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

double attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    return at == std::string::npos ? -1 : std::stod(tag.substr(at + key.size()));
}

// The words of every page, as pdftotext finds them by the glyphs' positions.
std::vector<std::vector<Word>> pdfWords(const std::string& pdf) {
    const std::string html = test::commandOutput("pdftotext -bbox '" + pdf + "' -");
    std::vector<std::vector<Word>> pages;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 6, "<page ") == 0) {
            pages.emplace_back();
        } else if (html.compare(at, 6, "<word ") == 0 && !pages.empty()) {
            const std::size_t close = html.find('>', at);
            const std::size_t end = html.find("</word>", close);
            const std::string tag = html.substr(at, close - at);
            pages.back().push_back({attribute(tag, "xMin"), attribute(tag, "yMin"),
                                    attribute(tag, "xMax"), attribute(tag, "yMax"),
                                    html.substr(close + 1, end - close - 1)});
        }
    }
    return pages;
}

TEST(SlipsPdf, A998PlayerRoundFills84PagesAndNoTextCrossesACutLine) {
    test::TempDir dir;
    RealFileSystem fs;
    const std::string path = dir.file("slips.pdf");
    const Tournament t = test::manyTablesTournament(499);
    // As `print CODE slips --pdf` prints them: the default face, laid out for its size.
    const FontChoice font = defaultPrintFont();
    const Printout printout = ResultSlipsPrintout(t, 1, nominalPageCapacity(font.size));
    std::unique_ptr<Printer> printer = makePdfPrinter(fs, path);
    printer->setFont(font.face);
    printer->setFontSize(font.size);
    ASSERT_TRUE(sendPrintout(printout, *printer));

    const std::vector<std::vector<Word>> pages = pdfWords(path);
    ASSERT_EQ(pages.size(), 84u);
    std::set<int> tables;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<Word>& words = pages[p];
        // The cut lines: rows of dashes across (a slip's own "6 - 3" has one dash), and the
        // column of colons down the middle.
        std::map<long, int> dashes;
        std::vector<double> cutColumns;
        for (const Word& w : words) {
            if (w.text == "-") ++dashes[std::lround((w.yMin + w.yMax) / 2)];
            if (w.text == ":") cutColumns.push_back((w.xMin + w.xMax) / 2);
        }
        std::set<long> cutRows;
        for (const auto& [y, count] : dashes) {
            if (count >= 20) cutRows.insert(y);
        }
        ASSERT_FALSE(cutColumns.empty());
        const double cutX = cutColumns.front();
        for (double x : cutColumns) EXPECT_NEAR(x, cutX, 0.5);
        const std::size_t slipsOnPage = p + 1 < pages.size() ? 6 : 499 - 83 * 6;
        EXPECT_EQ(cutRows.size(), slipsOnPage == 6 ? 2u : 0u);
        // Every other word stays in its cell: it crosses neither the dashes' middle nor the
        // colons' middle.
        int onPage = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Word& w = words[i];
            if (w.text == ":" ||
                (w.text == "-" && cutRows.count(std::lround((w.yMin + w.yMax) / 2)) > 0)) {
                continue;
            }
            EXPECT_FALSE(w.xMin < cutX && cutX < w.xMax) << w.text;
            for (long y : cutRows) EXPECT_FALSE(w.yMin < y && y < w.yMax) << w.text;
            if (w.text == "Table" && i + 1 < words.size()) {
                tables.insert(std::stoi(words[i + 1].text));
                ++onPage;
            }
        }
        EXPECT_EQ(onPage, static_cast<int>(slipsOnPage));
    }
    EXPECT_EQ(tables.size(), 499u);
    EXPECT_EQ(*tables.begin(), 1);
    EXPECT_EQ(*tables.rbegin(), 499);
}

TEST(SlipsPdf, TheNominalPageFitsOnThePaperInEverySize) {
    // The command line lays the slips out by the nominal page; the PDF printer must hold it, or
    // a page would break in the middle of a slip.
    test::TempDir dir;
    RealFileSystem fs;
    for (double size : {8.0, 9.0, 10.0, 11.0, 12.0, 14.0}) {
        SCOPED_TRACE(size);
        QtPrinter printer;
        printer.setPdfTarget(fs, dir.file("page.pdf"));
        printer.setFont("Courier");
        printer.setFontSize(size);
        const PageCapacity measured = printer.capacity();
        const PageCapacity nominal = nominalPageCapacity(size);
        EXPECT_GE(measured.columns, nominal.columns);
        EXPECT_GE(measured.lines, nominal.lines);
        // ... and wastes no more than a few lines and characters of it.
        EXPECT_LE(measured.columns - nominal.columns, 3);
        EXPECT_LE(measured.lines - nominal.lines, 8);
    }
}

// --- The window of the tables still playing -------------------------------------------------

// Ten players, round 1 drawn (2t - 1 against 2t at table t) and saved, no result yet.
class VenueWindows : public ::testing::Test, public test::Harness<> {
protected:
    VenueWindows() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {
        main.tournament() = test::firstRoundDrawnAndSaved(services);
    }

    QAction* action(const char* name) { return main.findChild<QAction*>(name); }
    frmOutstanding* outstanding() { return main.findChild<frmOutstanding*>("frmOutstanding"); }
    // The tables the window lists, from its grid.
    std::vector<int> listed() {
        std::vector<int> tables;
        const Grid& grid = outstanding()->grid();
        for (int row = 1; row < grid.rows(); ++row) tables.push_back(std::stoi(grid.cell(row, 0)));
        return tables;
    }
    frmResult* openResults() {
        action("kamp_res")->trigger();
        auto* window = main.findChild<frmResult*>();
        EXPECT_NE(window, nullptr);
        return window;
    }
    void enter(frmResult* window, const char* table, const char* first, const char* second) {
        QTest::keyClicks(window->Text2, table);
        QTest::keyClicks(window->Text3, first);
        QTest::keyClicks(window->Text4, second);
        window->Command1->click();
    }

    hovedmenu main{services};
};

TEST_F(VenueWindows, TheListShrinksAsResultsAreEnteredAndEmptiesWhenTheRoundIsCompleted) {
    action("vis_outstanding")->trigger();
    ASSERT_NE(outstanding(), nullptr);
    EXPECT_TRUE(outstanding()->isVisible());
    EXPECT_EQ(listed(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(outstanding()->windowTitle(), "5 of 5 tables still playing at 09:30");
    EXPECT_EQ(outstanding()->grid().cells[2],
              (std::vector<std::string>{"2", "3", "Player 3", "4", "Player 4"}));

    frmResult* results = openResults();
    ASSERT_NE(results, nullptr);
    struct Step {
        const char* table;
        const char* first;
        const char* second;
        std::vector<int> left;
    };
    const Step steps[] = {
        {"3", "6", "3", {1, 2, 4, 5}}, {"1", "0", "0", {2, 4, 5}},  // a 0-0 is a result
        {"3", "3", "6", {2, 4, 5}},  // a correction changes nothing here
        {"5", "4", "1", {2, 4}},     // refused by the 3-1-0 scoring: nothing stored
        {"5", "3", "3", {2, 4}},       {"2", "9", "0", {4}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.table) + " " + step.first + "-" + step.second);
        enter(results, step.table, step.first, step.second);
        EXPECT_EQ(listed(), step.left);
        EXPECT_EQ(outstanding()->windowTitle().toStdString(),
                  std::to_string(step.left.size()) + " of 5 tables still playing at 09:30");
        EXPECT_EQ(main.tournament().roundState.roundsCompleted, 0);
    }
    enter(results, "4", "6", "0");
    EXPECT_TRUE(listed().empty());
    // Closing the window saves and counts the round as completed; the list stays empty.
    results->close();
    EXPECT_EQ(main.tournament().roundState.roundsCompleted, 1);
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(outstanding()->windowTitle(), "0 of 5 tables still playing at 09:30");
}

TEST_F(VenueWindows, BigTypeEnlargesTheListAndKeepsItsRows) {
    action("vis_outstanding")->trigger();
    frmOutstanding* window = outstanding();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Check1->text(), "&Big type");
    const double normal = window->Grid1->font().pointSizeF();
    const int normalWidth = window->Grid1->contentWidth();
    window->Check1->click();
    EXPECT_GT(window->Grid1->font().pointSizeF(), 2 * normal);
    EXPECT_GT(window->Grid1->contentWidth(), normalWidth);
    EXPECT_EQ(listed(), (std::vector<int>{1, 2, 3, 4, 5}));
    // A refill keeps the big type until it is unticked.
    action("vis_outstanding")->trigger();
    EXPECT_GT(window->Grid1->font().pointSizeF(), 2 * normal);
    window->Check1->click();
    EXPECT_EQ(window->Grid1->font().pointSizeF(), normal);
}

TEST_F(VenueWindows, ResultSlipsAreOfferedForEveryDrawnRoundAndACancelPrintsNothing) {
    Tournament& t = main.tournament();
    for (int table = 1; table <= 5; ++table) RecordResult(t, 1, table, 3, 3);
    ASSERT_TRUE(RecountAndSave(t, services));
    test::drawRound(t);
    action("venue_slips")->trigger();
    EXPECT_FALSE(main.Frame3->isHidden());
    ASSERT_EQ(main.List1->count(), 2);
    EXPECT_EQ(main.List1->item(0)->text(), "Round 2");
    EXPECT_EQ(main.List1->currentRow(), 0);
    dialogs.answerFont(std::nullopt);
    main.Command3->click();
    EXPECT_TRUE(main.Frame3->isHidden());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

// The window of the director's changes: a bad number keeps the focus in its box; a swap shows
// in the window's tables and log and in the window of the tables still playing.
TEST_F(VenueWindows, ChangePairingsSwapsTwoPlayersAndTheRoundsWindowsFollow) {
    // The item is a group of its own in the Venue menu, behind a separator.
    const QList<QAction*> venue = main.findChild<QMenu*>("venue")->actions();
    const qsizetype item = venue.indexOf(action("venue_swap"));
    ASSERT_GE(item, 1);
    EXPECT_TRUE(venue[item - 1]->isSeparator());
    action("vis_outstanding")->trigger();
    action("venue_swap")->trigger();
    auto* window = main.findChild<frmPairings*>("frmPairings");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Grid1->cellText(1, 1), "1");
    EXPECT_EQ(window->Grid1->cellText(2, 3), "4");

    QTest::keyClicks(window->Text1, "x");
    QTest::keyClicks(window->Text2, "3");
    window->Command1->click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(main.tournament().matchTable.get(1, PlayerA, 1), 1);

    window->Text1->setText("1");
    QTest::keyClicks(window->Text3, "wheelchair");
    window->Command1->click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(window->Grid1->cellText(1, 1), "3");
    EXPECT_EQ(window->Grid1->cellText(2, 1), "1");
    EXPECT_TRUE(window->Text1->text().isEmpty());
    EXPECT_TRUE(window->Text4->toPlainText().contains(
        "\"swap\",1,1,3,\"wheelchair\",\"\",\"02-05-2026 09:30:00\""));
    EXPECT_EQ(outstanding()->grid().cells[1],
              (std::vector<std::string>{"1", "3", "Player 3", "2", "Player 2"}));
    EXPECT_EQ(dir.read("Y143audt.dat").empty(), false);

    // A refused swap says why and changes nothing.
    window->Text1->setText("1");
    window->Text2->setText("1");
    window->Command1->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "A player cannot be paired against himself");
    EXPECT_EQ(main.tournament().matchTable.get(1, PlayerA, 2), 1);
}

}  // namespace
}  // namespace quorvane
