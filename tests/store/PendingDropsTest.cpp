#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"
#include "results/Results.h"
#include "store/PendingDrops.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::sampleTournament;
using test::SimulatedCrash;
using test::StoreFixture;

constexpr const char* DropFile = "T100drop.dat";

TEST(PendingDropsFile, ReadsPlayerAndRoundPairs) {
    Tournament t = sampleTournament();  // seven players, eight rounds at most
    t.player(6).dropOutRound = 2;
    struct Case {
        const char* bytes;
        const char* read;  // "player:round ..."; nullptr: unreadable
    };
    const Case cases[] = {
        {"", ""},
        {"3,2\r\n5,2\r\n", "3:2 5:2 "},
        {"3,2\n5,2", "3:2 5:2 "},
        {"3,2,5,2\r\n", "3:2 5:2 "},
        {"3,2\r\n3,3\r\n", "3:2 "},  // a player named twice keeps his first mark
        {"6,2\r\n1,2\r\n", "1:2 "},  // a player who left already is no longer marked
        {"8,2\r\n", nullptr},        // not a player
        {"0,2\r\n", nullptr},
        {"3,0\r\n", nullptr},  // not a round
        {"3,9\r\n", nullptr},
        {"3\r\n", nullptr},
        {"3,x\r\n", nullptr},
        {"\"3\",2\r\n", nullptr},  // a text where a number belongs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        auto drops = parsePendingDropsText(c.bytes, t);
        if (!c.read) {
            EXPECT_FALSE(drops);
            continue;
        }
        ASSERT_TRUE(drops);
        std::string read;
        for (const PendingDrop& d : *drops) {
            read += std::to_string(d.player) + ":" + std::to_string(d.round) + " ";
        }
        EXPECT_EQ(read, c.read);
    }
    t.pendingDrops = {{3, 2}, {5, 2}};
    EXPECT_EQ(pendingDropsFileText(t), "3,2\r\n5,2\r\n");
    EXPECT_EQ(tournamentFileName("T100", TournamentFile::PendingDrops), DropFile);
}

TEST(PendingDropsOpen, TheFileIsReadWhateverTheCaseOfItsName) {
    StoreFixture f;
    f.writeTournament(sampleTournament());
    f.dir.write("t100DROP.DAT", "3,2\r\n");
    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    ASSERT_EQ(t.pendingDrops.size(), 1u);
    EXPECT_EQ(t.pendingDrops[0].player, 3);
    EXPECT_EQ(t.pendingDrops[0].round, 2);
    EXPECT_TRUE(f.dialogs.shown().empty());
}

TEST(PendingDropsOpen, AnUnreadableFileIsReportedAndKeptAsItIs) {
    StoreFixture f;
    f.writeTournament(sampleTournament());
    f.dir.write(DropFile, "3,two\r\n");
    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    EXPECT_TRUE(t.pendingDrops.empty());
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].text,
              "The players who drop out after this round (file T100drop.dat) cannot be read.\n"
              "No player is marked to drop out; mark them again in the player register.");
    // The round goes on and is saved; the file is left for the director to look at.
    for (int table = 1; table <= 3; ++table) RecordResult(t, 2, table, 6, 3);
    ASSERT_TRUE(SaveAtEnd(t, f.services));
    EXPECT_EQ(t.roundState.roundsCompleted, 2);
    EXPECT_EQ(f.dir.read(DropFile), "3,two\r\n");
    EXPECT_EQ(t.activePlayerCount(), 7);
}

TEST(PendingDropsRecount, AMarkNeverTakesAPlayerOutOfARoundHePlays) {
    // A mark for round 1 that was never recorded (the round was completed by a program that
    // did not know the file) waits while round 2, in which he is paired, is being played.
    StoreFixture f;
    f.writeTournament(sampleTournament());
    f.dir.write(DropFile, "3,1\r\n");
    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    RecordResult(t, 2, 1, 6, 3);
    ASSERT_TRUE(RecountAndSave(t, f.services));
    EXPECT_TRUE(t.player(3).active());
    EXPECT_EQ(f.dir.read(DropFile), "3,1\r\n");

    RecordResult(t, 2, 2, 6, 3);
    RecordResult(t, 2, 3, 6, 3);
    ASSERT_TRUE(RecountAndSave(t, f.services));
    EXPECT_EQ(t.player(3).dropOutRound, 3);
    EXPECT_EQ(t.setup.droppedOutCount, 1);
    EXPECT_EQ(f.dir.read(DropFile), "");
}

TEST(PendingDropsRecount, EveryCrashPointLeavesTheMarkOrTheDropOutNeverBoth) {
    // The save that completes round 2, in which player 3 was marked, is killed at every step;
    // opened again, the folder holds either the round in progress with the mark, or the
    // completed round with the drop-out recorded.
    auto prepare = [](StoreFixture& f, Tournament& t) {
        t = sampleTournament();
        t.pendingDrops = {{3, 2}};
        f.writeTournament(t);
        f.dir.write(DropFile, pendingDropsFileText(t));
        for (int table = 1; table <= 3; ++table) RecordResult(t, 2, table, 6, 3);
    };
    int steps = 0;
    {
        StoreFixture f;
        Tournament t;
        prepare(f, t);
        f.fs.reset();
        ASSERT_TRUE(RecountAndSave(t, f.services));
        steps = f.fs.steps();
    }
    ASSERT_GT(steps, 5);
    int old = 0;
    int recorded = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("crash at step " + std::to_string(k));
        StoreFixture f;
        Tournament t;
        prepare(f, t);
        f.fs.reset();
        f.fs.crashAtStep(k);
        EXPECT_THROW(RecountAndSave(t, f.services), SimulatedCrash);
        f.fs.reset();
        Tournament reopened;
        ASSERT_EQ(OpenTournament(reopened, f.services, "T100"), OpenOutcome::Opened);
        if (reopened.roundState.roundsCompleted == 1) {
            ++old;
            EXPECT_TRUE(reopened.player(3).active());
            EXPECT_EQ(reopened.setup.droppedOutCount, 0);
            ASSERT_EQ(reopened.pendingDrops.size(), 1u);
            EXPECT_EQ(reopened.pendingDrops[0].player, 3);
        } else {
            ++recorded;
            EXPECT_EQ(reopened.roundState.roundsCompleted, 2);
            EXPECT_EQ(reopened.player(3).dropOutRound, 3);
            EXPECT_EQ(reopened.setup.droppedOutCount, 1);
            EXPECT_TRUE(reopened.pendingDrops.empty());
        }
    }
    EXPECT_GT(old, 0);
    EXPECT_GT(recorded, 0);
}

}  // namespace
}  // namespace quorvane
