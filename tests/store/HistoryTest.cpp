#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestSupport.h"
#include "results/Results.h"
#include "store/History.h"

namespace quorvane {
namespace {

using test::SimulatedCrash;
using test::StoreFixture;
using test::TempDir;
using Files = std::vector<std::pair<std::string, std::string>>;

// T100 opened from its files, round 2 still to be played.
Tournament openSample(StoreFixture& f) {
    f.writeTournament(test::sampleTournament());
    Tournament t;
    EXPECT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    return t;
}

// The results of round 2, saved: the save that completes the round.
void completeRoundTwo(Tournament& t, Services& services) {
    ASSERT_TRUE(RecordResult(t, 2, 1, 3, 0));
    ASSERT_TRUE(RecordResult(t, 2, 2, 1, 1));
    ASSERT_TRUE(RecordResult(t, 2, 3, 0, 3));
    ASSERT_TRUE(RecountAndSave(t, services));
}

// The files of a snapshot as the tournament opened from it writes them.
Files filesOf(const Tournament& t) {
    Files files;
    for (TournamentFile file :
         {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
          TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
        files.emplace_back(tournamentFileName(t.code, file), tournamentFileText(t, file));
    }
    return files;
}

std::size_t historyEntries(const StoreFixture& f) {
    const std::string folder = f.dir.file("T100hist");
    if (!std::filesystem::exists(folder)) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(HistoryTest, ACompletedRoundIsKeptAndTheDrawFromItIsNotedOnTheSameSnapshot) {
    StoreFixture f;
    Tournament t = openSample(f);
    EXPECT_TRUE(ListSnapshots(f.services, "T100").empty());
    completeRoundTwo(t, f.services);
    const Files saved = f.topFiles();

    auto list = ListSnapshots(f.services, "t100");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].number, 1);
    EXPECT_EQ(list[0].what, "Round 2 completed");
    EXPECT_EQ(list[0].roundState.currentRound, 2);
    EXPECT_EQ(list[0].roundState.roundsCompleted, 2);
    EXPECT_FALSE(list[0].beforeDraw);
    EXPECT_EQ(list[0].moment.hour, 14);

    // The draw starts from that very set: it is kept once, and marked as the state before the
    // draw of round 3 by an empty note beside it (no file is kept again).
    const std::size_t entries = historyEntries(f);
    SnapshotBeforeDraw(t, f.services, 3);
    list = ListSnapshots(f.services, "T100");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].beforeDraw);
    EXPECT_EQ(list[0].drawRound, 3);
    EXPECT_EQ(historyEntries(f), entries + 1);
    EXPECT_EQ(f.dir.read("T100hist/000001.draw3"), "");
    EXPECT_TRUE(f.dialogs.shown().empty());

    Tournament kept;
    ASSERT_TRUE(ReadSnapshot(kept, f.services, "T100", 1));
    EXPECT_EQ(filesOf(kept), filesOf(t));
    EXPECT_EQ(kept.standings.at(1).playerNumber, t.standings.at(1).playerNumber);
    // Reading wrote nothing.
    EXPECT_EQ(f.topFiles(), saved);
    EXPECT_FALSE(ReadSnapshot(kept, f.services, "T100", 2));
    EXPECT_FALSE(ReadSnapshot(kept, f.services, "T1/0", 1));

    // The next snapshot leaves the note where it is.
    ASSERT_TRUE(f.services.fs.writeFile(f.dir.file("T100drop.dat"), "3\r\n"));
    EXPECT_TRUE(KeepSnapshotOfFiles(f.services, "T100", "Player 3 marked").added);
    list = ListSnapshots(f.services, "T100");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].beforeDraw);
    EXPECT_TRUE(list[1].beforeDraw);
    EXPECT_EQ(list[1].drawRound, 3);
}

// The state before a draw is the one in memory, also where the files are behind it (a redraw
// that cleared the round in memory only).
TEST(HistoryTest, TheStateBeforeADrawIsTheOneTheDrawStartsFrom) {
    StoreFixture f;
    Tournament t = openSample(f);
    t.ClearRound(2);
    t.roundState.currentRound = 1;
    SnapshotBeforeDraw(t, f.services, 2);
    auto list = ListSnapshots(f.services, "T100");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].what, "Before the draw of round 2");
    EXPECT_TRUE(list[0].beforeDraw);
    EXPECT_EQ(list[0].drawRound, 2);
    EXPECT_EQ(list[0].roundState.currentRound, 1);
    Tournament kept;
    ASSERT_TRUE(ReadSnapshot(kept, f.services, "T100", 1));
    EXPECT_EQ(filesOf(kept), filesOf(t));
}

TEST(HistoryTest, AFullDiskDuringASnapshotLeavesTheSaveStandingWithOneMessage) {
    test::Harness<test::FaultyFileSystem> h(DateTime{2024, 3, 9, 14, 5, 0});
    StoreFixture written;
    written.writeTournament(test::sampleTournament());
    for (const auto& [name, bytes] : written.topFiles()) h.dir.write(name, bytes);
    Tournament t;
    ASSERT_EQ(OpenTournament(t, h.services, "T100"), OpenOutcome::Opened);

    h.fs.failWhen = "T100hist/";
    completeRoundTwo(t, h.services);
    EXPECT_EQ(parseRoundStateText(h.dir.read("T100rund.dat"))->roundsCompleted, 2);
    ASSERT_EQ(h.dialogs.shown().size(), 1u);
    const ShownBox& box = h.dialogs.shown()[0];
    EXPECT_EQ(box.title, "Round history");
    EXPECT_NE(box.text.find("Round 2 completed"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("No space left on device"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("The tournament files are saved"), std::string::npos) << box.text;
    EXPECT_TRUE(ListSnapshots(h.services, "T100").empty());
    // Nothing half-written is left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(h.dir.file("T100hist"))) {
        ADD_FAILURE() << entry.path();
    }

    // With space again the next snapshot is number 1, whole.
    h.fs.failWhen.clear();
    h.dialogs.clearShown();
    SnapshotAfterSave(h.services, "T100", "Results read from diskette for round 2");
    auto list = ListSnapshots(h.services, "T100");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].number, 1);
    EXPECT_TRUE(h.dialogs.shown().empty());
}

// A history folder that is a symbolic link is never written through: the snapshot fails with
// its message, the save stands, and nothing is listed from it.
TEST(HistoryTest, AHistoryFolderThatIsALinkIsNeverWrittenThrough) {
    StoreFixture f;
    Tournament t = openSample(f);
    TempDir elsewhere;
    std::filesystem::create_directory_symlink(elsewhere.path(), f.dir.file("T100hist"));
    completeRoundTwo(t, f.services);
    EXPECT_EQ(parseRoundStateText(f.dir.read("T100rund.dat"))->roundsCompleted, 2);
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_NE(f.dialogs.shown()[0].text.find("symbolic link"), std::string::npos)
        << f.dialogs.shown()[0].text;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    EXPECT_TRUE(ListSnapshots(f.services, "T100").empty());
}

// Where the file system has no hard links, every kept file is a copy, and the history works
// the same.
TEST(HistoryTest, WithoutHardLinksEveryKeptFileIsACopy) {
    struct NoLinks : RealFileSystem {
        IoResult link(const std::string&, const std::string&) override {
            return IoResult::failure(ENOTSUP, "no hard links here");
        }
    };
    test::Harness<NoLinks> h(DateTime{2024, 3, 9, 14, 5, 0});
    StoreFixture written;
    written.writeTournament(test::sampleTournament());
    for (const auto& [name, bytes] : written.topFiles()) h.dir.write(name, bytes);
    Tournament t;
    ASSERT_EQ(OpenTournament(t, h.services, "T100"), OpenOutcome::Opened);
    SnapshotBeforeDraw(t, h.services, 2);
    completeRoundTwo(t, h.services);
    ASSERT_EQ(ListSnapshots(h.services, "T100").size(), 2u);
    for (const auto& entry : std::filesystem::directory_iterator(h.dir.file("T100hist"))) {
        EXPECT_EQ(std::filesystem::hard_link_count(entry.path()), 1u) << entry.path();
    }
    EXPECT_EQ(RestoreSnapshotSet(h.services, "T100", 1), std::nullopt);
    for (const auto& [name, bytes] : written.topFiles()) EXPECT_EQ(h.dir.read(name), bytes) << name;
    EXPECT_TRUE(h.dialogs.shown().empty());
}

// A process killed at any step of a snapshot leaves the saved set as it was and a history
// that lists only whole snapshots; the next snapshot cleans up what was cut short.
TEST(HistoryTest, AKillDuringASnapshotNeverListsAHalfSnapshot) {
    int steps = 0;
    {
        StoreFixture f;
        Tournament t = openSample(f);
        completeRoundTwo(t, f.services);
        f.fs.reset();
        t.player(3).name = "Carl Dahl-Holm";
        ASSERT_TRUE(SaveFiles(t, f.services, {TournamentFile::Players}));
        f.fs.reset();
        SnapshotAfterSave(f.services, "T100", "Player 3 renamed");
        steps = f.fs.steps();
        ASSERT_EQ(ListSnapshots(f.services, "T100").size(), 2u);
    }
    ASSERT_GT(steps, 3);
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("killed at step " + std::to_string(k));
        StoreFixture f;
        Tournament t = openSample(f);
        completeRoundTwo(t, f.services);
        t.player(3).name = "Carl Dahl-Holm";
        ASSERT_TRUE(SaveFiles(t, f.services, {TournamentFile::Players}));
        const Files saved = f.topFiles();
        f.fs.reset();
        f.fs.crashAtStep(k);
        EXPECT_THROW(SnapshotAfterSave(f.services, "T100", "Player 3 renamed"), SimulatedCrash);
        f.fs.reset();
        auto list = ListSnapshots(f.services, "T100");
        ASSERT_GE(list.size(), 1u);
        ASSERT_LE(list.size(), 2u);
        EXPECT_EQ(list.back().what, "Round 2 completed");
        Tournament reopened;
        ASSERT_EQ(OpenTournament(reopened, f.services, "T100"), OpenOutcome::Opened);
        EXPECT_EQ(f.topFiles(), saved);
        for (const SnapshotInfo& info : list) {
            Tournament kept;
            EXPECT_TRUE(ReadSnapshot(kept, f.services, "T100", info.number));
        }
        SnapshotAfterSave(f.services, "T100", "Player 3 renamed");
        list = ListSnapshots(f.services, "T100");
        ASSERT_EQ(list.size(), 2u);
        Tournament kept;
        ASSERT_TRUE(ReadSnapshot(kept, f.services, "T100", list[0].number));
        EXPECT_EQ(kept.player(3).name, "Carl Dahl-Holm");
        EXPECT_TRUE(f.dialogs.shown().empty());
    }
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// Two kept states: round 2 completed (no rating file), then a renamed player and a rating file.
struct TwoStates {
    StoreFixture f;
    Files first;
    Files second;

    TwoStates() {
        Tournament t = openSample(f);
        completeRoundTwo(t, f.services);
        first = f.topFiles();
        t.player(3).name = "Carl Dahl-Holm";
        SaveSet set(f.services);
        set.put(t, TournamentFile::Players);
        set.put(ratingFileName("T100"), "20240309\r\n");
        EXPECT_TRUE(set.commit());
        SnapshotAfterSave(f.services, "T100", "Player 3 renamed");
        second = f.topFiles();
        f.fs.reset();
    }
};

TEST(HistoryTest, ARestoreMakesTheKeptSetWholeAndTakesAwayFilesItDidNotHave) {
    TwoStates s;
    ASSERT_EQ(ListSnapshots(s.f.services, "T100").size(), 2u);
    EXPECT_EQ(RestoreSnapshotSet(s.f.services, "T100", 1), std::nullopt);
    EXPECT_EQ(s.f.topFiles(), s.first);
    EXPECT_EQ(RestoreSnapshotSet(s.f.services, "T100", 2), std::nullopt);
    EXPECT_EQ(s.f.topFiles(), s.second);
    EXPECT_TRUE(RestoreSnapshotSet(s.f.services, "T100", 3).has_value());
    EXPECT_EQ(s.f.topFiles(), s.second);

    // A kept file that lost its bytes is never restored: the files stay as they are.
    const std::string kept = s.f.dir.file("T100hist/000001.T100delt.dat");
    std::filesystem::remove(kept);
    s.f.dir.write("T100hist/000001.T100delt.dat", "1,\"Someone Else\",0,0,0,\"\"\r\n");
    auto failure = RestoreSnapshotSet(s.f.services, "T100", 1);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->detail.find("size and checksum"), std::string::npos) << failure->detail;
    EXPECT_EQ(s.f.topFiles(), s.second);
    Tournament t;
    EXPECT_FALSE(ReadSnapshot(t, s.f.services, "T100", 1));
}

// A process killed at any step of a restore leaves the old set or the restored one, whole, and
// the history as it was.
TEST(HistoryTest, AKillDuringARestoreLeavesTheOldOrTheRestoredSet) {
    int steps = 0;
    {
        TwoStates s;
        ASSERT_EQ(RestoreSnapshotSet(s.f.services, "T100", 1), std::nullopt);
        steps = s.f.fs.steps();
    }
    ASSERT_GT(steps, 5);
    int restored = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("killed at step " + std::to_string(k));
        TwoStates s;
        s.f.fs.crashAtStep(k);
        EXPECT_THROW(RestoreSnapshotSet(s.f.services, "T100", 1), SimulatedCrash);
        s.f.fs.reset();
        Tournament t;
        ASSERT_EQ(OpenTournament(t, s.f.services, "T100"), OpenOutcome::Opened);
        const Files now = s.f.topFiles();
        EXPECT_TRUE(now == s.first || now == s.second);
        if (now == s.first) ++restored;
        auto list = ListSnapshots(s.f.services, "T100");
        ASSERT_EQ(list.size(), 2u);
        for (const SnapshotInfo& info : list) {
            Tournament kept;
            EXPECT_TRUE(ReadSnapshot(kept, s.f.services, "T100", info.number));
        }
    }
    // The later kills find the restore committed and finish it.
    EXPECT_GT(restored, 0);
}

}  // namespace
}  // namespace quorvane
