// Publishing from the command line: `export` writes the grids of `show` as CSV files and HTML
// pages, read back here by Python's csv module and html.parser; a tournament whose settings ask
// for it publishes again after every save, and a folder that cannot be written never makes the
// save fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;

// Pins the seed and the clock for the runs below, so the draw is repeatable and an export and a
// later `show`, which are separate processes, work from the same moment.
const char* const Env = "QUORVANE_SEED=11 QUORVANE_NOW=2026-05-01T10:00:00";
// Seven players sit at three tables; the seventh has the bye.
constexpr int Tables = 3;

// Splits at '\n' and drops it. A final newline adds no empty entry, and empty text gives an empty
// vector, so the number of entries is the number of printed lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A missing folder gives an empty list instead of an exception. The sort is needed because
// directory_iterator promises no order and the tests compare the result with lists in alphabetical
// order.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(dir)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A sanctioned tournament of seven players (one has the bye) whose names a spreadsheet or a
// browser would take for something else.
class PublishEvent : public ::testing::Test {
protected:
    void SetUp() override {
        // The first line that `create` prints is the tournament code. The later commands and the
        // names of the settings and report files are built from it, so SetUp stops here if it is
        // not four characters long.
        code = lines(run({"create", "Club <Night> & Co", "--sanctioned", "EV-1"}).out).at(0);
        ASSERT_EQ(code.size(), 4u);
        run({"setup", code, "rounds=3"});
        // The first four names start with =, @, + and -, which a spreadsheet may read as a
        // formula. "Eve, Jr." holds the CSV separator, and the last two hold HTML tags, an
        // ampersand and single quotes.
        for (const char* name :
             {"=1+2 Ann", "@Bob", "+Carl", "-Dan", "Eve, Jr.", "<b>Bo & Al</b>", "Gus 'G' Holm"}) {
            run({"enrol", code, name, "--member", "DC1"});
        }
    }
    // Uses EXPECT, so a wrong exit status marks the test as failed but still returns the result.
    // The failure text names the subcommand and shows its standard error.
    test::CliResult run(const std::vector<std::string>& words, int expected = 0) {
        test::CliResult result = runCli(dir.path(), words, Env);
        EXPECT_EQ(result.status, expected) << words.at(0) << ": " << result.err;
        return result;
    }
    // Draws the next round and reports its tables, which completes it. Odd tables end 6-3 and even
    // ones 3-6, so both sides get wins. The player with the bye needs no result.
    void drawAndPlayRound() {
        run({"draw", code});
        for (int table = 1; table <= Tables; ++table) {
            run({"result", code, std::to_string(table), table % 2 ? "6" : "3",
                 table % 2 ? "3" : "6"});
        }
    }
    // Writes the `show` grid of every published report into expected/ under the published name.
    void writeShownGrids(const std::vector<std::string>& published) {
        for (const std::string& file : published) {
            // The index belongs to no single report, so `show` has no grid for it.
            if (file == "index.html") continue;
            // With code ABCD, "ABCD-program-table-2.csv" gives the base "ABCD-program-table-2" and
            // the rest "program-table-2". Each name must start with the code and a dash, because
            // these are cut off by length alone.
            std::string base = file.substr(0, file.rfind('.'));
            std::string rest = base.substr(code.size() + 1);  // REPORT or REPORT-ROUND
            std::vector<std::string> words = {"show", code};
            const std::size_t dash = rest.rfind('-');
            // Only digits after the last dash count as a round: "program-table-2" becomes the
            // words "program-table" and "2", while in "by-name" the tail "name" is not a number
            // and the report name stays whole.
            if (dash != std::string::npos &&
                std::all_of(rest.begin() + static_cast<long>(dash) + 1, rest.end(), ::isdigit)) {
                words.push_back(rest.substr(0, dash));
                words.push_back(rest.substr(dash + 1));
            } else {
                words.push_back(rest);
            }
            // The extension is replaced, so one .tsv file serves as the expectation for both the
            // .csv and the .html of a report.
            expected.write(base + ".tsv", run(words).out);
        }
    }
    // Returns an empty string when the script succeeds and otherwise what it printed, so a test
    // can compare with "" and show the differences on failure. writeShownGrids must have filled
    // expected/ first.
    std::string check(const std::string& folder) {
        TempDir capture;
        const std::string command = "python3 '" + std::string(QUORVANE_TEST_DATA) +
                                    "/publish/check_published.py' '" + folder + "' '" +
                                    expected.path() + "' >'" + capture.file("out") + "' 2>&1";
        const int status = std::system(command.c_str());
        const std::string out = capture.read("out");
        // A failure without any output gets a text of its own, since an empty string would read as
        // success.
        return status == 0 ? std::string() : out.empty() ? "python3 did not run" : out;
    }

    TempDir dir;
    // Kept apart from dir so that the .tsv files never turn up among the published ones. Both
    // folders are new for each test, as gtest builds a fresh fixture every time.
    TempDir expected;
    std::string code;
};

// One round is completed and a second is only drawn, so the standings exist and the match programs
// exist for two rounds. Both exports must then agree with the same set of `show` grids.
TEST_F(PublishEvent, EveryCsvAndPageReadsBackToTheCellsOfShow) {
    drawAndPlayRound();
    run({"draw", code});  // round 2 drawn, not played
    const std::string csvDir = dir.file("csv");
    const std::string htmlDir = dir.file("html");
    const std::vector<std::string> csvWritten = lines(run({"export", code, "--csv", csvDir}).out);
    const std::vector<std::string> htmlWritten =
        lines(run({"export", code, "--html", htmlDir}).out);

    const std::vector<std::string> csvFiles = filesIn(csvDir);
    const std::string C = code;
    // Five reports appear once and the two match programs once per drawn round: 5 + 2 * 2 = 9
    // files.
    EXPECT_EQ(csvFiles,
              (std::vector<std::string>{
                  C + "-by-name.csv", C + "-dc-master.csv", C + "-dc-report.csv", C + "-master.csv",
                  C + "-program-player-1.csv", C + "-program-player-2.csv",
                  C + "-program-table-1.csv", C + "-program-table-2.csv", C + "-standings.csv"}));
    ASSERT_EQ(csvWritten.size(), csvFiles.size());
    for (const std::string& path : csvWritten) {
        EXPECT_TRUE(path.starts_with(csvDir + "/")) << path;
    }
    // The HTML export prints one path more than the CSV export, ten in place of nine, and the
    // index page comes last.
    EXPECT_EQ(htmlWritten.size(), csvFiles.size() + 1);
    EXPECT_EQ(htmlWritten.back(), htmlDir + "/index.html");

    // Has to run before the two checks, which read the grids it writes.
    writeShownGrids(csvFiles);
    EXPECT_EQ(check(csvDir), "");
    EXPECT_EQ(check(htmlDir), "");

    // The cells as a spreadsheet takes them: formulas kept as text, numbers as numbers.
    const std::string byName = TempDir::readFile(csvDir + "/" + C + "-by-name.csv");
    EXPECT_NE(byName.find("'=1+2 Ann"), std::string::npos);
    EXPECT_NE(byName.find("'@Bob"), std::string::npos);
    EXPECT_NE(byName.find("'+Carl"), std::string::npos);
    EXPECT_NE(byName.find("'-Dan"), std::string::npos);
    EXPECT_NE(byName.find("\"Eve, Jr.\""), std::string::npos);
    const std::string page = TempDir::readFile(htmlDir + "/" + C + "-by-name.html");
    EXPECT_NE(page.find("&lt;b&gt;Bo &amp; Al&lt;/b&gt;"), std::string::npos);
    // The escaped form being present does not prove that the raw tag is absent, so that is checked
    // separately.
    EXPECT_EQ(page.find("<b>Bo"), std::string::npos);
    EXPECT_NE(page.find("Club &lt;Night&gt; &amp;"), std::string::npos);
}

// The cases run in order and share one folder. The first writes by-name.csv, and the refused calls
// after it must leave exactly that file. Status 1 means the report is not available yet, status 2
// that the call itself is wrong.
TEST_F(PublishEvent, ExportOfNamedReportsWritesOnlyThoseAndRefusesOnesNotThereYet) {
    const std::string out = dir.file("out");
    struct Case {
        std::vector<std::string> words;
        int status;
        std::vector<std::string> files;  // the folder afterwards, without the code and dash
        // Compared as a prefix, so "usage: " is enough for the calls that print a longer usage
        // text.
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"export", code, "--csv", out, "by-name"}, 0, {"by-name.csv"}, ""},
        {{"export", code, "--csv", out, "standings"},
         1,
         {"by-name.csv"},
         "No rounds completed yet\n"},
        {{"export", code, "--csv", out, "bogus"}, 2, {"by-name.csv"}, "unknown report bogus\n"},
        {{"export", code}, 2, {"by-name.csv"}, "usage: "},
        {{"export", code, "--csv", out, "--html", out}, 2, {"by-name.csv"}, "usage: "},
    };
    for (const Case& c : cases) {
        // The fifth word is the report name, or --html in the last case. The call without a target
        // has only two words and is traced by its last one.
        SCOPED_TRACE(c.words.size() > 4 ? c.words[4] : c.words.back());
        test::CliResult result = runCli(dir.path(), c.words, Env);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
        std::vector<std::string> want;
        for (const std::string& file : c.files) want.push_back(code + "-" + file);
        EXPECT_EQ(filesIn(out), want);
    }
}

TEST_F(PublishEvent, EverySavePublishesAgainWhenTheSettingsAskForIt) {
    const std::string pub = dir.file("pub");
    // The folder stands in quotes on the first line. On the second line, the first number turns
    // publishing on or off: it is the only thing changed when the file is rewritten below.
    dir.write(code + "publ.dat", "\"" + pub + "\"\r\n1,0,1\r\n");
    run({"draw", code});
    // The draw alone publishes five reports. The standings and dc-report are not among them, as no
    // round has been completed.
    EXPECT_EQ(filesIn(pub),
              (std::vector<std::string>{code + "-by-name.csv", code + "-dc-master.csv",
                                        code + "-master.csv", code + "-program-player-1.csv",
                                        code + "-program-table-1.csv"}));
    // Each result saves; the last one completes the round and brings the standings.
    run({"result", code, "1", "6", "0"});
    EXPECT_NE(TempDir::readFile(pub + "/" + code + "-program-table-1.csv").find(",6-0,"),
              std::string::npos);
    // Two of the three tables are still playing, so the save after the first result must not bring
    // the standings yet.
    EXPECT_FALSE(std::filesystem::exists(pub + "/" + code + "-standings.csv"));
    for (int table = 2; table <= Tables; ++table)
        run({"result", code, std::to_string(table), "0", "6"});
    ASSERT_TRUE(std::filesystem::exists(pub + "/" + code + "-standings.csv"));
    writeShownGrids(filesIn(pub));
    EXPECT_EQ(check(pub), "");

    // Off: a save leaves the published files as they are.
    dir.write(code + "publ.dat", "\"" + pub + "\"\r\n0,0,1\r\n");
    // Drawing round 2 would add program-table-2.csv if publishing were still on, so its absence
    // shows that the setting was read again.
    run({"draw", code});
    EXPECT_FALSE(std::filesystem::exists(pub + "/" + code + "-program-table-2.csv"));
}

TEST_F(PublishEvent, AFolderThatCannotBeWrittenGivesOneMessageAndTheSaveStands) {
    // A plain file in the place of the parent folder makes creating the subfolder fail whatever
    // rights the user running the test has, which removing write permission would not ensure.
    dir.write("blocker", "a file where the folder should be");
    const std::string folder = dir.file("blocker/pub");
    dir.write(code + "publ.dat", "\"" + folder + "\"\r\n1,1,1\r\n");
    // run() also expects status 0 here, so a failed publication must not change the exit status of
    // the command.
    test::CliResult drawn = run({"draw", code});
    const std::string failure = "The reports could not be published in the folder";
    // Counts the occurrences instead of looking for one, because a message repeated for each
    // report would also be wrong.
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = text.find(failure); at != std::string::npos;
             at = text.find(failure, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(drawn.err), 1u) << drawn.err;
    test::CliResult result = run({"result", code, "1", "6", "3"});
    EXPECT_EQ(count(result.err), 1u) << result.err;
    // The round and the result are saved all the same.
    const std::string program = run({"show", code, "program-table"}).out;
    EXPECT_NE(program.find("\t6-3\t"), std::string::npos) << program;
    EXPECT_FALSE(std::filesystem::exists(dir.file("blocker/pub")));
}

}  // namespace
}  // namespace quorvane
