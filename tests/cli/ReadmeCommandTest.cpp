/*
 * Runs the `readme` command and checks what it prints for a page index, for no index and for an
 * index it must refuse. The page text is compared with what the help module itself returns, so the
 * two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "CliRunner.h"
#include "help/ReadMe.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;

TEST(ReadmeCommand, PrintsThePageOfAnIndex) {
    TempDir dir;
    const test::CliResult result = runCli(dir.path(), {"readme", "23"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, printedText(*readMePage(23)));
    EXPECT_EQ(result.out.substr(0, 12), "\n Inquiries\n");
}

TEST(ReadmeCommand, ListsThePagesWithoutAnIndex) {
    TempDir dir;
    const test::CliResult result = runCli(dir.path(), {"readme"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The three lines are 15 + 26 + 19 = 60 characters. Index 2 is missing between them because it
    // is a separator.
    EXPECT_EQ(result.out.substr(0, 60),
              "0\tIntroduction\n1\tTournament Organization\n3\tSwiss Algorithms\n");
    EXPECT_EQ(result.out.find("\t-\n"), std::string::npos);  // no separators
    EXPECT_NE(result.out.find("27\tProgram design\n"), std::string::npos);
}

TEST(ReadmeCommand, RefusesSeparatorsAndBadIndices) {
    TempDir dir;
    struct Case {
        const char* index;
        int status;
    };
    const std::string pastEnd = std::to_string(ReadMeMenuItems);
    // Separators lie inside the menu and give status 1. Numbers outside it, starting with
    // ReadMeMenuItems itself, and words that are not whole numbers give status 2.
    for (const Case& c : {Case{"2", 1}, Case{"28", 1}, Case{"30", 1}, Case{"33", 1}, Case{"35", 1},
                          Case{pastEnd.c_str(), 2}, Case{"99", 2}, Case{"-1", 2}, Case{"3x", 2}}) {
        SCOPED_TRACE(c.index);
        const test::CliResult result = runCli(dir.path(), {"readme", c.index});
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.out.empty());
        EXPECT_FALSE(result.err.empty());
    }
}

}  // namespace
}  // namespace quorvane
