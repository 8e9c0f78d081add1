#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "TestSupport.h"
#include "store/AuditLog.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct AuditEvent {
    TempDir dir;
    std::string code;

    test::CliResult run(const std::vector<std::string>& words, int expected = 0, int seed = 11) {
        test::CliResult result =
            runCli(dir.path(), words,
                   "QUORVANE_SEED=" + std::to_string(seed) + " QUORVANE_NOW=2026-05-01T10:00:00");
        EXPECT_EQ(result.status, expected) << words[0] << ": " << result.err;
        return result;
    }

    void create(int players, int rounds) {
        code = run({"create", "Audit Cup"}).out.substr(0, 4);
        run({"setup", code, "rounds=" + std::to_string(rounds)});
        std::string list = code + "\r\n";
        for (int p = 1; p <= players; ++p) list += "Player " + std::to_string(p) + "\r\n";
        dir.write("A/qrvplay.dat", list);
        run({"import-players", code});
    }

    AuditRecord log() const { return parseAuditText(dir.read(code + "audt.dat")); }

    // Every table of the round gets a result: 3-0, 0-3 or 1-1, varied by table and round.
    void playRound(int round) {
        const AuditRecord record = log();
        const AuditDraw* drawn = lastAuditDraw(record, round);
        ASSERT_NE(drawn, nullptr);
        std::string file = code + "," + std::to_string(round) + "\r\n";
        static const char* const results[] = {"3,0", "0,3", "3,0", "1,1", "0,3"};
        for (std::size_t table = 1; table <= drawn->tables.size(); ++table) {
            file += std::to_string(table) + "," + results[(table * 7 + round * 3) % 5] + "\r\n";
        }
        dir.write("A/QRVMATCH.DAT", file);
        run({"import-results", code});
    }
};

// 64 players over 8 rounds, each round drawn with its own seed, one round drawn twice and one
// swap made on the way:
// every round's replay gives the logged tables. A hand-edited table of the log is then reported
// as a mismatch that names it.
TEST(AuditCli, EveryRoundOfAnEventReplaysToItsLoggedTablesAndAnEditedLineIsFound) {
    AuditEvent event;
    event.create(64, 8);
    for (int round = 1; round <= 8; ++round) {
        SCOPED_TRACE(round);
        const test::CliResult drawn = event.run({"draw", event.code}, 0, 1000 + 37 * round);
        EXPECT_THAT(drawn.out, HasSubstr("Match Program successfully completed"));
        int seed = 1000 + 37 * round;
        if (round == 6) {
            // Drawn again: the replay must start from the state before the second draw.
            seed = 555;
            event.run({"draw", event.code, "--yes"}, 0, seed);
        }
        const AuditRecord record = event.log();
        const AuditDraw* logged = lastAuditDraw(record, round);
        ASSERT_NE(logged, nullptr);
        EXPECT_EQ(logged->seed, static_cast<std::uint32_t>(seed));
        EXPECT_EQ(logged->tables.size(), 32u);
        if (round == 4) {
            // The director's change stands beside the draw in the log; the draw's own tables
            // are still what the replay must give.
            const int p = logged->tables[0].first;
            const int q = logged->tables[5].second;
            const test::CliResult swap =
                event.run({"swap", event.code, std::to_string(p), std::to_string(q), "--reason",
                           "team", "--yes"});
            EXPECT_THAT(swap.out, StartsWith("1\t" + std::to_string(q) + "\t"));
            EXPECT_EQ(event.log().changes.size(), 1u);
        }
        event.playRound(round);
    }
    for (int round = 1; round <= 8; ++round) {
        SCOPED_TRACE(round);
        const test::CliResult verdict =
            event.run({"audit", event.code, "verify", std::to_string(round)});
        EXPECT_THAT(verdict.out, HasSubstr("gives the logged tables (32 tables"));
    }

    // A hand-edited table line of round 5: its second player is changed.
    const std::string name = event.code + "audt.dat";
    std::string bytes = event.dir.read(name);
    const AuditRecord before = event.log();
    const AuditDraw* five = lastAuditDraw(before, 5);
    ASSERT_NE(five, nullptr);
    const std::string line = "\"table\",5,7," + std::to_string(five->tables[6].first) + "," +
                             std::to_string(five->tables[6].second) + "\r\n";
    const std::size_t at = bytes.find(line);
    ASSERT_NE(at, std::string::npos);
    const int other = five->tables[7].second;
    bytes.replace(at, line.size(),
                  "\"table\",5,7," + std::to_string(five->tables[6].first) + "," +
                      std::to_string(other) + "\r\n");
    event.dir.write(name, bytes);
    const test::CliResult mismatch = event.run({"audit", event.code, "verify", "5"}, 1);
    EXPECT_EQ(mismatch.out,
              "Round 5: table 7 differs: logged " + std::to_string(five->tables[6].first) + " - " +
                  std::to_string(other) + ", replay " + std::to_string(five->tables[6].first) +
                  " - " + std::to_string(five->tables[6].second) + "\n");
    // The other rounds still verify.
    event.run({"audit", event.code, "verify", "6"});
}

TEST(AuditCli, SwapAsksBeforeBreakingARuleAndTheLogIsPrinted) {
    AuditEvent event;
    event.create(8, 3);
    event.run({"draw", event.code});
    event.playRound(1);
    event.run({"draw", event.code});
    const AuditRecord drawn = event.log();
    const AuditDraw* roundOne = lastAuditDraw(drawn, 1);
    const AuditDraw* roundTwo = lastAuditDraw(drawn, 2);
    ASSERT_TRUE(roundOne && roundTwo);
    const int first = roundOne->tables[0].first;
    const int opponent = roundOne->tables[0].second;
    // The player to swap with the opponent of round 1, unless he sits at the table already.
    int target = roundTwo->tables[0].second == first ? roundTwo->tables[0].first
                                                     : roundTwo->tables[0].second;
    for (const DrawnTable& table : roundTwo->tables) {
        if (table.first == first) target = table.second;
        if (table.second == first) target = table.first;
    }
    const std::string kept = event.dir.read(event.code + "kamp.dat");

    // Without --yes: the question on standard error, exit 3, nothing changed.
    const test::CliResult asked =
        event.run({"swap", event.code, std::to_string(target), std::to_string(opponent)}, 3);
    EXPECT_THAT(asked.err, HasSubstr("This change breaks a rule of the draw:"));
    EXPECT_THAT(asked.err, HasSubstr(" met in round 1"));
    EXPECT_EQ(event.dir.read(event.code + "kamp.dat"), kept);
    EXPECT_TRUE(event.log().changes.empty());

    const struct {
        const char* name;
        std::vector<std::string> words;
        int status;
        const char* err;
    } refusals[] = {
        {"a player against himself",
         {"swap", event.code, "3", "3"},
         1,
         "A player cannot be paired against himself\n"},
        {"no such player",
         {"swap", event.code, "3", "9"},
         1,
         "There is no player 9 (the players are 1 to 8)\n"},
        {"no number", {"swap", event.code, "3", "x"}, 2, "Q: x is not a player number\n"},
        {"no round given", {"audit", event.code, "verify"}, 2, ""},
        {"a round never drawn",
         {"audit", event.code, "verify", "3"},
         1,
         "Round 3: the audit log holds no draw of this round\n"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const test::CliResult result = event.run(refusal.words, refusal.status);
        if (*refusal.err) {
            EXPECT_THAT(result.err, StartsWith(refusal.err));
        }
    }

    // With --yes and a reason: done, logged with the rule confirmed, and printed by audit.
    event.run({"swap", event.code, std::to_string(target), std::to_string(opponent), "--reason",
               "read out wrongly", "--yes"});
    const AuditRecord record = event.log();
    ASSERT_EQ(record.changes.size(), 1u);
    EXPECT_EQ(record.changes[0].reason, "read out wrongly");
    ASSERT_FALSE(record.changes[0].rulesBroken.empty());
    EXPECT_THAT(record.changes[0].rulesBroken[0], HasSubstr(" met in round 1"));
    const test::CliResult printed = event.run({"audit", event.code});
    std::istringstream lines(printed.out);
    std::vector<std::string> all;
    for (std::string l; std::getline(lines, l);) all.push_back(l);
    ASSERT_FALSE(all.empty());
    EXPECT_THAT(all.front(), StartsWith("\"draw\",1,\"random\",1,11,0,\"01-05-2026 10:00:00\""));
    EXPECT_THAT(all.back(), StartsWith("\"swap\",2," + std::to_string(target) + "," +
                                       std::to_string(opponent) + ",\"read out wrongly\",\""));

    // Without the round history there is no state to replay from.
    std::filesystem::remove_all(event.dir.file(event.code + "hist"));
    const test::CliResult none = event.run({"audit", event.code, "verify", "2"}, 1);
    EXPECT_THAT(none.err, HasSubstr("Round 2: the round history holds no state from before"));
}

}  // namespace
}  // namespace quorvane
