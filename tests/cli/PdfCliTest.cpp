// print --pdf goes through the helper program quorvane-print, which draws the pages with the Qt
// printer; quorvane-cli itself loads no toolkit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "CliRunner.h"
#include "PdfText.h"

namespace quorvane {
namespace {

using test::commandOutput;
using test::runCli;
using test::TempDir;

// Quotes a word for the shell, so that blanks in it are kept. The word must not contain a single
// quote, which would end the quoting early.
std::string quoted(const std::string& word) { return "'" + word + "'"; }

// The printed words page by page: every line's words joined by one blank, empty lines left out.
std::vector<std::vector<std::string>> wordsByPage(const std::string& text) {
    // Starts with one page, so text without a form feed is page 1.
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A form feed ends a page and is read as the start of the following line. One at the very
        // end of the text opens an empty page, which the last loop drops again.
        while (!line.empty() && line[0] == '\f') {
            pages.emplace_back();
            line.erase(0, 1);
        }
        // Joining by one blank removes the column spacing, which pdftotext does not reproduce
        // blank for blank.
        std::istringstream words(line);
        std::string word, joined;
        while (words >> word) joined += (joined.empty() ? "" : " ") + word;
        if (!joined.empty()) pages.back().push_back(joined);
    }
    while (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

// A tournament in a folder of its own.
class PdfCli : public testing::Test {
protected:
    void SetUp() override {
        test::CliResult created = run({"create", "Pdf Cup"});
        ASSERT_EQ(created.status, 0) << created.err;
        // The output of create begins with the new tournament's four-character code, which the
        // tests need for their commands.
        code = created.out.substr(0, 4);
    }
    // The clock is fixed for all runs, so a date or time on a page could not differ between the
    // text print and the PDF print.
    test::CliResult run(std::vector<std::string> words) {
        words.insert(words.begin(), {"--dir", dir.path()});
        return runCli(dir.path(), words, "QUORVANE_NOW=2026-10-12T18:05:00");
    }
    TempDir dir;
    std::string code;
};

TEST_F(PdfCli, PdfHoldsThePrintedPagesLineByLine) {
    // 60 players fill two pages of the master list.
    std::string players = code + "\r\n";
    for (int i = 1; i <= 60; ++i) {
        players += "\"Player ";
        players += std::to_string(i);
        players += "\"\r\n";
    }
    dir.write("A/qrvplay.dat", players);
    ASSERT_EQ(run({"import-players", code}).status, 0);
    const test::CliResult text = run({"print", code, "master"});
    ASSERT_EQ(text.status, 0) << text.err;
    const test::CliResult pdf = run({"print", code, "master", "--pdf", "master.pdf"});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(pdf.out, "");
    EXPECT_EQ(pdf.err, "");
    const auto printed = wordsByPage(text.out);
    // Checked on its own so that the comparison below really covers a page break.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(
        wordsByPage(commandOutput("pdftotext -layout " + quoted(dir.file("master.pdf")) + " -")),
        printed);
}

TEST_F(PdfCli, WithoutItsHelperTheCommandLineSaysSoAndOtherCommandsRun) {
    ASSERT_EQ(run({"enrol", code, "Anna Berg"}).status, 0);
    // A copy of the program in a folder of its own has no helper beside it.
    TempDir lone;
    std::filesystem::create_directories(lone.file("bin"));
    const std::string program = lone.file("bin/quorvane-cli");
    std::filesystem::copy_file(QUORVANE_CLI, program);
    // Adds the owner's execute right to whatever rights the copy has, without replacing them.
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    const std::string call = quoted(program) + " --dir " + quoted(dir.path()) + " ";
    const std::string pdf = dir.file("lost.pdf");
    // The order of the redirections matters: standard error goes to the captured pipe first, then
    // standard output is thrown away. The echo puts the exit status into the captured text.
    const std::string err = commandOutput(call + "print " + code + " master --pdf " + quoted(pdf) +
                                          " 2>&1 >/dev/null; echo status $?");
    // The helper is sought relative to the program: bin/quorvane-cli leads to
    // libexec/quorvane/quorvane-print next to bin.
    EXPECT_NE(err.find("The PDF printer " + lone.file("libexec/quorvane/quorvane-print") +
                       " could not be started"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("could not be written\nstatus 1\n"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_NE(commandOutput(call + "status " + code).find("Pdf Cup"), std::string::npos);
}

// The height of the first word's box in pdftotext's bounding boxes, in points.
double firstWordHeight(const std::string& pdf) {
    const std::string boxes = commandOutput("pdftotext -bbox " + quoted(pdf) + " -");
    std::size_t word = boxes.find("<word ");
    // If no word was found, searching from npos finds nothing either, so the check below returns
    // -1. Otherwise yMin="72.5" and yMax="84.0" give 11.5, as stod stops at the closing quote.
    std::size_t yMin = boxes.find("yMin=\"", word);
    std::size_t yMax = boxes.find("yMax=\"", word);
    if (word == std::string::npos || yMin == std::string::npos || yMax == std::string::npos) {
        return -1;
    }
    return std::stod(boxes.substr(yMax + 6)) - std::stod(boxes.substr(yMin + 6));
}

TEST(PdfHelper, DrawsThePagesFromItsInputInTheGivenSize) {
    TempDir dir;
    // The printf text has a form feed on a line of its own, which must split it into two pages.
    // The result is the raw status of system, 0 on success.
    auto draw = [&](const std::string& name, const std::string& options) {
        return std::system(("printf 'first\\n\\f\\nsecond page\\n' | " +
                            quoted(QUORVANE_PDF_HELPER) + " --pdf " + quoted(dir.file(name)) +
                            options)
                               .c_str());
    };
    ASSERT_EQ(draw("ten.pdf", ""), 0);
    // Small enough for the printer to keep it: it shrinks only a face too large for the sheet.
    ASSERT_EQ(draw("five.pdf", " --size 5 --face 'DejaVu Sans Mono'"), 0);
    EXPECT_EQ(wordsByPage(commandOutput("pdftotext " + quoted(dir.file("ten.pdf")) + " -")),
              (std::vector<std::vector<std::string>>{{"first"}, {"second page"}}));
    const double ten = firstWordHeight(dir.file("ten.pdf"));
    const double five = firstWordHeight(dir.file("five.pdf"));
    // Also rules out the -1 of a PDF without words before the ratio is taken.
    EXPECT_GT(ten, 5);
    // The PDF drawn without options is the reference, so five must be between 0.4 and 0.6 of its
    // height. That passes just when the default size is about ten.
    EXPECT_NEAR(five / ten, 0.5, 0.1) << ten << " " << five;
    // pdffonts lists the font's own name, which has no blanks, unlike the face name given on the
    // command line.
    EXPECT_NE(commandOutput("pdffonts " + quoted(dir.file("five.pdf"))).find("DejaVuSansMono"),
              std::string::npos);
}

// Exit status 2 stands for a call that is not understood, 1 for a proper call whose file cannot be
// written.
TEST(PdfHelper, RefusesAWrongCallAndReportsAFileItCannotWrite) {
    TempDir dir;
    struct Case {
        std::string options;
        int status;
    };
    const Case cases[] = {
        {"", 2},
        {"--pdf", 2},
        {"--pdf x.pdf --size ten", 2},
        {"--pdf x.pdf --size 0", 2},
        {"--pdf x.pdf --size -4", 2},
        {"--pdf x.pdf --colour red", 2},
        {"--pdf no/such/folder/x.pdf", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The call runs inside the scratch folder, so that a wrongly written x.pdf would turn up
        // where the last check looks.
        const std::string command = "cd " + quoted(dir.path()) + " && echo line | " +
                                    quoted(QUORVANE_PDF_HELPER) + " " + c.options +
                                    " >/dev/null 2>&1";
        // system returns a wait status, not the exit status; a helper ended by a signal becomes -1
        // and matches no case.
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status);
    }
    EXPECT_FALSE(dir.exists("x.pdf"));
}

}  // namespace
}  // namespace quorvane
