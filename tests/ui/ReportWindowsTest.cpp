#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTest>
#include <cstdio>
#include <set>
#include <sstream>

#include "PdfText.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "reports/MatchProgram.h"
#include "reports/PlayerLists.h"
#include "reports/Printout.h"
#include "reports/ReportFixtures.h"
#include "ui/PdfPrinterFactory.h"
#include "ui/QtPrinter.h"
#include "ui/frmM1.h"
#include "ui/frmM2.h"
#include "ui/frmStilling.h"
#include "ui/hovedmenu.h"
#include "ui/vis_sp.h"

namespace quorvane {
namespace {

const DateTime Now{2026, 10, 12, 19, 15, 0};

// Every cell of a grid window as the command line would show it.
std::string shownText(const GridWidget& grid, int rows, int cols) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c > 0) out += '\t';
            out += grid.cellText(r, c).toStdString();
        }
        out += '\n';
    }
    return out;
}

TEST(ReportWindows, VisSpIsRefilledInPlaceWithEveryCellRewritten) {
    QWidget owner;
    ScriptedDialogs dialogs;
    Tournament t = test::playerListTournament(true, true);
    vis_sp& master = vis_sp::ShowMasterList(&owner, t, dialogs, Now);
    EXPECT_EQ(master.objectName(), "vis_sp");
    EXPECT_FALSE(master.isModal());
    EXPECT_TRUE(master.isVisible());
    EXPECT_EQ(master.windowTitle(), "Master list for Spring Open at 19:15");
    auto* grid = master.findChild<GridWidget*>("Grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 6);  // body rows; row 0 is the fixed heading
    EXPECT_EQ(grid->cellText(2, 4), "Deleted");
    EXPECT_EQ(grid->cellText(3, 4), "Drop 4");
    // Design widths in twips, widened where the screen face needs more room.
    EXPECT_GE(grid->columnWidth(1), grid->twipsToPixels(2100));

    // Players by name: one row fewer, and row 2 (Anna Berg) has no remark any more.
    vis_sp& byName = vis_sp::ShowPlayersByName(&owner, t, dialogs, Now);
    EXPECT_EQ(&byName, &master);
    EXPECT_EQ(owner.findChildren<vis_sp*>().size(), 1);
    EXPECT_EQ(byName.windowTitle(), "Players sorted by name at 19:15");
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(shownText(*grid, 6, 5), PlayersByNameGrid(t, Now).text());
    EXPECT_EQ(grid->cellText(2, 4), "");
    EXPECT_GE(grid->columnWidth(4), grid->twipsToPixels(1000));
    EXPECT_FALSE(dialogs.busy());
}

TEST(ReportWindows, MatchProgramAndStandingsWindowsShowTheirGrids) {
    QWidget owner;
    ScriptedDialogs dialogs;
    Tournament t = test::sevenPlayerTournament();
    frmM1& byTable = frmM1::ShowMatchProgramByTable(&owner, t, 2, dialogs, Now);
    auto* grid = byTable.findChild<GridWidget*>("Grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(byTable.windowTitle(), "Match Program by table for round 2 at 19:15");
    EXPECT_EQ(shownText(*grid, 5, 6), MatchProgramByTableGrid(t, 2, Now).text());
    EXPECT_EQ(grid->cellText(1, 4), "*** BYE ***");

    frmM1& again = frmM1::ShowMatchProgramByTable(&owner, t, 1, dialogs, Now);
    EXPECT_EQ(&again, &byTable);
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(grid->cellText(2, 3), "3-0");

    frmM2& byPlayer = frmM2::ShowMatchProgramByPlayer(&owner, t, 2, dialogs, Now);
    EXPECT_EQ(byPlayer.objectName(), "frmM2");
    EXPECT_EQ(byPlayer.findChild<GridWidget*>("Grid1")->cellText(6, 3), "  ***  BYE  ***");

    frmStilling& standings = frmStilling::ShowStandings(&owner, t, dialogs, Now);
    EXPECT_EQ(standings.windowTitle(), "Standings after round 1 at 19:15");
    EXPECT_EQ(standings.findChild<GridWidget*>("Grid1")->cellText(1, 2), "Kim Vik");
    EXPECT_FALSE(standings.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(ReportWindows, MainWindowRunsTheListsAndTheRoundSelectorsOutputs) {
    test::Harness<> desk(Now);
    ScriptedDialogs& dialogs = desk.dialogs;
    hovedmenu main(desk.services);
    main.tournament() = test::sevenPlayerTournament();

    main.vis_spillere2_Click();
    auto* list = main.findChild<vis_sp*>("vis_sp");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Master list for Autumn Cup at 19:15");

    // Display by table, second line of the selector: round 1.
    main.vis_program1_Click();
    main.List1->setCurrentRow(1);
    main.Command3->click();
    auto* byTable = main.findChild<frmM1*>("frmM1");
    ASSERT_NE(byTable, nullptr);
    EXPECT_EQ(byTable->windowTitle(), "Match Program by table for round 1 at 19:15");

    // Printing with the font dialog cancelled prints nothing and says nothing.
    dialogs.answerFont(std::nullopt);
    main.print_stilling_Click();
    EXPECT_TRUE(dialogs.shown().empty());
}

// --- Printing into a PDF --------------------------------------------------------------------

using test::commandOutput;
using test::lines;
using test::pdfText;

TEST(QtPrinting, FontResolvesToAnInstalledFixedPitchFace) {
    QtPrinter printer;
    printer.setFont("Courier");
    printer.setFontSize(10);
    QFontInfo info(printer.font());
    EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
}

TEST(QtPrinting, MasterListInAPdfKeepsItsColumns) {
    test::TempDir dir;
    RealFileSystem fs;
    const std::string path = dir.file("master.pdf");
    Tournament t = test::playerListTournament(true, true);
    Printout printout = MasterListPrintout(t);
    std::unique_ptr<Printer> printer = makePdfPrinter(fs, path);
    printer->setFont("Courier");
    printer->setFontSize(10);
    ASSERT_TRUE(sendPrintout(printout, *printer));
    ASSERT_TRUE(dir.exists("master.pdf"));
    EXPECT_EQ(dir.read("master.pdf").rfind("%PDF", 0), 0u);

    // pdftotext lays the text out again by the glyphs' positions: the names, member numbers
    // and ratings of all players must come back in columns (starting or ending at the same
    // place on every line), and every line's words in the printed order.
    const std::string text = pdfText(path);
    std::vector<std::string> shown = lines(text);
    std::set<std::size_t> nameStarts, memberEnds, ratingEnds;
    int found = 0;
    for (const PlayerRecord& player : t.players) {
        for (const std::string& line : shown) {
            std::size_t name = line.find(player.name);
            std::size_t member = line.find(player.memberNumber);
            std::size_t rating = line.find(std::to_string(player.rating), member);
            if (name == std::string::npos || member == std::string::npos || member < name ||
                rating == std::string::npos) {
                continue;
            }
            ++found;
            nameStarts.insert(name);
            memberEnds.insert(member + player.memberNumber.size());
            rating += std::to_string(player.rating).size();
            ratingEnds.insert(rating);
        }
    }
    EXPECT_EQ(found, t.playerRecordCount()) << text;
    EXPECT_EQ(nameStarts.size(), 1u) << text;
    EXPECT_EQ(memberEnds.size(), 1u) << text;
    EXPECT_EQ(ratingEnds.size(), 1u) << text;
    EXPECT_NE(text.find("Drop-out round"), std::string::npos);
    EXPECT_NE(text.find("Spring Open 01-05-2026 at 09:30 Page 1"), std::string::npos) << text;
}

// The left edge, in points, of the first word on the page that is exactly the text; -1 when
// there is none.
double wordLeft(const std::string& bbox, const std::string& page, const std::string& word) {
    std::size_t at = bbox.find(">" + word + "</word>", bbox.find(page));
    if (at == std::string::npos) return -1;
    std::size_t x = bbox.rfind("xMin=\"", at);
    return x == std::string::npos ? -1 : std::stod(bbox.substr(x + 6));
}

// The top edge, in points, of the first word anywhere that is exactly the text; -1 when there
// is none.
double wordTop(const std::string& bbox, const std::string& word) {
    std::size_t at = bbox.find(">" + word + "</word>");
    if (at == std::string::npos) return -1;
    std::size_t y = bbox.rfind("yMin=\"", at);
    return y == std::string::npos ? -1 : std::stod(bbox.substr(y + 6));
}

TEST(QtPrinting, PdfPrintsEachLineInTheChosenFaceAndSizeAndBreaksPages) {
    struct Case {
        const char* face;
        double size;
        const char* embedded;  // the font's name as the PDF names it
    };
    const Case cases[] = {{"Courier", 10, "LiberationMono"},
                          {"DejaVu Sans Mono", 9, "DejaVuSansMono"}};
    std::vector<std::string> body;
    for (int i = 1; i <= 52; ++i) body.push_back("line" + std::to_string(i));
    body[0] = "a         b";  // b stands ten characters right of a
    const Printout printout = paginate("QRV 2.1  Cup 01-01-2026 at 10:00 Page", {"T", "C"}, body);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        test::TempDir dir;
        RealFileSystem fs;
        const std::string path = dir.file("lines.pdf");
        std::unique_ptr<Printer> printer = makePdfPrinter(fs, path);
        printer->setFont(c.face);
        printer->setFontSize(c.size);
        ASSERT_TRUE(sendPrintout(printout, *printer));
        EXPECT_NE(commandOutput("pdffonts '" + path + "'").find(c.embedded), std::string::npos);

        // Page 1 holds the page top and lines 1 to 51, page 2 its own page top and line 52,
        // every printed line on a line of its own (the text ends with a form feed).
        std::vector<std::string> pages[3];
        int page = 0;
        for (const std::string& line : lines(pdfText(path))) {
            std::string text = line;
            if (!text.empty() && text[0] == '\f') {
                ++page;
                text.erase(0, 1);
            }
            ASSERT_LT(page, 3);
            if (!text.empty()) pages[page].push_back(text);
        }
        ASSERT_EQ(pages[0].size(), 3u + 51u);
        ASSERT_EQ(pages[1].size(), 3u + 1u);
        EXPECT_TRUE(pages[2].empty());
        EXPECT_THAT(pages[0][0], testing::EndsWith("Page 1"));
        EXPECT_THAT(pages[1][0], testing::EndsWith("Page 2"));
        EXPECT_EQ(pages[0][53], "line51");
        EXPECT_EQ(pages[1][3], "line52");

        // A fixed-pitch character is 0.6 of the size wide: ten of them span six sizes.
        const std::string bbox = pdfText(path, "-bbox");
        const double a = wordLeft(bbox, "<page", "a");
        const double b = wordLeft(bbox, "<page", "b");
        ASSERT_GE(a, 0);
        EXPECT_NEAR(b - a, 6 * c.size, 0.1 * c.size);
    }
}

// The printer never breaks a page of its own: a face too large for a full page, a page longer
// than a full page, or a line wider than the sheet is drawn smaller instead, every line where
// the printout put it and the characters still at a fixed pitch.
TEST(QtPrinting, EveryPageStaysOnItsSheetWhateverTheSizePageLengthAndLineWidth) {
    struct Case {
        double size;
        int bodyLines;   // on the first of two pages
        int lineLength;  // characters of the widest line
        bool drawnAsChosen;
        // Printed on the printer of the print dialog (its "Print to File (PDF)") rather than
        // into the PDF document of the command line.
        bool onPrinter = false;
    };
    const Case cases[] = {
        {8, 51, 60, true},  // a full page in the small faces keeps the face's own spacing
        {10, 51, 60, true},
        {12, 51, 60, false},  // 58 lines of 12 point are taller than the A4 sheet
        {14, 51, 60, false},
        {72, 51, 60, false},   // the largest size the font dialog offers
        {10, 120, 60, false},  // a page far longer than a full one
        {10, 10, 130, false},  // a line wider than the sheet
        {14, 10, 40, false},   // short pages are still laid out for a full page of lines
        {12, 51, 60, false, true},
        {10, 10, 130, false, true},
    };
    constexpr double PointsPerMm = 72 / 25.4;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " point, " << c.bodyLines << " lines of up to "
                                        << c.lineLength << (c.onPrinter ? ", on the printer" : ""));
        std::vector<std::string> first;
        for (int i = 1; i <= c.bodyLines; ++i) first.push_back("line" + std::to_string(i));
        first[0] = "a         b" + std::string(c.lineLength - 12, ' ') + "z";
        Printout printout = paginate("Cup Page", {"T", "C"}, first, 1000);
        printout.pages.push_back(pageTopLines("Cup Page", 2, {"T", "C"}));
        printout.pages.back().push_back("last");

        test::TempDir dir;
        RealFileSystem fs;
        const std::string path = dir.file("fit.pdf");
        QtPrinter printer;
        if (c.onPrinter) {
            printer.setPdfFile(QString::fromStdString(path));
        } else {
            printer.setPdfTarget(fs, path);
        }
        printer.setFont("Courier");
        printer.setFontSize(c.size);
        ASSERT_TRUE(sendPrintout(printout, printer));
        if (c.drawnAsChosen) {
            EXPECT_DOUBLE_EQ(printer.drawnSize(), c.size);
        } else {
            EXPECT_LT(printer.drawnSize(), c.size);
        }

        const std::vector<std::vector<std::string>> pages = test::pdfPages(path);
        ASSERT_EQ(pages.size(), 2u);
        ASSERT_EQ(pages[0].size(), 3u + c.bodyLines);
        EXPECT_EQ(pages[0][0], "Cup Page 1");
        EXPECT_EQ(pages[0][3], "a b z");
        EXPECT_EQ(pages[0].back(), "line" + std::to_string(c.bodyLines));
        EXPECT_EQ(pages[1], (std::vector<std::string>{"Cup Page 2", "T", "C", "last"}));

        const std::vector<test::PdfWord> placed = test::pdfWords(path);
        for (const test::PdfWord& word : placed) {
            ASSERT_GE(word.xMin, 15 * PointsPerMm - 0.5);
            ASSERT_LE(word.xMax, word.pageWidth - 12 * PointsPerMm + 0.5);
            ASSERT_GE(word.yMin, 12 * PointsPerMm - 0.5);
            ASSERT_LE(word.yMax, word.pageHeight - 12 * PointsPerMm + 0.5);
        }
        // Fixed pitch at the size drawn: ten characters span six sizes, and so on along the line.
        const std::string bbox = pdfText(path, "-bbox");
        const double a = wordLeft(bbox, "<page", "a");
        const double b = wordLeft(bbox, "<page", "b");
        const double z = wordLeft(bbox, "<page", "z");
        ASSERT_GE(a, 0);
        EXPECT_NEAR(b - a, 6 * printer.drawnSize(), 0.1 * printer.drawnSize());
        EXPECT_NEAR(z - a, 0.6 * (c.lineLength - 1) * printer.drawnSize(),
                    0.1 * printer.drawnSize());
        // Lines follow one another at one pitch, and a full page (or the longer one) of them
        // fits between the top and bottom margins.
        const double line2 = wordTop(bbox, "line2");
        const double line3 = wordTop(bbox, "line3");
        ASSERT_GE(line2, 0);
        EXPECT_NEAR(line3 - line2, printer.linePitch(), 0.05);
        EXPECT_NEAR(line2 - wordTop(bbox, "a"), printer.linePitch(), 0.05);
        EXPECT_LE(std::max(58, 7 + c.bodyLines) * printer.linePitch(),
                  (297 - 24) * PointsPerMm + 0.01);
    }
}

TEST(QtPrinting, PdfThatCannotBeWrittenMakesThePrinterFail) {
    RealFileSystem fs;
    test::TempDir dir;
    std::unique_ptr<Printer> printer = makePdfPrinter(fs, dir.file("missing/folder/out.pdf"));
    Tournament t = test::playerListTournament(false, false);
    EXPECT_FALSE(sendPrintout(MasterListPrintout(t), *printer));
    EXPECT_TRUE(printer->failed());
}

}  // namespace
}  // namespace quorvane
