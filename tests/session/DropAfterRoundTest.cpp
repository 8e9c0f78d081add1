#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/Results.h"
#include "session/Deletion.h"
#include "session/DrawCommand.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

constexpr const char* DropFile = "D400drop.dat";

// Eight players over three rounds in a scratch folder, drawn by the real draw engine and saved
// as the program saves.
struct Round : test::Harness<test::FaultyFileSystem> {
    Round() {
        t.code = "D400";
        t.roundState.partnerCode = t.code;
        t.setup.name = "Leaving Cup";
        t.setup.rounds = 3;
        t.setup.maxRounds = 8;
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        t.session.validateResults = true;
        for (int p = 1; p <= 8; ++p)
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
        t.sizeArrays();
        ComputeStandings(t);
        EXPECT_TRUE(SaveFiles(
            t, services,
            {TournamentFile::Setup, TournamentFile::Players, TournamentFile::RoundState}));
    }

    // Make Draw, then the Draw button.
    void draw() {
        TextDrawPanel panel;
        ASSERT_EQ(TheDrawCommand(t, services), DrawCommandOutcome::OpenWindow);
        ASSERT_EQ(PressDrawButton(t, services, panel), DrawButtonOutcome::Drawn);
        dialogs.clearShown();
    }
    // Enters 6-3 at the tables of the current round from `from` to `to` (0: the last table).
    void results(int from = 1, int to = 0) {
        const int round = t.roundState.currentRound;
        if (to == 0) to = t.tableCount();
        for (int table = from; table <= to; ++table) {
            if (t.matchTable.get(round, TableNumber, table) > 0) {
                RecordResult(t, round, table, 6, 3);
            }
        }
    }
    // True when player p sits at a table of the round or has its bye.
    bool plays(int round, int p) const {
        for (int table = 1; table <= t.tableCount(); ++table) {
            if (t.matchTable.get(round, TableNumber, table) <= 0) continue;
            if (t.matchTable.get(round, PlayerA, table) == p) return true;
            if (t.matchTable.get(round, PlayerB, table) == p) return true;
        }
        return t.scoreSheet.get(round, Opponent, p) == ByeMarker;
    }
    // The round's data as saved and as held in memory.
    std::string roundData() {
        std::string data;
        for (TournamentFile file :
             {TournamentFile::MatchTable, TournamentFile::ScoreSheet, TournamentFile::RoundState,
              TournamentFile::Players, TournamentFile::Setup}) {
            data += dir.read(tournamentFileName(t.code, file)) + "|" + tournamentFileText(t, file) +
                    "|";
        }
        return data;
    }
    std::string lastMessage() const {
        return dialogs.shown().empty() ? std::string() : dialogs.shown().back().text;
    }

    Tournament t;
};

class DropAfterRound : public ::testing::Test, public Round {};

TEST_F(DropAfterRound, TheRoundIsPlayedAsDrawnAndThePlayerLeavesWhenItIsCompleted) {
    draw();
    ASSERT_TRUE(plays(1, 3));
    const std::string drawn = roundData();

    EnterResult marked = DropOutAfterRound(t, services, 3);

    ASSERT_EQ(marked.status, EnterStatus::Done);
    EXPECT_FALSE(marked.roundWiped);
    EXPECT_EQ(lastMessage(),
              "Player 3 Player 3 drops out after round 1\n"
              "Re-entry takes it back until round 1 is completed");
    // Tables, score sheet, round state and the player's record are untouched, in memory and
    // in the files; only the mark is saved.
    EXPECT_EQ(roundData(), drawn);
    EXPECT_TRUE(t.player(3).active());
    EXPECT_EQ(dir.read(DropFile), "3,1\r\n");
    EXPECT_EQ(pendingDropsLine(t), "Drop out after round 1: 3 Player 3");

    // Results that leave a table open: the round goes on with him.
    results(1, t.tableCount() - 1);
    ASSERT_TRUE(RecountAndSave(t, services));
    EXPECT_TRUE(t.player(3).active());
    EXPECT_EQ(dir.read(DropFile), "3,1\r\n");

    // The last result completes the round: the drop-out is recorded as a deletion between
    // rounds records it, and saved with the round.
    results(t.tableCount());
    ASSERT_TRUE(RecountAndSave(t, services));
    EXPECT_EQ(t.roundState.roundsCompleted, 1);
    EXPECT_EQ(t.player(3).dropOutRound, 2);
    EXPECT_EQ(t.setup.droppedOutCount, 1);
    EXPECT_EQ(t.setup.deletedCount, 0);
    EXPECT_EQ(t.activePlayerCount(), 7);
    EXPECT_TRUE(t.pendingDrops.empty());
    EXPECT_EQ(pendingDropsLine(t), "");
    EXPECT_EQ(dir.read(DropFile), "");
    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));
    EXPECT_EQ(dir.read(t.files.setup), setupFileText(t.setup));
    EXPECT_EQ(registerRow(t, 3)[3], "Deleted");

    // Opened again, the folder tells the same.
    Tournament reopened;
    ASSERT_EQ(OpenTournament(reopened, services, "d400"), OpenOutcome::Opened);
    EXPECT_EQ(reopened.player(3).dropOutRound, 2);
    EXPECT_TRUE(reopened.pendingDrops.empty());

    // The next draw leaves him out; everyone else plays.
    draw();
    EXPECT_FALSE(plays(2, 3));
    for (int p : {1, 2, 4, 5, 6, 7, 8}) EXPECT_TRUE(plays(2, p)) << p;
}

TEST_F(DropAfterRound, ReentryTakesTheMarkBackUntilTheRoundIsCompleted) {
    draw();
    ASSERT_EQ(DropOutAfterRound(t, services, 5).status, EnterStatus::Done);
    const std::string drawn = roundData();
    dialogs.clearShown();

    // No question: nothing is wiped or drawn again.
    EnterResult back = ReenterPlayer(t, services, 5);

    ASSERT_EQ(back.status, EnterStatus::Done);
    EXPECT_FALSE(back.refused);
    EXPECT_FALSE(back.roundWiped);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "OK, re-entry implemented\nThe drop-out after round 1 is taken back");
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::Ok);
    EXPECT_EQ(roundData(), drawn);
    EXPECT_TRUE(t.pendingDrops.empty());
    EXPECT_EQ(dir.read(DropFile), "");

    results();
    ASSERT_TRUE(RecountAndSave(t, services));
    EXPECT_TRUE(t.player(5).active());
    EXPECT_EQ(t.setup.droppedOutCount, 0);
    draw();
    EXPECT_TRUE(plays(2, 5));

    // Once he has dropped out, re-entry is the ordinary one again, with its question.
    ASSERT_EQ(DropOutAfterRound(t, services, 5).status, EnterStatus::Done);
    results();
    ASSERT_TRUE(RecountAndSave(t, services));
    ASSERT_EQ(t.player(5).dropOutRound, 3);
    dialogs.clearShown();
    dialogs.answerNext(Button::Ok);
    EXPECT_EQ(ReenterPlayer(t, services, 5).status, EnterStatus::Done);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Re-entry of player");
    EXPECT_EQ(dialogs.shown()[1].text, "OK, re-entry implemented");
    EXPECT_TRUE(t.player(5).active());
}

TEST_F(DropAfterRound, MarkingNeedsARoundInProgressAndAnActiveUnmarkedPlayer) {
    struct Case {
        const char* what = "";
        int completed = 0;        // rounds played through before the mark
        bool inProgress = false;  // the next round is drawn
        int deleted = 0;          // a player deleted before the mark (0: none)
        int marked = 0;           // a player marked before (0: none)
        const char* message = "";
    };
    const char* noRound = "No round is in progress.\nUse Delete to take the player out now.";
    const Case cases[] = {
        {.what = "nothing drawn", .message = noRound},
        {.what = "between rounds", .completed = 1, .message = noRound},
        {.what = "deleted before",
         .inProgress = true,
         .deleted = 4,
         .message = "This player is deleted already"},
        {.what = "marked before",
         .inProgress = true,
         .marked = 4,
         .message = "This player drops out after round 1 already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Round fresh;
        for (int r = 1; r <= c.completed; ++r) {
            fresh.draw();
            fresh.results();
            ASSERT_TRUE(RecountAndSave(fresh.t, fresh.services));
        }
        if (c.deleted) {
            fresh.dialogs.answerNext(Button::Ok);
            ASSERT_EQ(DeletePlayer(fresh.t, fresh.services, c.deleted).status, EnterStatus::Done);
        }
        if (c.inProgress) fresh.draw();
        if (c.marked) {
            ASSERT_EQ(DropOutAfterRound(fresh.t, fresh.services, c.marked).status,
                      EnterStatus::Done);
        }
        const auto pendingBefore = fresh.t.pendingDrops.size();
        const bool fileBefore = fresh.dir.exists(DropFile);
        const std::string before = fresh.roundData();
        fresh.dialogs.clearShown();

        EnterResult r = DropOutAfterRound(fresh.t, fresh.services, 4);

        EXPECT_EQ(r.status, EnterStatus::Stopped);
        EXPECT_TRUE(r.resetFields);
        ASSERT_EQ(fresh.dialogs.shown().size(), 1u);
        EXPECT_EQ(fresh.dialogs.shown()[0].text, c.message);
        EXPECT_EQ(fresh.t.pendingDrops.size(), pendingBefore);
        EXPECT_EQ(fresh.dir.exists(DropFile), fileBefore);
        EXPECT_EQ(fresh.roundData(), before);
    }
}

TEST_F(DropAfterRound, ACompletionThatCannotBeSavedKeepsTheMarkForTheNextSave) {
    draw();
    ASSERT_EQ(DropOutAfterRound(t, services, 2).status, EnterStatus::Done);
    results();
    const std::string players = dir.read(t.files.players);
    fs.failing = true;

    EXPECT_FALSE(RecountAndSave(t, services));

    EXPECT_EQ(dialogs.shown().back().icon, Icon::Critical);
    EXPECT_TRUE(t.player(2).active());
    EXPECT_EQ(t.setup.droppedOutCount, 0);
    ASSERT_EQ(t.pendingDrops.size(), 1u);
    EXPECT_EQ(dir.read(t.files.players), players);
    EXPECT_EQ(dir.read(DropFile), "2,1\r\n");

    // The next save that goes through records it (End, or the result window closing again).
    fs.failing = false;
    ASSERT_TRUE(SaveAtEnd(t, services));
    EXPECT_EQ(t.player(2).dropOutRound, 2);
    EXPECT_EQ(t.setup.droppedOutCount, 1);
    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));
    EXPECT_EQ(dir.read(DropFile), "");
}

TEST_F(DropAfterRound, ARoundDrawnAgainKeepsTheMarkAndADeletionForgetsIt) {
    draw();
    ASSERT_EQ(DropOutAfterRound(t, services, 3).status, EnterStatus::Done);
    ASSERT_EQ(DropOutAfterRound(t, services, 6).status, EnterStatus::Done);

    // Deleting player 6 now wipes the round, as it always does, and takes his mark with it;
    // player 3 still plays the round when it is drawn again.
    dialogs.answerNext(Button::Ok);
    EnterResult deleted = DeletePlayer(t, services, 6);
    ASSERT_EQ(deleted.status, EnterStatus::Done);
    EXPECT_TRUE(deleted.roundWiped);
    EXPECT_EQ(t.roundState.currentRound, 0);
    EXPECT_EQ(t.player(6).dropOutRound, DeletedBeforeStart);
    ASSERT_EQ(t.pendingDrops.size(), 1u);
    EXPECT_EQ(t.pendingDrops[0].player, 3);
    EXPECT_EQ(dir.read(DropFile), "3,1\r\n");

    // Back again, player 6 is not marked any more.
    dialogs.answerNext(Button::Ok);
    ASSERT_EQ(ReenterPlayer(t, services, 6).status, EnterStatus::Done);
    EXPECT_EQ(t.pendingDropOf(6), nullptr);

    draw();
    EXPECT_TRUE(plays(1, 3));
    results();
    ASSERT_TRUE(RecountAndSave(t, services));
    EXPECT_EQ(t.player(3).dropOutRound, 2);
    EXPECT_TRUE(t.player(6).active());
    draw();
    EXPECT_FALSE(plays(2, 3));
    EXPECT_TRUE(plays(2, 6));
}

TEST_F(DropAfterRound, ADeletionBetweenRoundsOfAMarkedPlayerIsSavedWithItsMark) {
    // A mark outlives the round it was made in only when that round was wiped; deleting the
    // player then is saved at once, so the old players file and the mark never come back
    // together.
    draw();
    ASSERT_EQ(DropOutAfterRound(t, services, 3).status, EnterStatus::Done);
    dialogs.answerNext(Button::Ok);
    ASSERT_EQ(DeletePlayer(t, services, 8).status, EnterStatus::Done);
    ASSERT_EQ(t.roundState.currentRound, 0);
    ASSERT_NE(t.pendingDropOf(3), nullptr);

    dialogs.answerNext(Button::Ok);
    EnterResult deleted = DeletePlayer(t, services, 3);

    ASSERT_EQ(deleted.status, EnterStatus::Done);
    EXPECT_FALSE(deleted.roundWiped);
    EXPECT_EQ(t.player(3).dropOutRound, DeletedBeforeStart);
    EXPECT_TRUE(t.pendingDrops.empty());
    EXPECT_EQ(dir.read(DropFile), "");
    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));
    EXPECT_EQ(dir.read(t.files.setup), setupFileText(t.setup));

    // When that save fails, the deletion is not made and the mark stays.
    ASSERT_EQ(DropOutAfterRound(t, services, 5).status, EnterStatus::Stopped);  // no round
    draw();
    ASSERT_EQ(DropOutAfterRound(t, services, 5).status, EnterStatus::Done);
    dialogs.answerNext(Button::Ok);
    ASSERT_EQ(DeletePlayer(t, services, 7).status, EnterStatus::Done);  // wipes the round
    fs.failing = true;
    dialogs.answerNext(Button::Ok);
    EXPECT_EQ(DeletePlayer(t, services, 5).status, EnterStatus::Stopped);
    EXPECT_TRUE(t.player(5).active());
    EXPECT_NE(t.pendingDropOf(5), nullptr);
    EXPECT_EQ(dir.read(DropFile), "5,1\r\n");
}

TEST_F(DropAfterRound, ATournamentThatNeverMarksAPlayerWritesNoDropFile) {
    for (int r = 1; r <= 2; ++r) {
        draw();
        results();
        ASSERT_TRUE(RecountAndSave(t, services));
    }
    dialogs.answerNext(Button::Ok);
    ASSERT_EQ(DeletePlayer(t, services, 1).status, EnterStatus::Done);
    ASSERT_TRUE(SaveAtEnd(t, services));
    EXPECT_FALSE(dir.exists(DropFile));
}

}  // namespace
}  // namespace quorvane
