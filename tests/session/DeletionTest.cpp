/*
 * Checks how a player is taken out of a tournament and let back in, and what becomes of a
 * half-played round when that happens. Scenario builds an eight-player tournament in memory;
 * leave() and play() bring it into the wanted state, then DeletePlayer or ReenterPlayer runs with
 * a scripted answer to its question. The checks compare the returned flags, the boxes shown, the
 * counters and the files on disk. leave() goes before play(), because play() reads dropOutRound to
 * decide who is paired.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "session/Deletion.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// Eight players; rounds are paired 1-2, 3-4, ... among the players still in.
struct Scenario : test::Harness<test::FaultyFileSystem> {
    Scenario() {
        t.code = "D200";
        t.roundState.partnerCode = "D200";
        t.setup.name = "Club Night";
        t.setup.maxRounds = 8;
        t.setup.rounds = 6;
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        t.sizeArrays();
        for (int p = 1; p <= 8; ++p)
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
    }

    // Completes `completed` rounds and, when inProgress, draws the next one without results.
    void play(int completed, bool inProgress) {
        if (completed > 0) t.closePlayerList();
        for (int r = 1; r <= completed + (inProgress ? 1 : 0); ++r) {
            int table = 0;
            int waiting = 0;
            for (int p = 1; p <= t.playerRecordCount(); ++p) {
                int out = t.player(p).dropOutRound;
                // DeletedBeforeStart is a marker, not a round number, so it is turned into 1 for
                // the comparison below, which keeps the player out from round 1 on. A player out
                // from round 4 is still paired in rounds 1 to 3.
                if (out == DeletedBeforeStart) out = 1;
                if (out != 0 && out <= r) continue;
                // Holds the first of a pair until a second active player turns up. If player 6 is
                // out, the tables are 1-2, 3-4 and 5-7, and player 8 is left waiting without a
                // table row.
                if (waiting == 0) {
                    waiting = p;
                    continue;
                }
                ++table;
                t.matchTable.set(r, TableNumber, table, table);
                t.matchTable.set(r, PlayerA, table, waiting);
                t.matchTable.set(r, PlayerB, table, p);
                if (r <= completed) {
                    t.matchTable.set(r, ResultA, table, 6);
                    t.matchTable.set(r, ResultB, table, 9);
                    t.scoreSheet.set(r, Opponent, waiting, p);
                    t.scoreSheet.set(r, Points, waiting, 6);
                    t.scoreSheet.set(r, Opponent, p, waiting);
                }
                waiting = 0;
            }
        }
        // A round in progress is expressed by currentRound being one ahead of roundsCompleted;
        // between rounds the two are equal.
        t.roundState.roundsCompleted = completed;
        t.roundState.currentRound = completed + (inProgress ? 1 : 0);
    }

    // The player leaves before anything is played (or later, by the same rules).
    void leave(int p, int dropOutRound) {
        t.player(p).dropOutRound = dropOutRound;
        if (dropOutRound == DeletedBeforeStart) {
            ++t.setup.deletedCount;
        } else {
            ++t.setup.droppedOutCount;
        }
    }

    Tournament t;
};

// googletest builds a new fixture object for each test, so t starts anew there. Tests that loop
// over cases build a further Scenario per case for the same reason.
class DeletionFixture : public ::testing::Test, public Scenario {};

TEST_F(DeletionFixture, DeletionDependsOnTheRoundsPlayed) {
    struct Case {
        int completed;
        bool inProgress;
        int dropOutRound;
        int deleted;
        int droppedOut;
        const char* question;
    };
    // As long as no round is completed, even with round 1 drawn, dropOutRound becomes 99 and the
    // player counts as deleted. After that it is the first round he misses, completed + 1, so 3
    // completed rounds give 4, and he counts as dropped out.
    const Case cases[] = {
        {0, false, 99, 1, 0, "Please confirm"},
        {0, true, 99, 1, 0,
         "You will have to draw round 1 again.\nMatch results will be deleted if any.\n"
         "Please confirm"},
        {3, false, 4, 0, 1, "Please confirm"},
        {3, true, 4, 0, 1,
         "You will have to draw round 4 again.\nMatch results will be deleted if any.\n"
         "Please confirm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.completed) + (c.inProgress ? " in progress" : ""));
        Scenario fresh;
        // These local names hide the fixture's own t and dialogs, so the checks below look at the
        // fresh scenario.
        Tournament& t = fresh.t;
        ScriptedDialogs& dialogs = fresh.dialogs;
        fresh.play(c.completed, c.inProgress);
        // Read before the call, since DeletePlayer moves currentRound back when it wipes the
        // round.
        const int round = t.roundState.currentRound;
        if (c.inProgress) t.matchTable.set(round, ResultA, 1, 6);  // one result already in
        dialogs.answerNext(Button::Ok);

        EnterResult r = DeletePlayer(t, fresh.services, 3);

        ASSERT_EQ(r.status, EnterStatus::Done);
        EXPECT_TRUE(r.rowChanged);
        EXPECT_EQ(r.roundWiped, c.inProgress);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.question);
        EXPECT_EQ(dialogs.shown()[0].title, "Deletion of player");
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::Question);
        EXPECT_EQ(dialogs.beeps(), c.inProgress ? 1 : 0);
        EXPECT_EQ(t.player(3).dropOutRound, c.dropOutRound);
        EXPECT_EQ(t.setup.deletedCount, c.deleted);
        EXPECT_EQ(t.setup.droppedOutCount, c.droppedOut);
        EXPECT_EQ(t.activePlayerCount(), 7);
        EXPECT_EQ(t.roundState.roundsCompleted, c.completed);
        EXPECT_EQ(t.roundState.currentRound, c.completed);
        if (c.inProgress) {
            // The round in progress is gone, and saved so together with the deletion.
            EXPECT_EQ(t.matchTable.get(round, TableNumber, 1), 0);
            EXPECT_EQ(t.matchTable.get(round, ResultA, 1), 0);
            EXPECT_EQ(fresh.dir.read(t.files.roundState), roundStateFileText(t.roundState));
            EXPECT_EQ(fresh.dir.read(t.files.players), playersFileText(t));
            EXPECT_EQ(fresh.dir.read(t.files.setup), setupFileText(t.setup));
        } else {
            // With no round to wipe, the deletion stays in memory and neither of these files is
            // written.
            EXPECT_FALSE(fresh.dir.exists(t.files.roundState));
            EXPECT_FALSE(fresh.dir.exists(t.files.players));
        }
        // Completed rounds are never touched.
        for (int done = 1; done <= c.completed; ++done) {
            // All eight players were paired in the completed rounds, so table 4 (players 7 and 8)
            // and the 6 scored at table 2, where the deleted player 3 sat, must still be there.
            EXPECT_EQ(t.matchTable.get(done, TableNumber, 4), 4);
            EXPECT_EQ(t.matchTable.get(done, ResultA, 2), 6);
        }
    }
}

TEST_F(DeletionFixture, DeletingTwiceIsRefused) {
    dialogs.answerNext(Button::Ok);
    ASSERT_EQ(DeletePlayer(t, services, 5).status, EnterStatus::Done);
    // Drops the first call's question, so the count below covers the second call alone. No answer
    // is queued for it because the refusal has just an OK button.
    dialogs.clearShown();
    EnterResult r = DeletePlayer(t, services, 5);
    EXPECT_EQ(r.status, EnterStatus::Stopped);
    EXPECT_TRUE(r.deselectMode);
    EXPECT_TRUE(r.resetFields);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "This player is deleted already");
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::Ok);
    EXPECT_EQ(t.setup.deletedCount, 1);
}

TEST_F(DeletionFixture, CancelledDeletionChangesNothing) {
    play(0, true);
    // Comparing the tables as file text catches a change in any field that is written out. The
    // round counter and deletedCount are checked separately.
    const std::string before = playersFileText(t) + matchTableFileText(t);
    dialogs.answerNext(Button::Cancel);
    EnterResult r = DeletePlayer(t, services, 2);
    EXPECT_EQ(r.status, EnterStatus::Stopped);
    EXPECT_TRUE(r.resetFields);
    EXPECT_FALSE(r.deselectMode);
    EXPECT_EQ(playersFileText(t) + matchTableFileText(t), before);
    EXPECT_EQ(t.roundState.currentRound, 1);
    EXPECT_EQ(t.setup.deletedCount, 0);
}

TEST_F(DeletionFixture, DeletionThatCannotBeSavedChangesNothing) {
    // A round must be in progress, because otherwise the deletion would not save and the failure
    // would go unnoticed. Two completed rounds make it a drop-out, hence the check on
    // droppedOutCount.
    play(2, true);
    const std::string before = playersFileText(t) + matchTableFileText(t) + scoreSheetFileText(t);
    fs.error = EIO;
    fs.failing = true;
    dialogs.answerNext(Button::Ok);
    EnterResult r = DeletePlayer(t, services, 2);
    EXPECT_EQ(r.status, EnterStatus::Stopped);
    // The drop-out mark, the pairings of round 3 and the score sheet must read as before, whether
    // they were undone or not yet applied when the save failed.
    EXPECT_EQ(playersFileText(t) + matchTableFileText(t) + scoreSheetFileText(t), before);
    EXPECT_EQ(t.roundState.currentRound, 3);
    EXPECT_EQ(t.setup.droppedOutCount, 0);
    EXPECT_EQ(dialogs.shown().back().icon, Icon::Critical);
}

TEST_F(DeletionFixture, ReentryFollowsTheTimeOfTheDeletion) {
    struct Case {
        const char* what;
        int dropOutRound;
        int completed;
        bool inProgress;
        const char* answer;  // nullptr: refused
    };
    const char* ok = "OK, re-entry implemented";
    // Re-entry is accepted while no more rounds are completed than the one he was out from, with
    // 99 counting as round 1. Out from 4, he may return after 4 completed rounds but not after 5;
    // with 99, after 1 but not after 2. A round merely drawn does not count against him, but it is
    // wiped. An active player is refused as well.
    const Case cases[] = {
        {"active player", 0, 2, false, nullptr},
        {"deleted, nothing drawn", 99, 0, false, ok},
        {"deleted, round 1 drawn", 99, 0, true,
         "OK, re-entry implemented\nMatch program for round 1 has been deleted"},
        {"out from 4, before round 4 is drawn", 4, 3, false, ok},
        {"out from 4, round 4 in progress", 4, 3, true,
         "OK, re-entry implemented\nMatch program for round 4 has been deleted"},
        {"out from 4, round 4 completed", 4, 4, false, ok},
        {"out from 4, round 5 in progress", 4, 4, true,
         "OK, re-entry implemented\nMatch program for round 5 has been deleted"},
        {"out from 4, round 5 completed", 4, 5, false, nullptr},
        {"deleted before the start, round 1 completed", 99, 1, false, ok},
        {"deleted before the start, round 2 in progress", 99, 1, true,
         "OK, re-entry implemented\nMatch program for round 2 has been deleted"},
        {"deleted before the start, round 2 completed", 99, 2, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario fresh;
        Tournament& u = fresh.t;
        if (c.dropOutRound != 0) fresh.leave(6, c.dropOutRound);
        fresh.play(c.completed, c.inProgress);
        const int deletedBefore = u.setup.deletedCount;
        const int droppedBefore = u.setup.droppedOutCount;
        const int round = u.roundState.currentRound;
        fresh.dialogs.answerNext(Button::Ok);

        EnterResult r = ReenterPlayer(u, fresh.services, 6);

        // A refusal also ends with Done; the refused flag and the second box, which follows the
        // question in both outcomes, tell it apart.
        ASSERT_EQ(r.status, EnterStatus::Done);
        ASSERT_EQ(fresh.dialogs.shown().size(), 2u);
        const std::string& told = fresh.dialogs.shown()[1].text;
        if (!c.answer) {
            EXPECT_TRUE(r.refused);
            EXPECT_EQ(told, "Re-entry NOT accepted");
            EXPECT_EQ(u.player(6).dropOutRound, c.dropOutRound);
            EXPECT_EQ(u.setup.deletedCount, deletedBefore);
            EXPECT_EQ(u.setup.droppedOutCount, droppedBefore);
            continue;
        }
        EXPECT_FALSE(r.refused);
        EXPECT_EQ(told, c.answer);
        EXPECT_EQ(u.player(6).dropOutRound, 0);
        EXPECT_EQ(u.activePlayerCount(), 8);
        // The counter his leaving raised is the one lowered.
        if (c.dropOutRound == DeletedBeforeStart) {
            EXPECT_EQ(u.setup.deletedCount, deletedBefore - 1);
            EXPECT_EQ(u.setup.droppedOutCount, droppedBefore);
        } else {
            EXPECT_EQ(u.setup.droppedOutCount, droppedBefore - 1);
            EXPECT_EQ(u.setup.deletedCount, deletedBefore);
        }
        EXPECT_EQ(r.roundWiped, c.inProgress);
        if (c.inProgress) {
            EXPECT_EQ(u.matchTable.get(round, TableNumber, 1), 0);
            EXPECT_EQ(u.roundState.currentRound, c.completed);
            EXPECT_EQ(fresh.dir.read(u.files.players), playersFileText(u));
        } else {
            // Nothing was wiped, so the round counter stays and the re-entry is held in memory
            // without a save.
            EXPECT_EQ(u.roundState.currentRound, round);
            EXPECT_FALSE(fresh.dir.exists(u.files.players));
        }
    }
}

TEST_F(DeletionFixture, ReentryQuestionNamesTheRuleOnceRoundsAreDrawn) {
    struct Case {
        int completed;
        bool inProgress;
        const char* question;
    };
    // The text grows with the state: no rounds gives the bare confirmation, completed rounds add
    // the same-round rule, and a round in progress adds the line on drawing it after the re-entry.
    const Case cases[] = {
        {0, false, "Please confirm"},
        {2, false,
         "You can make re-entry of a player if:\nDeletion and re-entry takes place in the same "
         "round\n\nPlease confirm"},
        {2, true,
         "You can make re-entry of a player if:\nDeletion and re-entry takes place in the same "
         "round\nYou draw current round after the re-entry\n\nPlease confirm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        Scenario fresh;
        // Player 1 is out from round 3, so he plays in rounds 1 and 2 and is missing from the
        // round 3 drawn in the last case.
        fresh.leave(1, 3);
        fresh.play(c.completed, c.inProgress);
        fresh.dialogs.answerNext(Button::Cancel);
        EnterResult r = ReenterPlayer(fresh.t, fresh.services, 1);
        EXPECT_EQ(r.status, EnterStatus::Stopped);
        // Cancelling a re-entry turns deselectMode on, whereas cancelling a deletion leaves it
        // off.
        EXPECT_TRUE(r.deselectMode);
        EXPECT_TRUE(r.resetFields);
        ASSERT_EQ(fresh.dialogs.shown().size(), 1u);
        EXPECT_EQ(fresh.dialogs.shown()[0].text, c.question);
        EXPECT_EQ(fresh.dialogs.shown()[0].title, "Re-entry of player");
        EXPECT_EQ(fresh.dialogs.shown()[0].buttons, Buttons::OkCancel);
        EXPECT_EQ(fresh.t.player(1).dropOutRound, 3);
    }
}

}  // namespace
}  // namespace quorvane
