/*
 * Checks changes made to the pairings of a drawn round, and the audit log that records draws and
 * swaps. The swap tests start from a round 2 set by hand, swap two players and then look at the
 * tables and bye in memory, the saved files, the log and the question or refusal shown. The log
 * tests go through the real draw with a fixed seed, so that a redraw or a replay can be expected
 * to give the same tables. Both scenarios fix the clock, since its time is part of the logged
 * lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "session/AuditReplay.h"
#include "session/DrawCommand.h"
#include "session/PairingChanges.h"
#include "store/AuditLog.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The players in seats A and B of one table. Equality depends on the order, so {1, 3} and {3, 1}
// differ; without that, a swap of the two seats of one table could not be seen.
struct Table {
    int first;
    int second;
    friend bool operator==(const Table&, const Table&) = default;
};

// Seven players, three rounds. Round 1 is completed: 1-2, 3-4, 5-6 and the bye for 7. Round 2
// is drawn: 1-3, 2-5, 4-7 and the bye for 6.
struct SwapScenario : test::Harness<test::FaultyFileSystem> {
    // This time ends the swap lines of the log as "02-06-2026 19:30:05".
    SwapScenario() : Harness(DateTime{2026, 6, 2, 19, 30, 5}) {
        t.code = "S400";
        t.roundState.partnerCode = t.code;
        t.setup.name = "Club night";
        t.setup.rounds = 3;
        t.setup.maxRounds = 8;
        t.setup.pointsBye = 6;
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        for (int p = 1; p <= 7; ++p)
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
        // The arrays have to have their size before the loop below writes round 1 into them.
        t.sizeArrays();
        const Table roundOne[] = {{1, 2}, {3, 4}, {5, 6}};
        for (int table = 1; table <= 3; ++table) {
            // Tables count from 1 and the array from 0.
            const Table& g = roundOne[table - 1];
            t.matchTable.set(1, TableNumber, table, table);
            t.matchTable.set(1, PlayerA, table, g.first);
            t.matchTable.set(1, PlayerB, table, g.second);
            t.matchTable.set(1, ResultA, table, 6);
            t.matchTable.set(1, ResultB, table, 3);
            // The score sheet goes by player and mirrors the table: at table 1, player 1 gets
            // opponent 2 and 6 points, player 2 gets opponent 1 and 3 points. These opponents are
            // the record of who has met whom, which makes 1 against 2 a repeat in round 2.
            t.scoreSheet.set(1, Opponent, g.first, g.second);
            t.scoreSheet.set(1, Points, g.first, 6);
            t.scoreSheet.set(1, Opponent, g.second, g.first);
            t.scoreSheet.set(1, Points, g.second, 3);
        }
        // Player 7 has had his bye, so giving him the one of round 2 breaks a rule.
        t.scoreSheet.set(1, Opponent, 7, ByeMarker);
        t.scoreSheet.set(1, Points, 7, 6);
        t.roundState.roundsCompleted = 1;
        t.closePlayerList();
        setRoundTwo({{1, 3}, {2, 5}, {4, 7}}, 6);
        // With one round completed and round 2 current, round 2 is the one at the tables, and its
        // pairings can still be changed.
        t.roundState.currentRound = 2;
        ComputeStandings(t);
        // Puts the starting state on disk, so that the tests can compare the files before and
        // after a swap. An EXPECT, because the ASSERT macros return and cannot be used in a
        // constructor.
        EXPECT_TRUE(RecountAndSave(t, services));
    }

    // Expects a round 2 that is still blank: it sets the new bye but would not clear an earlier
    // one. Results are left alone, so no table has one yet.
    void setRoundTwo(const std::vector<Table>& tables, int bye) {
        for (int table = 1; table <= 3; ++table) {
            t.matchTable.set(2, TableNumber, table, table);
            t.matchTable.set(2, PlayerA, table, tables[table - 1].first);
            t.matchTable.set(2, PlayerB, table, tables[table - 1].second);
        }
        t.scoreSheet.set(2, Opponent, bye, ByeMarker);
        t.scoreSheet.set(2, Points, bye, 6);
    }
    std::vector<Table> roundTwo() const {
        std::vector<Table> tables;
        for (int table = 1; table <= 3; ++table) {
            tables.push_back(
                {t.matchTable.get(2, PlayerA, table), t.matchTable.get(2, PlayerB, table)});
        }
        return tables;
    }
    // Returns the bye player, or 0 when there is none, and checks the points on the way: 6 for the
    // bye and 0 for the others. After players 4 and 6 change places, the 6 points must therefore
    // have moved to player 4 as well.
    int byeOfRoundTwo() const {
        int bye = 0;
        for (int p = 1; p <= 7; ++p) {
            if (t.scoreSheet.get(2, Opponent, p) == ByeMarker) {
                EXPECT_EQ(bye, 0) << "two byes";
                EXPECT_EQ(t.scoreSheet.get(2, Points, p), 6);
                bye = p;
            } else {
                EXPECT_EQ(t.scoreSheet.get(2, Points, p), 0) << "player " << p;
            }
        }
        return bye;
    }
    std::string file(TournamentFile which) const {
        return dir.read(tournamentFileName(t.code, which));
    }
    // No log file and an empty one both give "", so a test that expects "" accepts either.
    std::string log() const { return dir.exists("S400audt.dat") ? dir.read("S400audt.dat") : ""; }

    Tournament t;
};

TEST(SwapPlayers, ChecksTheRulesOfTheDrawAndKeepsTheByeRight) {
    const std::string Repeat = "Players 1 (Player 1) and 2 (Player 2) met in round 1";
    const std::string SecondBye =
        "Player 7 (Player 7) would have a second bye (the bye of round 1)";
    const struct {
        const char* name;
        int p;
        int q;
        bool confirm;  // the answer to the question, when one is asked
        // Changes the scenario in memory before the swap; nullptr leaves it as built. A plain
        // function pointer is enough, as the lambdas below capture nothing.
        void (*before)(Tournament&);
        SwapOutcome outcome;
        std::vector<std::string> rulesBroken;
        std::string refusal;
        std::vector<Table> tables;  // round 2 afterwards
        int bye;
        std::vector<std::string> changedLines;  // the tables the swap changed
    } cases[] = {
        {"between two tables",
         3,
         5,
         false,
         nullptr,
         SwapOutcome::Swapped,
         {},
         "",
         {{1, 5}, {2, 3}, {4, 7}},
         6,
         {"1\t1\tPlayer 1\t5\tPlayer 5", "2\t2\tPlayer 2\t3\tPlayer 3"}},
        {"the two seats of one table",
         3,
         1,
         false,
         nullptr,
         SwapOutcome::Swapped,
         {},
         "",
         {{3, 1}, {2, 5}, {4, 7}},
         6,
         {"1\t3\tPlayer 3\t1\tPlayer 1"}},
        {"a player and the bye player",
         4,
         6,
         false,
         nullptr,
         SwapOutcome::Swapped,
         {},
         "",
         {{1, 3}, {2, 5}, {6, 7}},
         4,
         {"3\t6\tPlayer 6\t7\tPlayer 7", "Bye\t4\tPlayer 4\t\t"}},
        {"a repeat pairing, confirmed",
         2,
         3,
         true,
         nullptr,
         SwapOutcome::Swapped,
         {Repeat},
         "",
         {{1, 2}, {3, 5}, {4, 7}},
         6,
         {"1\t1\tPlayer 1\t2\tPlayer 2", "2\t3\tPlayer 3\t5\tPlayer 5"}},
        {"a repeat pairing, not confirmed",
         3,
         2,
         false,
         nullptr,
         SwapOutcome::Cancelled,
         {Repeat},
         "",
         {{1, 3}, {2, 5}, {4, 7}},
         6,
         {}},
        {"a second bye, confirmed",
         6,
         7,
         true,
         nullptr,
         SwapOutcome::Swapped,
         {SecondBye},
         "",
         {{1, 3}, {2, 5}, {4, 6}},
         7,
         {"3\t4\tPlayer 4\t6\tPlayer 6", "Bye\t7\tPlayer 7\t\t"}},
        {"a player against himself",
         5,
         5,
         false,
         nullptr,
         SwapOutcome::Refused,
         {},
         "A player cannot be paired against himself",
         {{1, 3}, {2, 5}, {4, 7}},
         6,
         {}},
        {"no such player",
         5,
         8,
         false,
         nullptr,
         SwapOutcome::Refused,
         {},
         "There is no player 8 (the players are 1 to 7)",
         {{1, 3}, {2, 5}, {4, 7}},
         6,
         {}},
        {"a dropped-out player",
         1,
         5,
         false,
         [](Tournament& t) { t.player(5).dropOutRound = 2; },
         SwapOutcome::Refused,
         {},
         "Player 5 (Player 5) has left the tournament",
         {{1, 3}, {2, 5}, {4, 7}},
         6,
         {}},
        {"after a result is in",
         1,
         5,
         false,
         [](Tournament& t) {
             // The result is at table 3, while the swap concerns tables 1 and 2. One result at
             // another table is enough to close the whole round to changes.
             t.matchTable.set(2, ResultA, 3, 6);
             t.matchTable.set(2, ResultB, 3, 3);
         },
         SwapOutcome::Refused,
         {},
         "Match results have been entered for round 2\nPairings can only be changed before any "
         "result is entered",
         {{1, 3}, {2, 5}, {4, 7}},
         6,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since a swap changes the tournament, the files and the log.
        SwapScenario s;
        if (c.before) c.before(s.t);
        // Read before the swap, as the state that a refused or cancelled swap has to leave on
        // disk.
        const std::string matchFile = s.file(TournamentFile::MatchTable);
        const std::string scoreFile = s.file(TournamentFile::ScoreSheet);
        // Queued for the cases that ask nothing too; there the checks below make sure that no
        // question box was shown.
        s.dialogs.answerNext(c.confirm ? Button::Ok : Button::Cancel);

        SwapPlan plan;
        // The plan is filled by the call. Its broken rules are compared even when the swap is
        // cancelled, because they are what the question was about.
        EXPECT_EQ(SwapPlayers(s.t, s.services, c.p, c.q, "family", plan), c.outcome);
        EXPECT_EQ(plan.rulesBroken, c.rulesBroken);
        EXPECT_EQ(s.roundTwo(), c.tables);
        EXPECT_EQ(s.byeOfRoundTwo(), c.bye);
        // A refusal shows one box with its reason, a broken rule shows one question, and a swap
        // within the rules shows nothing.
        if (!c.refusal.empty()) {
            ASSERT_EQ(s.dialogs.shown().size(), 1u);
            EXPECT_EQ(s.dialogs.shown()[0].text, c.refusal);
        } else if (!c.rulesBroken.empty()) {
            ASSERT_EQ(s.dialogs.shown().size(), 1u);
            EXPECT_EQ(s.dialogs.shown()[0].buttons, Buttons::OkCancel);
            EXPECT_THAT(s.dialogs.shown()[0].text, HasSubstr(c.rulesBroken[0]));
        } else {
            EXPECT_TRUE(s.dialogs.shown().empty());
        }
        if (c.outcome != SwapOutcome::Swapped) {
            // Nothing changed: the files are as they were, and the log has no line.
            EXPECT_EQ(s.file(TournamentFile::MatchTable), matchFile);
            EXPECT_EQ(s.file(TournamentFile::ScoreSheet), scoreFile);
            EXPECT_EQ(s.log(), "");
            continue;
        }
        // Shows the tables the swap touched and no others. The bye has a line of its own, with
        // "Bye" in place of the table number and no opponent.
        EXPECT_EQ(roundTableLines(s.t, plan.tables), c.changedLines);
        // The change is saved: the files read back give the changed round.
        Tournament back;
        // Setup, players and round state are copied from memory, but the match table and the score
        // sheet are not: they have to come from the files, or the check would prove nothing about
        // the save.
        back.code = s.t.code;
        BuildFileNames(back);
        back.setup = s.t.setup;
        back.players = s.t.players;
        back.roundState = s.t.roundState;
        // The parsers fill arrays that already have their size, so this comes before them.
        back.sizeArrays();
        back.closePlayerList();
        ASSERT_TRUE(parseMatchTableText(s.file(TournamentFile::MatchTable), back));
        ASSERT_TRUE(parseScoreSheetText(s.file(TournamentFile::ScoreSheet), back));
        EXPECT_EQ(back.matchTable.get(2, PlayerA, 1), c.tables[0].first);
        EXPECT_EQ(back.scoreSheet.get(2, Opponent, c.bye), ByeMarker);
        // The log has the change with the reason and the rules confirmed.
        std::string rules;
        // The cases have one broken rule at most, so no separator is needed here; without one the
        // field is an empty pair of quotes.
        for (const std::string& rule : c.rulesBroken) rules += rule;
        // The fields are the round, the two players in the order given, the reason, the rules and
        // the time. The confirmed repeat starts with "swap",2,2,3,"family".
        EXPECT_EQ(s.log(), "\"swap\",2," + std::to_string(c.p) + "," + std::to_string(c.q) +
                               ",\"family\",\"" + rules + "\",\"02-06-2026 19:30:05\"\r\n");
    }
}

TEST(SwapPlayers, AFailedSaveTakesTheSwapBackAndLogsNothing) {
    SwapScenario s;
    // Switched on after the scenario is built, because its constructor has to save.
    s.fs.failing = true;
    SwapPlan plan;
    // Player 6 has the bye, so this swap changes the match table and the score sheet, and both
    // have to be put back.
    EXPECT_EQ(SwapPlayers(s.t, s.services, 4, 6, "", plan), SwapOutcome::SaveFailed);
    EXPECT_EQ(s.roundTwo(), (std::vector<Table>{{1, 3}, {2, 5}, {4, 7}}));
    EXPECT_EQ(s.byeOfRoundTwo(), 6);
    EXPECT_EQ(s.log(), "");
    ASSERT_FALSE(s.dialogs.shown().empty());
    EXPECT_EQ(s.dialogs.shown().back().icon, Icon::Critical);
}

TEST(SwapPlayers, IsRefusedWithoutARoundAtTheTables) {
    SwapScenario s;
    s.t.roundState.currentRound = 1;  // round 1 completed, round 2 not drawn yet
    SwapPlan plan;
    EXPECT_EQ(SwapPlayers(s.t, s.services, 1, 2, "", plan), SwapOutcome::Refused);
    ASSERT_EQ(s.dialogs.shown().size(), 1u);
    EXPECT_EQ(s.dialogs.shown()[0].text,
              "Round 1 is completed: its pairings can no longer be changed");
}

TEST(SwapPlayers, AReasonWithQuotesAndLineBreaksStaysOneLineOfTheLog) {
    SwapScenario s;
    SwapPlan plan;
    // The reason holds what would break a quoted field on one line: double quotes, which become
    // single ones, and a line break, which becomes a blank.
    ASSERT_EQ(SwapPlayers(s.t, s.services, 3, 5, "wheelchair \"table 1\"\nnear the door", plan),
              SwapOutcome::Swapped);
    EXPECT_EQ(s.log(),
              "\"swap\",2,3,5,\"wheelchair 'table 1' near the door\",\"\",\"02-06-2026 "
              "19:30:05\"\r\n");
    const AuditRecord record = parseAuditText(s.log());
    ASSERT_EQ(record.changes.size(), 1u);
    // Reading the log gives the reason as it was written there, not as it was typed.
    EXPECT_EQ(record.changes[0].reason, "wheelchair 'table 1' near the door");
    EXPECT_EQ(record.unreadableLines, 0);
}

TEST(SwapPlayers, ALogThatCannotBeWrittenGivesAMessageAndTheChangeIsSavedAllTheSame) {
    SwapScenario s;
    // A folder with the name of the log cannot be opened for writing as a file, so logging fails
    // while the other files can still be saved.
    std::filesystem::create_directory(s.dir.file("S400audt.dat"));
    const std::string matchFile = s.file(TournamentFile::MatchTable);
    SwapPlan plan;
    EXPECT_EQ(SwapPlayers(s.t, s.services, 3, 5, "", plan), SwapOutcome::Swapped);
    ASSERT_EQ(s.dialogs.shown().size(), 1u);
    EXPECT_THAT(s.dialogs.shown()[0].text,
                HasSubstr("The audit log S400audt.dat could not be written"));
    // Player 5 now has seat B of table 1, where player 3 sat.
    EXPECT_EQ(s.t.matchTable.get(2, PlayerB, 1), 5);
    EXPECT_NE(s.file(TournamentFile::MatchTable), matchFile);
}

// Ten players for four rounds, drawn through the draw command and the Draw button.
struct DrawnScenario : test::Harness<> {
    DrawnScenario() : Harness(DateTime{2026, 6, 2, 9, 0, 0}) {
        t.code = "D300";
        t.roundState.partnerCode = t.code;
        t.setup.rounds = 4;
        t.setup.maxRounds = 8;
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        for (int p = 1; p <= 10; ++p)
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
        t.sizeArrays();
        ComputeStandings(t);
    }
    // Draws the next round, or the current one again, with the given seed and returns the tables
    // as they stand in memory. The boxes are cleared at the end, so a test counts just those of
    // its own later steps.
    DrawResult draw(std::uint32_t seed) {
        TextDrawPanel panel;
        dialogs.answerNext(Button::Ok);  // a redraw's question
        EXPECT_EQ(TheDrawCommand(t, services), DrawCommandOutcome::OpenWindow);
        // The seed reaches the draw through the environment, so it has to be set before the button
        // is pressed. It is removed again because the environment belongs to the whole process and
        // would fix later draws in other tests.
        setenv("QUORVANE_SEED", std::to_string(seed).c_str(), 1);
        EXPECT_EQ(PressDrawButton(t, services, panel), DrawButtonOutcome::Drawn);
        unsetenv("QUORVANE_SEED");
        dialogs.clearShown();
        DrawResult drawn;
        drawn.round = t.roundState.currentRound;
        // Ten players fill five tables, so there is no bye to collect.
        for (int table = 1; table <= 5; ++table) {
            drawn.tables.push_back({t.matchTable.get(drawn.round, PlayerA, table),
                                    t.matchTable.get(drawn.round, PlayerB, table)});
        }
        return drawn;
    }
    std::vector<std::string> log() { return auditLogLines(services, t.code); }

    Tournament t;
};

TEST(AuditLog, KeepsEachDrawWithItsSeedAndARedrawDropsTheSwapsOnRecord) {
    DrawnScenario s;
    const DrawResult first = s.draw(41);
    // The 41 is the seed. With the five table lines added below, one draw takes six lines of the
    // log.
    std::vector<std::string> expected = {"\"draw\",1,\"random\",1,41,0,\"02-06-2026 09:00:00\""};
    for (int table = 1; table <= 5; ++table) {
        expected.push_back("\"table\",1," + std::to_string(table) + "," +
                           std::to_string(first.tables[table - 1].first) + "," +
                           std::to_string(first.tables[table - 1].second));
    }
    EXPECT_EQ(s.log(), expected);

    // A swap, then a redraw with the same seed: the draw's own tables come back, the swap is
    // gone and the log says so.
    const int p = first.tables[0].first;
    // Both players have seat A, at tables 1 and 2, so after the swap q is found in seat A of table
    // 1.
    const int q = first.tables[1].first;
    SwapPlan plan;
    ASSERT_EQ(SwapPlayers(s.t, s.services, p, q, "same family", plan), SwapOutcome::Swapped);
    EXPECT_EQ(s.t.matchTable.get(1, PlayerA, 1), q);
    const DrawResult again = s.draw(41);
    EXPECT_EQ(again.tables, first.tables);
    const std::vector<std::string> lines = s.log();
    ASSERT_EQ(lines.size(), 2 * expected.size() + 2);
    EXPECT_EQ(lines[6], "\"swap\",1," + std::to_string(p) + "," + std::to_string(q) +
                            ",\"same family\",\"\",\"02-06-2026 09:00:00\"");
    EXPECT_EQ(lines[7], "\"redraw\",1,1,\"02-06-2026 09:00:00\"");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()), expected);
    // The swap stays in the log but stands before the second draw, so it no longer counts as a
    // change to the round.
    EXPECT_EQ(changesAfterLastDraw(s.dir.read("D300audt.dat"), 1), 0);
}

TEST(AuditLog, ADrawWhoseLogCannotBeWrittenIsSavedAllTheSame) {
    DrawnScenario s;
    std::filesystem::create_directory(s.dir.file("D300audt.dat"));
    // The button is pressed here and not through draw(), which would clear the boxes that this
    // test has to count.
    TextDrawPanel panel;
    ASSERT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::OpenWindow);
    EXPECT_EQ(PressDrawButton(s.t, s.services, panel), DrawButtonOutcome::Drawn);
    EXPECT_EQ(s.t.roundState.currentRound, 1);
    EXPECT_TRUE(s.dir.exists("D300kamp.dat"));
    ASSERT_EQ(s.dialogs.shown().size(), 2u);  // the log's message, then the draw's empty box
    EXPECT_THAT(s.dialogs.shown()[0].text, HasSubstr("could not be written"));
    EXPECT_EQ(s.dialogs.shown()[1].text, "");
}

TEST(AuditLog, AReplayFromTheStateBeforeTheDrawGivesTheLoggedTables) {
    DrawnScenario s;
    // A copy of the state before the draw. The replay draws from it again and compares the tables
    // with the logged ones, so it must not contain the round already.
    const Tournament before = s.t;
    s.draw(977);
    AuditRecord record = parseAuditText(s.dir.read("D300audt.dat"));
    const AuditDraw* logged = lastAuditDraw(record, 1);
    // The pointer is followed below, so a log without a draw of round 1 has to stop the test here.
    ASSERT_NE(logged, nullptr);
    EXPECT_EQ(ReplayFromState(before, *logged).outcome, ReplayOutcome::Same);

    // A hand-edited table is found, and named.
    AuditDraw edited = *logged;
    // Indexes 2 and 3 are tables 3 and 4. Both now differ from the replay, and the verdict has to
    // name table 3, the first of them.
    std::swap(edited.tables[2].second, edited.tables[3].second);
    const ReplayVerdict verdict = ReplayFromState(before, edited);
    EXPECT_EQ(verdict.outcome, ReplayOutcome::Different);
    EXPECT_THAT(verdict.text, HasSubstr("Round 1: table 3 differs: logged "));
}

}  // namespace
}  // namespace quorvane
