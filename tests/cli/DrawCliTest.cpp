/*
 * Tests the draw command from a first draw to redraws, a late round that needs the complete
 * search, and refusals. Tournaments are built in memory and written as files, so a test can start
 * at any round without running the commands that lead there. The exit status tells the outcomes
 * apart: 0 for a finished draw, 1 for a refusal, 2 for wrong usage and 3 when a confirmation is
 * missing. Where nothing may change, files read before the command are compared with those after
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/CliRunner.h"
#include "pairing/DrawFixtures.h"
#include "store/StoreTestSupport.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// Writes a tournament of the given players for the given rounds, nothing drawn yet; the last
// `deleted` players have been deleted.
void writeTournament(const test::TempDir& dir, int players, int rounds, int deleted = 0) {
    Tournament t;
    t.code = "K500";
    t.roundState.partnerCode = t.code;
    t.setup.name = "Autumn Cup";
    t.setup.rounds = rounds;
    t.setup.maxRounds = 8;
    // Numbers start at 1 and the deleted players are the last ones: with 6 players and 1 deleted,
    // only p = 6 is greater than 5 and gets DeletedBeforeStart.
    for (int p = 1; p <= players; ++p)
        t.players.push_back({p, "Player " + std::to_string(p), 0,
                             p > players - deleted ? DeletedBeforeStart : 0, 0, ""});
    t.sizeArrays();
    BuildFileNames(t);
    test::writeTournamentFiles(dir, t);
}

const char* kEnv = "QUORVANE_SEED=11 QUORVANE_NOW=2026-10-03T09:30:00";
// The whole standard output of a random draw, compared exactly, so blank lines and leading spaces
// count.
const char* kLines =
    "\n Match Program successfully completed\n\n Random Draw used\n\n\n Updating "
    "tables....finished.\n";

TEST(DrawCliTest, DrawsTheRoundReproduciblyWithTheSeed) {
    test::TempDir first;
    test::TempDir second;
    // Seven is odd, so the draw also has to deal with a player left without an opponent. Both
    // folders start with the same content.
    writeTournament(first, 7, 3);
    writeTournament(second, 7, 3);

    auto drawn = test::runCli(first.path(), {"draw", "k500"}, kEnv);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, kLines);
    EXPECT_EQ(drawn.err, "");
    auto again = test::runCli(second.path(), {"draw", "K500"}, kEnv);
    ASSERT_EQ(again.status, 0) << again.err;
    // Same seed and same players must give the same bytes in both folders, although the code was
    // typed in different case.
    EXPECT_EQ(first.read("K500kamp.dat"), second.read("K500kamp.dat"));
    EXPECT_EQ(first.read("K500skem.dat"), second.read("K500skem.dat"));
    // The round state begins with the number of the round drawn; three characters cover the digit
    // and its CR LF.
    EXPECT_EQ(first.read("K500rund.dat").substr(0, 3), "1\r\n");
}

TEST(DrawCliTest, RedrawNeedsYesAndChangesNothingWithoutIt) {
    test::TempDir dir;
    writeTournament(dir, 8, 3);
    ASSERT_EQ(test::runCli(dir.path(), {"draw", "K500"}, kEnv).status, 0);
    const std::string matchTable = dir.read("K500kamp.dat");
    const std::string roundState = dir.read("K500rund.dat");

    auto asked = test::runCli(dir.path(), {"draw", "K500"}, kEnv);
    // Without --yes the question goes to standard error, standard output stays empty and the first
    // draw is kept.
    EXPECT_EQ(asked.status, 3);
    EXPECT_EQ(asked.out, "");
    EXPECT_EQ(asked.err,
              "Please confirm a NEW DRAW of round 1\nAnswering OK will delete the match program\n");
    EXPECT_EQ(dir.read("K500kamp.dat"), matchTable);
    EXPECT_EQ(dir.read("K500rund.dat"), roundState);

    // Another seed may pair the players differently, so the match table is not compared after this
    // redraw. The round state must match the earlier one, since round 1 is still the round drawn.
    auto redrawn = test::runCli(dir.path(), {"--yes", "draw", "K500"},
                                "QUORVANE_SEED=12 QUORVANE_NOW=2026-10-03T09:45:00");
    ASSERT_EQ(redrawn.status, 0) << redrawn.err;
    EXPECT_EQ(redrawn.out, kLines);
    EXPECT_EQ(dir.read("K500rund.dat"), roundState);
}

TEST(DrawCliTest, RedrawOfARoundWithResultsReportsTheDeletion) {
    test::TempDir dir;
    writeTournament(dir, 8, 3);
    ASSERT_EQ(test::runCli(dir.path(), {"draw", "K500"}, kEnv).status, 0);
    // One result at table 1 is enough to change the question asked before a redraw.
    ASSERT_EQ(test::runCli(dir.path(), {"result", "K500", "1", "3", "0"}, kEnv).status, 0);

    auto asked = test::runCli(dir.path(), {"draw", "K500"}, kEnv);
    EXPECT_EQ(asked.status, 3);
    EXPECT_EQ(asked.err.substr(0, asked.err.find('\n')),
              "Match results have been entered for round 1");

    // --yes follows the command here and precedes it in the test above; both places are accepted.
    auto redrawn = test::runCli(dir.path(), {"draw", "K500", "--yes"}, kEnv);
    ASSERT_EQ(redrawn.status, 0) << redrawn.err;
    // The line about the deletion comes first, then the usual lines of a draw.
    EXPECT_EQ(redrawn.out, std::string("OK. The match program for round 1 is deleted.\n") + kLines);
}

TEST(DrawCliTest, NamesTheCompleteSearchWhenTheIterationGivesUp) {
    // Twelve players after five of six rounds, as result entry leaves the files.
    test::TempDir dir;
    Tournament t;
    t.code = "K500";
    t.roundState.partnerCode = t.code;
    t.setup.name = "Autumn Cup";
    t.setup.rounds = 6;
    t.setup.maxRounds = 8;
    for (int p = 1; p <= 12; ++p)
        t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
    t.sizeArrays();
    // Both helpers get the same history, so the results played and the match tables describe the
    // same five rounds.
    test::playHistory(t, test::twelvePlayersAfterFiveRounds(), 5);
    test::writeMatchTables(t, test::twelvePlayersAfterFiveRounds());
    BuildFileNames(t);
    test::writeTournamentFiles(dir, t);

    auto drawn = test::runCli(dir.path(), {"draw", "K500"}, kEnv);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // The method named here stands where kLines has the random draw, which shows that the complete
    // search made the pairing.
    EXPECT_EQ(drawn.out,
              "\n Match Program successfully completed\n\n Classic Swiss, complete search\n\n "
              "Updating tables....finished.\n");
    EXPECT_EQ(dir.read("K500rund.dat").substr(0, 3), "6\r\n");
}

TEST(DrawCliTest, RefusesWithTheMessagesOfTheCommandAndTheEngine) {
    // The first two cases both leave five players able to play, but by different ways: five
    // records, or six records with one deleted. Their messages differ slightly in wording, so the
    // exact comparison shows which check refused the draw.
    const struct {
        const char* name;
        int players;
        int rounds;
        int deleted;
        std::vector<std::string> words;
        int status;
        std::string err;
    } cases[] = {
        {.name = "too few player records",
         .players = 5,
         .rounds = 3,
         .deleted = 0,
         .words = {"draw", "K500"},
         .status = 1,
         .err = "Too few players for a Swiss-Draw\n6 players is minimum\n"},
        {.name = "too few active players",
         .players = 6,
         .rounds = 3,
         .deleted = 1,
         .words = {"draw", "K500"},
         .status = 1,
         .err = "Too few players for a Swiss-Draw.\nMinimum number of players is 6\n"},
        {.name = "unknown code",
         .players = 8,
         .rounds = 3,
         .deleted = 0,
         .words = {"draw", "Q999"},
         .status = 1,
         .err = ""},
        {.name = "no code",
         .players = 8,
         .rounds = 3,
         .deleted = 0,
         .words = {"draw"},
         .status = 2,
         .err = "usage: quorvane-cli draw CODE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        writeTournament(dir, c.players, c.rounds, c.deleted);
        const std::string matchTable = dir.read("K500kamp.dat");
        auto result = test::runCli(dir.path(), c.words, kEnv);
        EXPECT_EQ(result.status, c.status);
        // An empty err means that the message is not compared; the status and the unchanged files
        // still are.
        if (!c.err.empty()) {
            EXPECT_EQ(result.err, c.err);
        }
        EXPECT_EQ(result.out, "");
        // Holds for the unknown code too: a failed draw of Q999 must leave K500 alone.
        EXPECT_EQ(dir.read("K500kamp.dat"), matchTable);
    }
}

}  // namespace
}  // namespace quorvane
