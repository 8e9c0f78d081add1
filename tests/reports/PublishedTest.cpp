/*
 * Checks the text written for published lists, as CSV and as HTML. A CSV field can be altered in
 * two ways: an apostrophe in front of content a spreadsheet would run, and quotes around content
 * that would break the row. In HTML the markup characters of names, headings and link texts become
 * entities.
 */
#include <gtest/gtest.h>

#include <string>

#include "reports/Published.h"

namespace quorvane {
namespace {

// What a spreadsheet would run, and what it reads as a number or plain text.
TEST(PublishedCsv, FieldsThatASpreadsheetWouldRunGetAnApostropheAndNumbersStay) {
    struct Case {
        const char* cell;
        const char* field;
    };
    // The apostrophe ends up inside the quotes, as for "\rCR". "-1,5" is a number and gets no
    // apostrophe, but its comma still needs quotes; "-1." lacks a digit after the separator, so it
    // is not taken as a number.
    const Case cases[] = {
        {"", ""},
        {"Anna Berg", "Anna Berg"},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"=1+2", "'=1+2"},
        {"+Carl", "'+Carl"},
        {"+3", "'+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rCR", "\"'\rCR\""},
        {"-Dan", "'-Dan"},
        {"-", "'-"},
        {"-3", "-3"},
        {"-0.5", "-0.5"},
        {"-1,5", "\"-1,5\""},
        {"-1.", "'-1."},
        {"--1", "'--1"},
        {"  2", "  2"},
        {"6-3", "6-3"},
        {"Eve, Jr.", "\"Eve, Jr.\""},
        {"Bo \"B\" Al", "\"Bo \"\"B\"\" Al\""},
        {"two\nlines", "\"two\nlines\""},
        {"'quoted'", "'quoted'"},
        {"Ærø Ødegård", "Ærø Ødegård"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(csvField(c.cell), c.field);
    }
}

TEST(PublishedCsv, EveryRowEndsWithCrLfAndKeepsItsEmptyCells) {
    Grid grid;
    grid.resize(3, 3);
    grid.cells = {{"No.", "Name", "Remarks"}, {"1", "A, B", ""}, {"", "", ""}};
    // An empty cell keeps its comma, so three empty cells give ",," and the columns stay in line.
    EXPECT_EQ(gridCsv(grid), "No.,Name,Remarks\r\n1,\"A, B\",\r\n,,\r\n");
    EXPECT_EQ(gridCsv(Grid{}), "");
}

TEST(PublishedHtml, EveryTextOfTheTournamentIsEscaped) {
    const std::string name = "<script>alert(1)</script> & \"Bo\"";
    Grid grid;
    grid.resize(2, 2);
    grid.cells = {{"No.", "Name"}, {"1", name}};
    grid.columns[0].bodyAlign = CellAlign::Right;
    PageFacts facts{"<i>Open</i> & 'Co'", "Y143",
                    "Players by name",    "Round 1 of 3, 0 completed",
                    "01-05-2026 10:00",   "index.html"};
    const std::string page = gridHtml(grid, facts);
    EXPECT_NE(page.find("<td>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Bo&quot;</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td class=\"r\">1</td>"), std::string::npos);
    EXPECT_NE(page.find("<h1>&lt;i&gt;Open&lt;/i&gt; &amp; &#39;Co&#39;</h1>"), std::string::npos);
    EXPECT_EQ(page.find("alert(1)</script>"), std::string::npos);
    // The search includes the closing bracket, so it does not hit the page's own "<input".
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    // One script only, the page's own filter, and nothing fetched from elsewhere.
    EXPECT_EQ(page.find("<script>"), page.rfind("<script>"));
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos);
    // Without scripts the box stays hidden and every row is there.
    EXPECT_NE(page.find("<input id=\"q\" type=\"search\""), std::string::npos);
    EXPECT_NE(page.find(" hidden>"), std::string::npos);

    const std::string index = indexHtml(facts, {{"Standings <1>", "Y143-standings.html"}});
    EXPECT_NE(index.find("<a href=\"Y143-standings.html\">Standings &lt;1&gt;</a>"),
              std::string::npos);
}

TEST(PublishedCsv, PlainNumbersAreSignedDigitsWithOneSeparatorBetweenDigits) {
    // Point and comma both serve as the separator. A leading plus is accepted too, although
    // csvField still puts an apostrophe before "+3": being a plain number spares a field with a
    // minus, not one with a plus.
    for (const char* number : {"0", "12", "-3", "+4", "1.5", "-0,25"}) {
        EXPECT_TRUE(isPlainNumber(number)) << number;
    }
    for (const char* text : {"", "-", "+", "1.", ".5", "1.2.3", "1-2", "1e5", " 1", "--1"}) {
        EXPECT_FALSE(isPlainNumber(text)) << text;
    }
}

}  // namespace
}  // namespace quorvane
