#include <gtest/gtest.h>

#include <string>

#include "store/PlayoffResultsFile.h"

namespace quorvane {
namespace {

const char* kFourPlayers =
    "\"By Ranking\",4\r\n\"1\",7,\"Anna Berg\"\r\n\"4\",3,\"Bo, the \"\"Bear\"\"\"\r\n"
    "\"3\",12,\"Carl Dahl\"\r\n\"2\",5,\"Dora Eng\"\r\n";

TEST(PlayoffResultsFile, ReadsWhatItWrites) {
    PlayoffResults results;
    results.method = "By Random Draw";
    results.positions = {{" ", 7, "Anna Berg"},
                         {" ", 3, "Bo Carlsen"},
                         {" ", 12, "Carl Dahl"},
                         {" ", 5, "Dora Eng"}};
    results.winners = {{3, 12}, {0}};
    const std::string text = playoffResultsText(results);
    EXPECT_EQ(text,
              "\"By Random Draw\",4\r\n\" \",7,\"Anna Berg\"\r\n\" \",3,\"Bo Carlsen\"\r\n"
              "\" \",12,\"Carl Dahl\"\r\n\" \",5,\"Dora Eng\"\r\n3,12\r\n0\r\n");
    EXPECT_EQ(parsePlayoffResultsText(text), results);
}

TEST(PlayoffResultsFile, RefusesAFileThatDoesNotHoldAPlayableBracket) {
    struct Case {
        std::string rounds;  // the lines after the four positions
        bool readable;
    };
    const Case cases[] = {
        {"0,0\r\n0\r\n", true},       {"7,5\r\n5\r\n", true},
        {"7,5\r\n", false},                                      // a round missing
        {"7,5\r\n5\r\n0\r\n", false},                            // an item too many
        {"3,5\r\n0\r\n", true},       {"12,5\r\n0\r\n", false},  // not a player of round 1, match 1
        {"7,0\r\n7\r\n", false},  // a final without both players known
        {"7,5\r\n3\r\n", false},  // the final's winner did not play it
        {"x,5\r\n0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        EXPECT_EQ(parsePlayoffResultsText(kFourPlayers + c.rounds).has_value(), c.readable);
    }
    const char* broken[] = {
        "\"By Ranking\",6\r\n",                                   // not 4, 8 or 16
        "\"By Ranking\",4\r\n\"1\",7,\"A\"\r\n\"4\",7,\"B\"\r\n"  // a player seated twice
        "\"3\",1,\"C\"\r\n\"2\",2,\"D\"\r\n0,0\r\n0\r\n",
        "\"By Ranking\",4\r\n\"1\",7,\"A\"\r\n\"4\",0,\"B\"\r\n"  // no player
        "\"3\",1,\"C\"\r\n\"2\",2,\"D\"\r\n0,0\r\n0\r\n",
        "",
    };
    for (const char* bytes : broken) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(parsePlayoffResultsText(bytes).has_value());
    }
}

}  // namespace
}  // namespace quorvane
