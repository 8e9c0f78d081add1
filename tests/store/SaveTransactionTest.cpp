#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <map>

#include "StoreTestSupport.h"
#include "results/Results.h"
#include "store/SaveTransaction.h"

namespace quorvane {
namespace {

using test::sampleTournament;
using test::SimulatedCrash;
using test::StoreFixture;
using test::TempDir;
using Files = std::vector<std::pair<std::string, std::string>>;

// The folder before the save: the five files of T100 with round 2 in progress.
Tournament oldTournament() { return sampleTournament(); }

// What the save writes: round 2's results, a renamed player, a new partner code, so every file
// changes and the final totals file is added.
Tournament newTournament() {
    Tournament t = sampleTournament();
    t.player(3).name = "Carl Dahl-Holm";
    t.setup.name = "Spring Open 2";
    RecordResult(t, 2, 1, 3, 0);
    RecordResult(t, 2, 2, 1, 1);
    RecordResult(t, 2, 3, 0, 3);
    t.roundState.partnerCode = "T200";
    return t;
}

void writeOldSet(StoreFixture& f) { f.writeTournament(oldTournament()); }

// The save under test: every file of the tournament, as End saves them.
bool saveNewSet(StoreFixture& f) {
    Tournament t = newTournament();
    return RecountAndSave(t, f.services, {TournamentFile::Players, TournamentFile::Setup});
}

// The new set as the save leaves it (after its recount and standings).
Files newSet() {
    StoreFixture f;
    writeOldSet(f);
    EXPECT_TRUE(saveNewSet(f));
    return f.topFiles();
}

// The steps of the save of the set itself; the round history's snapshot of the saved set
// follows them.
int stepsOfTheSave() {
    StoreFixture f;
    writeOldSet(f);
    EXPECT_TRUE(saveNewSet(f));
    int steps = 0;
    for (const std::string& step : f.fs.log()) {
        if (step.find("T100hist") != std::string::npos) break;
        ++steps;
    }
    return steps;
}

// The checksum of a text is its own, also for large texts that differ from one summed just
// before in one byte only (the sums of the last large texts are kept).
TEST(SaveTransactionTest, EveryTextGetsItsOwnChecksum) {
    auto fnv = [](const std::string& bytes) {
        std::uint64_t hash = 14695981039346656037ULL;
        for (unsigned char ch : bytes) hash = (hash ^ ch) * 1099511628211ULL;
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return std::string(text);
    };
    std::string large(200000, '7');
    for (std::size_t i = 0; i < large.size(); i += 5) large[i] = '\n';
    std::vector<std::string> texts = {"", "x", large};
    for (std::size_t at : {std::size_t{0}, large.size() / 2, large.size() - 1}) {
        std::string changed = large;
        changed[at] = '8';
        texts.push_back(changed);
    }
    texts.push_back(large + "1");
    texts.push_back(large.substr(0, 16 * 1024));
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text.size());
            EXPECT_EQ(saveChecksum(text), fnv(text));
        }
    }
    // Large texts summed ahead, two at a time side by side (the longer one first or second, an
    // odd one, a small one left to be summed when asked for), have their own sums.
    std::vector<SharedText> ahead;
    for (std::size_t size : {std::size_t{70000}, std::size_t{50000}, std::size_t{50000},
                             std::size_t{90000}, std::size_t{100}, std::size_t{20000}}) {
        std::string text(size, static_cast<char>('a' + ahead.size()));
        text[size / 3] = '\n';
        ahead.push_back(std::make_shared<const std::string>(std::move(text)));
    }
    sumLargeTextsAhead(ahead);
    for (const SharedText& text : ahead) {
        SCOPED_TRACE(text->size());
        EXPECT_EQ(saveChecksum(text), fnv(*text));
    }
}

TEST(SaveTransactionTest, SuccessfulSaveReplacesEveryFileAndKeepsTheOldOnesAsBackup) {
    StoreFixture f;
    writeOldSet(f);
    const Files old = f.topFiles();
    ASSERT_TRUE(saveNewSet(f));
    EXPECT_TRUE(f.dialogs.shown().empty());
    const Files now = f.topFiles();
    ASSERT_EQ(now.size(), 6u);  // the five files and the new final totals, nothing else
    EXPECT_NE(now, old);
    for (const auto& [name, bytes] : old) {
        EXPECT_EQ(f.dir.read("backup/" + name), bytes) << name;
    }
    // Saving the same again writes nothing at all and gives identical bytes.
    f.fs.reset();
    ASSERT_TRUE(saveNewSet(f));
    EXPECT_EQ(f.fs.steps(), 0);
    EXPECT_EQ(f.topFiles(), now);
}

TEST(SaveTransactionTest, ASaveAfterOneThatStoppedBeforeItsCommitLeavesNoSecondName) {
    // The stopped save already made backup/ hold the files as they are, so the next save's
    // backups are names of the very same files.
    StoreFixture f;
    writeOldSet(f);
    const Files old = f.topFiles();
    f.fs.crashAtStep(stepsOfTheSave() / 2);
    EXPECT_THROW(saveNewSet(f), SimulatedCrash);
    f.fs.reset();
    Tournament reopened;
    ASSERT_EQ(OpenTournament(reopened, f.services, "T100"), OpenOutcome::Opened);
    ASSERT_EQ(f.topFiles(), old);
    ASSERT_TRUE(saveNewSet(f));
    for (const auto& [name, bytes] : f.snapshot()) {
        EXPECT_EQ(name.find(".qrv"), std::string::npos) << name;
    }
    for (const auto& [name, bytes] : old) EXPECT_EQ(f.dir.read("backup/" + name), bytes) << name;
}

TEST(SaveTransactionTest, EveryCrashPointLeavesTheOldOrTheNewSet) {
    const Files expectedNew = newSet();
    const int steps = stepsOfTheSave();
    ASSERT_GT(steps, 20);
    int oldCount = 0;
    int newCount = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("crash at step " + std::to_string(k));
        StoreFixture f;
        writeOldSet(f);
        const Files old = f.topFiles();
        f.fs.crashAtStep(k);
        EXPECT_THROW(saveNewSet(f), SimulatedCrash);
        f.fs.reset();
        // The next start: opening finishes or discards the interrupted save.
        Tournament t;
        ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
        const Files now = f.topFiles();
        if (now == old) {
            ++oldCount;
        } else {
            EXPECT_EQ(now, expectedNew);
            ++newCount;
        }
        // backup/ holds nothing torn or stray: only whole old versions.
        for (const auto& file : f.snapshot()) {
            const std::string& name = file.first;
            const std::string& bytes = file.second;
            if (name.rfind("backup/", 0) != 0) continue;
            auto it = std::find_if(old.begin(), old.end(),
                                   [&](const auto& o) { return "backup/" + o.first == name; });
            ASSERT_NE(it, old.end()) << name;
            EXPECT_EQ(bytes, it->second) << name;
        }
    }
    EXPECT_GT(oldCount, 0);
    EXPECT_GT(newCount, 0);
    EXPECT_EQ(oldCount + newCount, steps);
}

TEST(SaveTransactionTest, CrashWhileFinishingAnInterruptedSaveStillEndsWhole) {
    const Files expectedNew = newSet();
    const int steps = stepsOfTheSave();
    for (int k = 1; k <= steps; ++k) {
        for (int j = 1;; ++j) {
            SCOPED_TRACE("save stopped at " + std::to_string(k) + ", recovery at " +
                         std::to_string(j));
            StoreFixture f;
            writeOldSet(f);
            const Files old = f.topFiles();
            f.fs.crashAtStep(k);
            EXPECT_THROW(saveNewSet(f), SimulatedCrash);
            f.fs.reset();
            f.fs.crashAtStep(j);
            bool recovered = true;
            try {
                recoverInterruptedSave(f.fs, f.dir.path());
            } catch (const SimulatedCrash&) {
                recovered = false;
            }
            f.fs.reset();
            Tournament t;
            ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
            const Files now = f.topFiles();
            EXPECT_TRUE(now == old || now == expectedNew);
            if (recovered) break;
        }
    }
}

TEST(SaveTransactionTest, EveryFailedStepLeavesTheFilesAsTheyWere) {
    const int steps = stepsOfTheSave();
    int silentSuccesses = 0;
    for (int error : {ENOSPC, EIO}) {
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE(std::string(std::strerror(error)) + " at step " + std::to_string(k));
            StoreFixture f;
            writeOldSet(f);
            const Files old = f.topFiles();
            f.fs.failStep(k, error);
            Tournament t = newTournament();
            const Tournament before = t;
            if (RecountAndSave(t, f.services, {TournamentFile::Players, TournamentFile::Setup})) {
                ++silentSuccesses;
            }
            EXPECT_EQ(f.topFiles(), old);
            ASSERT_EQ(f.dialogs.shown().size(), 1u);
            const ShownBox& box = f.dialogs.shown()[0];
            EXPECT_EQ(box.icon, Icon::Critical);
            EXPECT_EQ(box.title, "Save failed");
            EXPECT_NE(box.text.find(std::strerror(error)), std::string::npos) << box.text;
            EXPECT_NE(box.text.find("nothing was lost"), std::string::npos);
            // Memory keeps what was to be saved.
            EXPECT_EQ(t.player(3).name, before.player(3).name);
            EXPECT_EQ(tournamentFileText(t, TournamentFile::MatchTable),
                      tournamentFileText(before, TournamentFile::MatchTable));
            // Nothing is left behind that the next opening would have to clean.
            f.fs.reset();
            EXPECT_EQ(recoverInterruptedSave(f.fs, f.dir.path()).strayFilesRemoved, 0);
            EXPECT_FALSE(recoverInterruptedSave(f.fs, f.dir.path()).rolledForward);
        }
    }
    EXPECT_EQ(silentSuccesses, 0);
}

// Where the tournament stays open (the desktop program) the message says so; a run of one
// command ends with the failure, so its message promises nothing of the kind.
TEST(SaveTransactionTest, AFailedSaveSaysWhatBecomesOfTheChange) {
    struct Case {
        bool staysOpen;
        const char* says;
        const char* never;
    };
    const Case cases[] = {
        {true, "The tournament is still open and nothing was lost", "run the command again"},
        {false,
         "The change was not saved; free some space or fix the folder and run the "
         "command again.",
         "still open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staysOpen);
        StoreFixture f;
        f.services.tournamentStaysOpen = c.staysOpen;
        writeOldSet(f);
        f.fs.failFromStep(1, ENOSPC);
        Tournament t = newTournament();
        EXPECT_FALSE(RecountAndSave(t, f.services));
        ASSERT_EQ(f.dialogs.shown().size(), 1u);
        const std::string& text = f.dialogs.shown()[0].text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(text.find(c.never), std::string::npos) << text;
    }
}

TEST(SaveTransactionTest, ADiskThatStaysBrokenNeverMixesTheSets) {
    const Files expectedNew = newSet();
    const int steps = stepsOfTheSave();
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("failing from step " + std::to_string(k));
        StoreFixture f;
        writeOldSet(f);
        const Files old = f.topFiles();
        f.fs.failFromStep(k, EIO);
        EXPECT_FALSE(saveNewSet(f));
        EXPECT_EQ(f.dialogs.shown().size(), 1u);
        f.fs.reset();
        Tournament t;
        ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
        const Files now = f.topFiles();
        EXPECT_TRUE(now == old || now == expectedNew);
    }
}

TEST(SaveTransactionTest, ACommitFileNeverReachesOutsideTheFolder) {
    StoreFixture f;
    writeOldSet(f);
    f.dir.write("victim", "keep");
    const std::string body = "QRVSAVE 1\t.qrvnew\r\nD\t../victim\r\n";
    // A damaged or foreign commit file is discarded; the files stay.
    f.dir.write(CommitFileName, body + "END\t" + saveChecksum(body) + "\r\n");
    f.dir.write("T100kamp.dat.qrvnew", "junk");
    const RecoveryOutcome outcome = recoverInterruptedSave(f.fs, f.dir.path());
    EXPECT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.rolledForward);
    EXPECT_EQ(outcome.strayFilesRemoved, 1);
    EXPECT_FALSE(f.dir.exists(CommitFileName));
    EXPECT_EQ(f.dir.read("victim"), "keep");
    EXPECT_EQ(f.topFiles().size(), 6u);

    SaveSet set(f.services);
    set.put("../escape", "x");
    EXPECT_FALSE(set.commit());
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() + "/../escape"));
}

// The commit file of a tournament's saves is one of two files that take its part by turns,
// written over in place: after the first two saves no save makes or deletes a file of its own.
TEST(SaveTransactionTest, TheSavesOfATournamentWriteTheirCommitFileIntoTheSpareOne) {
    TempDir dir;
    RealFileSystem real(RealFileSystem::Files::Remembered);
    auto inode = [&](const std::string& name) {
        struct stat st {};
        return ::lstat(dir.file(name).c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const std::string spare = spareCommitFileName("T100");
    const std::string spent = spentCommitFileName("T100");
    ino_t spentBefore = 0;
    ino_t spareBefore = 0;
    for (int save = 1; save <= 4; ++save) {
        SCOPED_TRACE(save);
        const std::string bytes(1000 * static_cast<std::size_t>(save),
                                static_cast<char>('0' + save));
        ASSERT_FALSE(commitFileSet(real, dir.path(),
                                   {{"T100kamp.dat", bytes}, {"T100skem.dat", "s"}}, "T100"));
        EXPECT_EQ(dir.read("T100kamp.dat"), bytes);
        EXPECT_FALSE(dir.exists(commitFileName("T100")));
        // The commit file put aside names the save's files with their sums.
        EXPECT_NE(dir.read(spent).find("T100kamp.dat\t" + std::to_string(bytes.size()) + "\t" +
                                       saveChecksum(bytes)),
                  std::string::npos);
        EXPECT_EQ(dir.exists(spare), save > 1);
        // The spare is the file the save before last wrote its commit into, and the spare this save
        // found is its commit file now put aside.
        if (save > 1) {
            EXPECT_EQ(inode(spare), spentBefore);
        }
        if (save > 2) {
            EXPECT_EQ(inode(spent), spareBefore);
        }
        spentBefore = inode(spent);
        spareBefore = inode(spare);
        const RecoveryOutcome recovered = recoverInterruptedSave(real, dir.path(), "T100");
        EXPECT_FALSE(recovered.rolledForward);
        EXPECT_EQ(recovered.strayFilesRemoved, 0);
    }
}

TEST(SaveTransactionTest, OpeningRefusesWhenAnInterruptedSaveCannotBeFinished) {
    StoreFixture f;
    writeOldSet(f);
    f.fs.crashAtStep(stepsOfTheSave() - 3);  // among the renames
    EXPECT_THROW(saveNewSet(f), SimulatedCrash);
    f.fs.reset();
    f.fs.failFromStep(1, EROFS);
    Tournament t;
    EXPECT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Refused);
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].icon, Icon::Critical);
    EXPECT_NE(f.dialogs.shown()[0].text.find("could not be finished"), std::string::npos);
    EXPECT_FALSE(t.session.tournamentLoaded);
    f.fs.reset();
    EXPECT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    EXPECT_EQ(f.topFiles(), newSet());
}

}  // namespace
}  // namespace quorvane
