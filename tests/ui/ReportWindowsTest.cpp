#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTest>
#include <cstdio>
#include <set>
#include <sstream>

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
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock(Now);
    Random random;
    test::TempDir dir;
    Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
    hovedmenu main(services);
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

// What a command prints on its standard output.
std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string pdfText(const std::string& pdf, const char* layout = "-layout") {
    return commandOutput(std::string("pdftotext ") + layout + " '" + pdf + "' -");
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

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
