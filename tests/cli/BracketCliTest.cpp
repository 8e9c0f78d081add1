// The playoff played to the final from the command line: `playoff` seats the bracket, `bracket`
// lists it with its results, `bracket CODE win P` records a winner.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;

// Passed with each command the fixture runs: the fixed seed and clock keep the runs repeatable, so
// the output of one command can be compared with that of another.
const char* kEnv = "QUORVANE_SEED=3 QUORVANE_NOW=2026-05-01T10:00:00";

// Empty lines inside the text are kept, but the line end that closes the text adds none:
// "a\n\nb\n" gives "a", "" and "b". The count of 31 lines in the first test rests on this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) out.push_back(field);
    // getline gives no field after a closing tab, so the empty one is added here. An open match
    // ends with such a tab: "1\t2\t5\t9\t" gives four fields in the loop and the empty winner as
    // the fifth. Without it matches() would drop every open match.
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

// One match line of the listing. The players stay text because they go back into commands and
// expected messages as they were printed; `winner` is empty while the match is open.
struct Match {
    int round;
    int match;
    std::string first;
    std::string second;
    std::string winner;
};

// Each test gets a new fixture and so its own folder. The commands work on the files there, so a
// winner recorded by one command is read back by the next.
class BracketCliTest : public ::testing::Test {
protected:
    // Seventeen players, round 1 played with every match drawn.
    void SetUp() override {
        // Seventeen players fill eight tables and leave one over, so a bracket of sixteen also has
        // a player outside it to test with.
        Tournament t = test::makeTournament(17);
        test::drawRound(t);
        for (int table = 1; table <= 8; ++table) RecordResult(t, 1, table, 3, 3);
        t.roundState.roundsCompleted = 1;
        t.closePlayerList();
        BuildFileNames(t);
        // Each text is made from `t` as it stands at this point, so every change to the tournament
        // has to come before this loop.
        for (TournamentFile file :
             {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
              TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
            dir.write(tournamentFileName(t.code, file), tournamentFileText(t, file));
        }
    }
    // The exit status is left to the caller, since many of the commands here are meant to be
    // refused.
    test::CliResult run(const std::vector<std::string>& words) {
        return runCli(dir.path(), words, kEnv);
    }
    // The matches `bracket` lists (the lines of five fields).
    std::vector<Match> matches(const std::string& out) {
        std::vector<Match> found;
        for (const std::string& line : lines(out)) {
            std::vector<std::string> f = fields(line);
            // The placings listed after the final have two fields, such as "3-4" and a player, and
            // are skipped here. A line of five fields must begin with two numbers, or stoi throws.
            if (f.size() != 5) continue;
            found.push_back({std::stoi(f[0]), std::stoi(f[1]), f[2], f[3], f[4]});
        }
        return found;
    }
    std::vector<Match> bracket() {
        test::CliResult shown = run({"bracket", "Y143"});
        EXPECT_EQ(shown.status, 0) << shown.err;
        return matches(shown.out);
    }
    // The ASSERT ends only this helper, not the test that called it. A recorded win must print the
    // same listing as a `bracket` command run after it.
    void win(const std::string& player) {
        // The code is in lower case on purpose of the check below: it must reach the same
        // tournament as Y143.
        test::CliResult won = run({"bracket", "y143", "win", player});
        ASSERT_EQ(won.status, 0) << won.err;
        EXPECT_EQ(won.out, run({"bracket", "Y143"}).out);
    }
    // Every match of a round after the first is played by the winners of the two matches it
    // follows.
    void expectBracketOrder(const std::vector<Match>& all) {
        for (const Match& m : all) {
            if (m.round == 1) continue;
            // Match m is fed by matches 2m-1 and 2m of the round before: match 2 of round 2 by
            // matches 3 and 4 of round 1. A missing match gives "?", which equals no player
            // number, so the comparison fails.
            auto before = [&](int match) {
                for (const Match& b : all) {
                    if (b.round == m.round - 1 && b.match == match) return b.winner;
                }
                return std::string("?");
            };
            EXPECT_EQ(m.first, before(2 * m.match - 1)) << m.round << "/" << m.match;
            EXPECT_EQ(m.second, before(2 * m.match)) << m.round << "/" << m.match;
        }
    }

    TempDir dir;
};

TEST_F(BracketCliTest, PlaysSixteenToTheFinalWithAChangedWinnerAndARefusedChange) {
    test::CliResult none = run({"bracket", "Y143"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
              "No playoff bracket is kept for this tournament: Show it in the playoff window "
              "first\n");
    ASSERT_EQ(run({"playoff", "Y143", "16"}).status, 0);
    std::vector<Match> all = bracket();
    ASSERT_EQ(all.size(), 8u);
    for (const Match& m : all) {
        EXPECT_EQ(m.round, 1);
        EXPECT_EQ(m.winner, "");
    }

    // The first player of every match wins; then the second of match 1 is made its winner.
    for (const Match& m : all) win(m.first);
    const std::string loser = all[0].first;
    const std::string changed = all[0].second;
    win(changed);
    all = bracket();
    // Eight matches of round 1 and the four of round 2 that now have their players, so index 8 is
    // round 2, match 1.
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0].winner, changed);
    EXPECT_EQ(all[8].first, changed);
    expectBracketOrder(all);

    // Quarter-finals: the second players win. Match 1's winner can no longer change.
    for (std::size_t i = 8; i < 12; ++i) win(all[i].second);
    // `loser` won match 1 at first and was then replaced. Now that `changed` has played in round
    // 2, even losing there, the swap back is refused.
    test::CliResult refused = run({"bracket", "Y143", "win", loser});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Player " + loser +
                               " cannot be made the winner of round 1, match 1: player " + changed +
                               ", who won it, already has a result in round 2, match 1.\n");
    EXPECT_EQ(refused.out, "");

    // Semi-finals and the final.
    all = bracket();
    ASSERT_EQ(all.size(), 14u);
    for (std::size_t i = 12; i < 14; ++i) win(all[i].first);
    all = bracket();
    ASSERT_EQ(all.size(), 15u);
    win(all[14].second);
    test::CliResult finished = run({"bracket", "Y143"});
    all = matches(finished.out);
    expectBracketOrder(all);
    const std::vector<std::string> out = lines(finished.out);
    // Fifteen matches (8 + 4 + 2 + 1) and sixteen placings (2 + 2 + 4 + 8).
    ASSERT_EQ(out.size(), 31u);
    // The placings: champion, runner-up, then the losers of each round, in bracket order.
    std::vector<std::string> expected = {"1\t" + all[14].winner, "2\t" + all[14].first};
    for (int round = 3; round >= 1; --round) {
        // Round 3 has two losers, round 2 four and round 1 eight, which gives the places 3-4, 5-8
        // and 9-16.
        const std::string place = round == 3 ? "3-4" : round == 2 ? "5-8" : "9-16";
        for (const Match& m : all) {
            if (m.round == round) {
                expected.push_back(place + "\t" + (m.winner == m.first ? m.second : m.first));
            }
        }
    }
    EXPECT_EQ(std::vector<std::string>(out.begin() + 15, out.end()), expected);

    test::CliResult champion = run({"bracket", "Y143", "win", all[14].winner});
    EXPECT_EQ(champion.status, 1);
    EXPECT_EQ(champion.err, "Player " + all[14].winner +
                                " has no open match in the playoff: he has won the final.\n");
    // The one player of the seventeen who is not seated.
    std::string outside;
    // Round 1 lists all sixteen seated players, so just one number is found in no match.
    for (int p = 1; p <= 17; ++p) {
        const std::string number = std::to_string(p);
        bool seated = false;
        for (const Match& m : all) seated = seated || m.first == number || m.second == number;
        if (!seated) outside = number;
    }
    test::CliResult outsider = run({"bracket", "Y143", "win", outside});
    EXPECT_EQ(outsider.status, 1);
    EXPECT_EQ(outsider.err, "Player " + outside + " does not play in the playoff.\n");
    EXPECT_EQ(run({"bracket", "Y143", "win", "x"}).status, 1);
    EXPECT_EQ(run({"bracket", "Y143", "lose", "3"}).status, 2);
}

TEST_F(BracketCliTest, ShowsPrintsAndPublishesTheBracketAndAsksBeforeSeatingAnother) {
    ASSERT_EQ(run({"playoff", "Y143", "4"}).status, 0);
    // Without a result the bracket page does not exist yet, nor the projector's view of it;
    // print gives the first round.
    EXPECT_EQ(run({"show", "Y143", "bracket"}).status, 1);
    test::CliResult noView = run({"show", "Y143", "projector", "bracket"});
    EXPECT_EQ(noView.status, 1);
    EXPECT_EQ(noView.err, "The playoff has no results yet\n");
    const std::string firstRound = run({"print", "Y143", "playoff"}).out;
    std::vector<Match> all = bracket();
    ASSERT_EQ(all.size(), 2u);
    win(all[0].first);
    win(all[1].second);
    // The same player again: his semi-final is decided, so this win goes to the final.
    win(all[1].second);

    test::CliResult shown = run({"show", "Y143", "bracket"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find(" Champion:"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(" Placings\n"), std::string::npos) << shown.out;
    // The projector shows the same lines, under its header, on one page.
    test::CliResult projected = run({"show", "Y143", "projector", "bracket"});
    ASSERT_EQ(projected.status, 0) << projected.err;
    const std::vector<std::string> page = lines(projected.out);
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0], "Page 1 of 1");
    EXPECT_EQ(page[2], "Bracket");
    // Looks for each line as a whole, wherever it stands on the page; the order is not compared.
    for (const std::string& line : lines(shown.out)) {
        if (line.empty()) continue;
        EXPECT_NE(std::find(page.begin(), page.end(), line), page.end()) << line;
    }
    test::CliResult printed = run({"print", "Y143", "playoff"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_NE(printed.out, firstRound);
    EXPECT_NE(printed.out.find("Semi-finals"), std::string::npos) << printed.out;
    EXPECT_NE(printed.out.find("Champion:"), std::string::npos) << printed.out;

    TempDir site;
    test::CliResult exported = run({"export", "Y143", "--html", site.path()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_TRUE(site.exists("Y143-bracket.html")) << exported.out;
    EXPECT_NE(site.read("index.html").find("Playoff bracket"), std::string::npos);

    // Another bracket would delete these results: asked, and nothing changes without --yes.
    const std::string kept = dir.read("Y143poff.dat");
    // Both files are kept from before the question, to show byte for byte that the unconfirmed
    // command wrote neither.
    const std::string seeding = dir.read("qrvsepo.dat");
    test::CliResult asked = run({"playoff", "Y143", "8"});
    EXPECT_EQ(asked.status, 3);
    EXPECT_EQ(asked.err, "Playoff results of the current bracket will be deleted\n");
    EXPECT_EQ(dir.read("Y143poff.dat"), kept);
    EXPECT_EQ(dir.read("qrvsepo.dat"), seeding);
    // The same bracket again keeps them.
    ASSERT_EQ(run({"playoff", "Y143", "4"}).status, 0);
    EXPECT_EQ(dir.read("Y143poff.dat"), kept);
    ASSERT_EQ(run({"--yes", "playoff", "Y143", "8"}).status, 0);
    all = bracket();
    ASSERT_EQ(all.size(), 4u);
    // Eight players give four first matches, and none carries over a winner from the bracket of
    // four.
    for (const Match& m : all) EXPECT_EQ(m.winner, "");
}

}  // namespace
}  // namespace quorvane
