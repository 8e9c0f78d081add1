/*
 * Tests the two steps of drawing a round. TheDrawCommand decides whether a draw is allowed and,
 * for a round already drawn, asks before giving it up; PressDrawButton then makes the pairings,
 * saves them and reports on the panel. The button is pressed after the command has returned
 * OpenWindow. The tests follow the round counter, match table, score sheet and files through
 * success, cancel, refusal and a failed save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "session/DrawCommand.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;

// An open tournament of ten players for four rounds in a scratch folder.
struct DrawScenario : test::Harness<test::FaultyFileSystem> {
    explicit DrawScenario(int players = 10, int rounds = 4) {
        t.code = "D300";
        t.roundState.partnerCode = t.code;
        t.setup.name = "Spring Open";
        t.setup.rounds = rounds;
        t.setup.maxRounds = 8;
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        for (int p = 1; p <= players; ++p)
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
        t.sizeArrays();
        ComputeStandings(t);
    }

    // Draws the next round through the Draw button.
    void drawRound() {
        // The ASSERT macros need a function returning void, so this helper hands nothing back. It
        // clears the boxes at the end so that a test counts from its own first call.
        TextDrawPanel panel;
        ASSERT_EQ(TheDrawCommand(t, services), DrawCommandOutcome::OpenWindow);
        ASSERT_EQ(PressDrawButton(t, services, panel), DrawButtonOutcome::Drawn);
        dialogs.clearShown();
    }
    // Puts a 3-9 result into the table in memory without saving or touching roundsCompleted, so
    // the round still counts as in progress.
    void enterResult(int round, int table) {
        t.matchTable.set(round, ResultA, table, 3);
        t.matchTable.set(round, ResultB, table, 9);
    }
    std::string roundStateFile() {
        return dir.read(tournamentFileName(t.code, TournamentFile::RoundState));
    }

    Tournament t;
};

// The cases also fix the order of the guards: seven players with a round in progress get the
// too-few message, not the question about a new draw. The tournament is over once the completed
// rounds reach setup.rounds; the hint to add rounds appears at 4 of a possible 8 and is left out
// when all 8 are used.
TEST(TheDrawCommand, GuardsRefuseWithTheirMessage) {
    const struct {
        const char* name;
        int players;
        int rounds;
        int completed;
        bool loaded;
        bool roundInProgress;
        std::string message;
    } cases[] = {
        {"no tournament", 10, 4, 0, false, false, "No active tournament loaded"},
        {"too few player records", 7, 4, 0, true, false,
         "Too few players for a Swiss-Draw\n8 players is minimum"},
        {"too few, even with a round waiting for results", 7, 4, 1, true, true,
         "Too few players for a Swiss-Draw\n8 players is minimum"},
        {"over, rounds below the maximum", 10, 4, 4, true, false,
         "The tournament is over\nIf you wish to increase the number of\nrounds please do it "
         "from the Setup menu"},
        {"over at the maximum number of rounds", 16, 8, 8, true, false, "The tournament is over\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawScenario s(c.players, c.rounds);
        s.t.session.tournamentLoaded = c.loaded;
        s.t.roundState.roundsCompleted = c.completed;
        s.t.roundState.currentRound = c.completed + (c.roundInProgress ? 1 : 0);
        // A marker: the cell must still read 5 after the refusal, which shows that the match table
        // was left alone.
        s.t.matchTable.set(1, PlayerA, 1, 5);

        EXPECT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::Refused);
        ASSERT_EQ(s.dialogs.shown().size(), 1u);
        EXPECT_EQ(s.dialogs.shown()[0].text, c.message);
        EXPECT_EQ(s.dialogs.shown()[0].buttons, Buttons::Ok);
        EXPECT_EQ(s.t.roundState.currentRound, c.completed + (c.roundInProgress ? 1 : 0));
        EXPECT_EQ(s.t.matchTable.get(1, PlayerA, 1), 5);
        EXPECT_FALSE(s.dir.exists("D300rund.dat"));
    }
}

TEST(TheDrawCommand, RedrawWithoutResultsAsksAndKeepsTheOldTablesUntilTheDraw) {
    DrawScenario s;
    s.drawRound();
    const int tableOne = s.t.matchTable.get(1, PlayerA, 1);

    // Cancel: nothing changes.
    s.dialogs.answerNext(Button::Cancel);
    EXPECT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::Cancelled);
    ASSERT_EQ(s.dialogs.shown().size(), 1u);
    const ShownBox& question = s.dialogs.shown()[0];
    EXPECT_EQ(question.text,
              "Please confirm a NEW DRAW of round 1\nAnswering OK will delete the match program");
    EXPECT_EQ(question.title, "New draw of current round");
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, Buttons::OkCancel);
    EXPECT_EQ(s.t.roundState.currentRound, 1);

    // OK: the round counter goes back and is written; the tables stay in memory.
    s.dialogs.clearShown();
    s.dialogs.answerNext(Button::Ok);
    EXPECT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::OpenWindow);
    // The question is the only box; with no results lost, the command does not announce a
    // deletion.
    EXPECT_EQ(s.dialogs.shown().size(), 1u);
    EXPECT_EQ(s.t.roundState.currentRound, 0);
    EXPECT_EQ(s.t.matchTable.get(1, PlayerA, 1), tableOne);
    EXPECT_EQ(s.roundStateFile(), roundStateFileText(s.t.roundState));
    // With currentRound back at 0, the caption names the round about to be drawn.
    EXPECT_EQ(drawFrameCaption(s.t), "Round 1");
}

TEST(TheDrawCommand, RedrawWithResultsDeletesThemOnlyAfterOk) {
    DrawScenario s;
    s.drawRound();
    // One result at a single table is enough to bring up the sterner question.
    s.enterResult(1, 2);

    s.dialogs.answerNext(Button::Cancel);
    EXPECT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::Cancelled);
    ASSERT_EQ(s.dialogs.shown().size(), 1u);
    const ShownBox& question = s.dialogs.shown()[0];
    EXPECT_EQ(question.text,
              "Match results have been entered for round 1\nA new draw now will delete all match "
              "results from this round\nDo you still want to make a new draw?");
    EXPECT_EQ(question.title, "Delete current round including match results?");
    EXPECT_EQ(question.icon, Icon::Critical);
    EXPECT_EQ(s.t.matchTable.get(1, ResultA, 2), 3);

    s.dialogs.clearShown();
    s.dialogs.answerNext(Button::Ok);
    EXPECT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::OpenWindow);
    ASSERT_EQ(s.dialogs.shown().size(), 2u);
    const ShownBox& deleted = s.dialogs.shown()[1];
    EXPECT_EQ(deleted.text, "OK. The match program for round 1 is deleted.");
    EXPECT_EQ(deleted.title, "Current round deleted");
    EXPECT_EQ(deleted.icon, Icon::Information);
    // Unlike a redraw without results, the row is cleared by the command itself rather than kept
    // until the draw. The loop covers the item constants from TableNumber up to ResultB.
    for (int item = TableNumber; item <= ResultB; ++item) {
        EXPECT_EQ(s.t.matchTable.get(1, item, 2), 0);
    }
    EXPECT_EQ(s.t.roundState.currentRound, 0);
    EXPECT_EQ(s.roundStateFile(), roundStateFileText(s.t.roundState));
    EXPECT_EQ(drawFrameCaption(s.t), "Round 1");
}

TEST(PressDrawButton, DrawsSavesAndPrintsTheCompletionLines) {
    DrawScenario s;
    ASSERT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::OpenWindow);
    TextDrawPanel panel;

    EXPECT_EQ(PressDrawButton(s.t, s.services, panel), DrawButtonOutcome::Drawn);

    EXPECT_THAT(panel.lines(),
                ElementsAre("", " Match Program successfully completed", "", " Random Draw used",
                            "", "", " Updating tables....finished."));
    EXPECT_FALSE(panel.light());
    EXPECT_EQ(s.t.roundState.currentRound, 1);
    ASSERT_FALSE(s.dialogs.shown().empty());
    EXPECT_EQ(s.dialogs.shown().back().text, "");
    EXPECT_FALSE(s.dialogs.busy());
    // The files must equal the text made from memory, so a draw that was reported but not written
    // would fail here.
    EXPECT_EQ(s.dir.read("D300kamp.dat"), matchTableFileText(s.t));
    EXPECT_EQ(s.roundStateFile(), roundStateFileText(s.t.roundState));
    // Player numbers start at 1, so ten distinct numbers without a 0 show that the ten ranks hold
    // the ten players, none twice and none missing.
    std::set<int> ranked;
    for (int rank = 1; rank <= 10; ++rank) ranked.insert(s.t.standings.at(rank).playerNumber);
    EXPECT_EQ(ranked.size(), 10u);
    EXPECT_FALSE(ranked.count(0));
}

TEST(PressDrawButton, EngineRefusalBeepsShowsItsMessageAndSavesNothing) {
    DrawScenario s;
    // Three of the ten records are marked as out, leaving seven active players. The command still
    // opens the window, since ten records pass its guard; the draw behind the button goes by
    // active players and refuses with its own wording.
    s.t.player(3).dropOutRound = DeletedBeforeStart;
    s.t.player(4).dropOutRound = DeletedBeforeStart;
    s.t.player(5).dropOutRound = DeletedBeforeStart;
    ASSERT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::OpenWindow);
    TextDrawPanel panel;
    // Text put there beforehand, so that an empty panel afterwards proves it was cleared.
    panel.print(" module is working.");

    EXPECT_EQ(PressDrawButton(s.t, s.services, panel), DrawButtonOutcome::Failed);

    EXPECT_EQ(s.dialogs.beeps(), 1);
    ASSERT_EQ(s.dialogs.shown().size(), 1u);
    EXPECT_EQ(s.dialogs.shown()[0].text,
              "Too few players for a Swiss-Draw.\nMinimum number of players is 8");
    EXPECT_TRUE(panel.lines().empty());
    EXPECT_FALSE(panel.light());
    EXPECT_EQ(s.t.roundState.currentRound, 0);
    EXPECT_FALSE(s.dir.exists("D300kamp.dat"));
}

TEST(PressDrawButton, AFailedSaveTakesTheNewRoundBack) {
    DrawScenario s;
    s.drawRound();
    // Five tables hold all ten players. With their results in, RecountAndSave brings
    // roundsCompleted to 1, and the next command opens the window for round 2 instead of asking
    // about a new draw.
    for (int table = 1; table <= 5; ++table) s.enterResult(1, table);
    // Round 1 completed, as the result window's closing save counts it.
    ASSERT_TRUE(RecountAndSave(s.t, s.services));
    ASSERT_EQ(s.t.roundState.roundsCompleted, 1);
    // Taken while saving still works; the failed draw must leave exactly this on disk.
    const std::string savedMatchTable = s.dir.read("D300kamp.dat");
    ASSERT_EQ(TheDrawCommand(s.t, s.services), DrawCommandOutcome::OpenWindow);
    // Failure starts after the command has returned, so it hits the save made by the button.
    s.fs.error = EIO;
    s.fs.failing = true;
    TextDrawPanel panel;

    EXPECT_EQ(PressDrawButton(s.t, s.services, panel), DrawButtonOutcome::SaveFailed);

    ASSERT_FALSE(s.dialogs.shown().empty());
    EXPECT_EQ(s.dialogs.shown().back().icon, Icon::Critical);
    // Nothing of round 2 may remain: the counter is at 1, the first table row and the players'
    // opponent entries are empty, and round 1 stays completed.
    EXPECT_EQ(s.t.roundState.currentRound, 1);
    EXPECT_EQ(s.t.roundState.roundsCompleted, 1);
    EXPECT_EQ(s.t.matchTable.get(2, TableNumber, 1), 0);
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(s.t.scoreSheet.get(2, Opponent, p), 0);
    EXPECT_EQ(s.dir.read("D300kamp.dat"), savedMatchTable);
    EXPECT_TRUE(panel.lines().empty());
    EXPECT_FALSE(s.dialogs.busy());
}

}  // namespace
}  // namespace quorvane
