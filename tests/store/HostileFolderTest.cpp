/*
 * Runs opening, saving and recovery on real folders that hold links, special files, oversized
 * files, leftovers of other saves and a lock held by a save in progress. Most tests write the
 * sample tournament, disturb its folder, then compare the bytes on disk and the messages shown
 * with what stood there before. Interrupted saves are made in two ways: by a crash at a chosen
 * file system step, or by writing a commit record by hand. Such a record names the files and a
 * suffix for their temporaries, and ends with a checksum over its own lines.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "store/Recovery.h"
#include "store/SaveTransaction.h"

namespace quorvane {
namespace {

using test::sampleTournament;
using test::SimulatedCrash;
using test::StoreFixture;
using test::TempDir;
using Files = std::vector<std::pair<std::string, std::string>>;
namespace fs = std::filesystem;

// Temporaries of a save carry the process id in their names, so a test that wants to stand in the
// way of one has to build the name with its own id.
std::string pid() { return std::to_string(::getpid()); }

// The save of End, with a renamed player, so every file changes.
bool saveChanged(StoreFixture& f) {
    Tournament t = sampleTournament();
    t.player(3).name = "Carl Dahl-Holm";
    t.setup.name = "Spring Open 2";
    return SaveAtEnd(t, f.services);
}

// Each box ends with a newline, so a comparison with the whole text also checks the order of the
// messages and that no further one was shown.
std::string shownText(const ScriptedDialogs& dialogs) {
    std::string text;
    for (const ShownBox& box : dialogs.shown()) text += box.text + "\n";
    return text;
}

// Paths are kept in full, and the list is sorted because a directory is iterated in no fixed
// order; without that, two equal folders could compare as different.
Files everything(const std::string& dir) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files.emplace_back(entry.path().string(), TempDir::readFile(entry.path().string()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(HostileFolderTest, ALinkedBackupFolderIsRefusedAndNothingOutsideIsTouched) {
    StoreFixture f;
    f.writeTournament(sampleTournament());
    TempDir outside;
    // Work of another program there that an opening must not delete.
    outside.write("T100kamp.dat.12.qrvnew", "theirs");
    fs::create_directory_symlink(outside.path(), f.dir.file("backup"));
    const Files before = f.topFiles();

    // The save keeps the old files in backup/, so a backup folder it must not write to stops the
    // whole save, and the tournament files stay at their old bytes.
    EXPECT_FALSE(saveChanged(f));
    const std::string text = shownText(f.dialogs);
    EXPECT_NE(text.find("The tournament files could not be saved."), std::string::npos) << text;
    EXPECT_NE(text.find("is a symbolic link; the program never writes through one"),
              std::string::npos)
        << text;
    EXPECT_EQ(f.topFiles(), before);
    EXPECT_EQ(everything(outside.path()),
              (Files{{outside.file("T100kamp.dat.12.qrvnew"), "theirs"}}));

    Tournament t;
    EXPECT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    EXPECT_TRUE(outside.exists("T100kamp.dat.12.qrvnew"));
}

TEST(HostileFolderTest, ALinkPlantedAtATemporaryOfTheSaveIsRefused) {
    // The names cover temporaries beside the tournament files, the spare file of the save and a
    // temporary inside backup/. Each is tried in a folder of its own, so one refusal cannot hide
    // another.
    const std::vector<std::string> planted = {
        "T100delt.dat." + pid() + ".qrvnew",
        "T100fast.dat." + pid() + ".qrvnew",
        "T100save.spare",
        "backup/T100fast.dat." + pid() + ".qrvnew",
    };
    for (const std::string& name : planted) {
        SCOPED_TRACE(name);
        StoreFixture f;
        f.writeTournament(sampleTournament());
        // One of the planted names lies inside backup/, and a link can only be made in a folder
        // that exists.
        fs::create_directory(f.dir.file("backup"));
        const Files before = f.topFiles();
        TempDir outside;
        outside.write("victim", "keep");
        fs::create_symlink(outside.file("victim"), f.dir.file(name));

        EXPECT_FALSE(saveChanged(f));
        const std::string text = shownText(f.dialogs);
        EXPECT_NE(text.find("is a symbolic link"), std::string::npos) << text;
        EXPECT_EQ(outside.read("victim"), "keep");
        Files now = f.topFiles();
        // The set was listed before the link was planted, so the link's own name is taken out
        // before the comparison; everything else must be unchanged.
        std::erase_if(now, [&](const auto& file) { return file.first == name; });
        EXPECT_EQ(now, before);
        Tournament t;
        EXPECT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    }
}

TEST(HostileFolderTest, ALinkedTournamentFileIsReadButNeverWrittenThrough) {
    StoreFixture f;
    const Tournament old = sampleTournament();
    f.writeTournament(old);
    TempDir outside;
    outside.write("players.dat", f.dir.read("T100delt.dat"));
    fs::remove(f.dir.file("T100delt.dat"));
    fs::create_symlink(outside.file("players.dat"), f.dir.file("T100delt.dat"));

    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    EXPECT_EQ(t.player(3).name, "Carl Dahl");
    t.player(3).name = "Carl Dahl-Holm";
    ASSERT_TRUE(SaveAtEnd(t, f.services));

    // The save puts a regular file where the link was, so the link's target keeps the old bytes.
    // The copy in backup/ must be a regular file with the old bytes too, not the link moved there.
    EXPECT_EQ(outside.read("players.dat"), playersFileText(old));
    EXPECT_FALSE(fs::is_symlink(f.dir.file("T100delt.dat")));
    EXPECT_EQ(f.dir.read("T100delt.dat"), playersFileText(t));
    EXPECT_FALSE(fs::is_symlink(f.dir.file("backup/T100delt.dat")));
    EXPECT_EQ(f.dir.read("backup/T100delt.dat"), playersFileText(old));
}

TEST(HostileFolderTest, SpecialAndOversizedFilesTakeTheirFilesErrorPathAtOnce) {
    // The enum is unscoped, so its value converts to a number for the trace. The messages are the
    // whole text expected: a file over the limit gives the line about its size first and then the
    // same line as a missing file.
    struct Case {
        const char* file;
        enum { Fifo, Folder, DeviceLink, TooLarge } kind;
        std::string messages;
    } cases[] = {
        {"T100kamp.dat", Case::Fifo, "Match file not found\n"},
        {"T100skem.dat", Case::Folder, "Match records not found\n"},
        {"T100delt.dat", Case::DeviceLink, "File of players not found\n"},
        {"T100rund.dat", Case::Fifo, " Unknown tournament code or wrong format\n"},
        {"T100kamp.dat", Case::TooLarge,
         "The file T100kamp.dat is too large (more than 16 MB) and is not read.\n"
         "Match file not found\n"},
        {"T100delt.dat", Case::TooLarge,
         "The file T100delt.dat is too large (more than 16 MB) and is not read.\n"
         "File of players not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.kind));
        StoreFixture f;
        f.writeTournament(sampleTournament());
        const std::string path = f.dir.file(c.file);
        fs::remove(path);
        switch (c.kind) {
            case Case::Fifo:
                // Opening a FIFO for reading normally blocks until a writer comes, and none ever
                // does here, so a plain open would hang the test.
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                break;
            case Case::Folder:
                fs::create_directory(path);
                break;
            case Case::DeviceLink:
                // /dev/zero never reaches an end, so reading until end of file would not finish;
                // the link also has to be judged by what it points to.
                fs::create_symlink("/dev/zero", path);
                break;
            case Case::TooLarge:
                f.dir.write(c.file, "1\r\n");
                // One byte above the limit is the smallest size that must be refused. Growing the
                // file this way avoids building that much text in memory.
                fs::resize_file(path, MaxFileBytes + 1);
                break;
        }
        const Files before = f.snapshot();
        Tournament t;
        EXPECT_NE(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
        EXPECT_EQ(shownText(f.dialogs), c.messages);
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(HostileFolderTest, EachTournamentRecoversOnlyItsOwnSaves) {
    StoreFixture f;
    Tournament first = sampleTournament();
    f.writeTournament(first);
    Tournament second = sampleTournament();
    second.code = "T200";
    BuildFileNames(second);
    f.writeTournament(second);
    // A save of T200 that cannot be finished, another process's temporary of T200, and a
    // commit file of an earlier version naming T100's files only.
    const std::string body200 = "QRVSAVE 1\t.5.qrvnew\r\nR\tT200kamp.dat\t3\t0000000000000000\r\n";
    // The record itself is whole, since its END line matches its body, but the temporary it names,
    // T200kamp.dat.5.qrvnew, does not exist. That leaves a save which can be neither finished nor
    // ignored.
    f.dir.write("T200save.commit", body200 + "END\t" + saveChecksum(body200) + "\r\n");
    f.dir.write("T200skem.dat.99999.qrvnew", "theirs");
    Tournament renamed = first;
    renamed.setup.name = "Renamed";
    const std::string newSetup = setupFileText(renamed.setup);
    // Here the temporary exists, and its size and checksum match the record below. Opening T100
    // can therefore finish the save, which is why the name read is "Renamed" and the commit file
    // is gone afterwards.
    f.dir.write("T100fast.dat.qrvnew", newSetup);
    const std::string legacy = "QRVSAVE 1\t.qrvnew\r\nR\tT100fast.dat\t" +
                               std::to_string(newSetup.size()) + "\t" + saveChecksum(newSetup) +
                               "\r\n";
    f.dir.write(CommitFileName, legacy + "END\t" + saveChecksum(legacy) + "\r\n");

    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    EXPECT_EQ(t.setup.name, "Renamed");
    EXPECT_FALSE(f.dir.exists(CommitFileName));
    EXPECT_TRUE(f.dir.exists("T200save.commit"));
    EXPECT_EQ(f.dir.read("T200skem.dat.99999.qrvnew"), "theirs");
    // T100 must still save while the blocked record of T200 lies in the same folder.
    t.player(1).name = "Anna Berg-Dahl";
    EXPECT_TRUE(SaveAtEnd(t, f.services));

    Tournament blocked;
    EXPECT_EQ(OpenTournament(blocked, f.services, "T200"), OpenOutcome::Refused);
    const std::string text = shownText(f.dialogs);
    EXPECT_NE(text.find("The last save of tournament T200 was interrupted and could not be "
                        "finished.\nFile: T200kamp.dat\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Only tournament T200 is blocked"), std::string::npos);
}

// A save stopped at each step from its commit on, with the temporaries not yet renamed lost:
// either the save can still be finished (every file was in place) or going back gives exactly
// the set before it.
TEST(HostileFolderTest, GoingBackAfterAnUnfinishableSaveGivesTheLastCompleteSet) {
    // An undisturbed save is run first to count its steps, so the loop below reaches each one even
    // when the save gains or loses steps. The counter is reset after the sample is written, so
    // only the save is counted.
    int steps = 0;
    {
        StoreFixture f;
        f.writeTournament(sampleTournament());
        f.fs.reset();
        ASSERT_TRUE(saveChanged(f));
        steps = f.fs.steps();
    }
    int wentBack = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("crash at step " + std::to_string(k));
        StoreFixture f;
        f.writeTournament(sampleTournament());
        const Files old = f.topFiles();
        f.fs.reset();
        f.fs.crashAtStep(k);
        EXPECT_THROW(saveChanged(f), SimulatedCrash);
        f.fs.reset();
        // Without a commit record no save is pending, and there is nothing to go back from.
        if (!f.dir.exists("T100save.commit")) continue;
        // Only the top folder is searched, so the copies in backup/ stay for the recovery to use.
        for (const auto& entry : fs::directory_iterator(f.dir.path())) {
            if (entry.path().extension() == ".qrvnew") fs::remove(entry.path());
        }
        // When the files were all in place before the crash, the lost temporaries do not matter
        // and the save is not blocked.
        if (!SaveIsBlocked(f.services, "T100")) continue;
        std::vector<std::string> lines;
        ASSERT_TRUE(RecoverTournament(f.services, "T100", lines));
        EXPECT_EQ(lines.back(), "Tournament T100 is back at its last complete set.");
        EXPECT_EQ(f.topFiles(), old);
        Tournament t;
        EXPECT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
        ++wentBack;
    }
    // The loop skips steps that need no recovery; this makes sure that at least one crash really
    // went through it.
    EXPECT_GT(wentBack, 0);
}

TEST(HostileFolderTest, GoingBackRefusesWhenNoCheckedCopyIsLeft) {
    StoreFixture f;
    f.writeTournament(sampleTournament());
    const Files before = f.snapshot();
    // An undo whose old bytes are nowhere: neither in place, nor its temporary, nor backup/.
    const std::string body = "QRVSAVE 1\t.8.qrvold\r\nR\tT100kamp.dat\t5\t0123456789abcdef\r\n";
    f.dir.write("T100save.commit", body + "END\t" + saveChecksum(body) + "\r\n");
    std::vector<std::string> lines;
    EXPECT_FALSE(RecoverTournament(f.services, "T100", lines));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("could not be taken back"), std::string::npos);
    // The record has to outlast the refusal, because it is what marks the set as incomplete. Apart
    // from it, the folder must be as it was before.
    EXPECT_TRUE(f.dir.exists("T100save.commit"));
    Files now = f.snapshot();
    std::erase_if(now, [](const auto& file) { return file.first == "T100save.commit"; });
    EXPECT_EQ(now, before);
}

// While a save of another process replaces the files (it holds the short lock exclusively), a
// reader of the last saved set waits for it: a tournament shown while open elsewhere, and
// tournament 2 reading tournament 1's files.
TEST(HostileFolderTest, AReaderWaitsWhileASaveReplacesTheFiles) {
    struct Case {
        const char* why;
        const char* opened;
        const char* saving;
        bool showOnly;
    } cases[] = {
        {"shown while open elsewhere", "T100", "T100", true},
        {"tournament 2 of a double", "T200", "T100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StoreFixture f;
        Tournament first = sampleTournament();
        // The round states name each other's code and carry the numbers 1 and 2, which makes the
        // pair a double: opening T200 also reads the files of T100.
        first.roundState = {5, 5, 0, "T200", 1};
        f.writeTournament(first);
        Tournament second = sampleTournament();
        second.code = "T200";
        BuildFileNames(second);
        second.roundState = {2, 1, 0, "T100", 2};
        f.writeTournament(second);
        f.dir.write(std::string(c.saving) + ".lock", "");
        f.services.showOnly = c.showOnly;

        auto saving = f.fs.lockRange(f.dir.file(std::string(c.saving) + ".lock"), true);
        // This has to stop the test before the thread starts, since leaving the scope with a
        // thread not yet joined ends the whole program.
        ASSERT_TRUE(saving);
        std::atomic<bool> done{false};
        OpenOutcome outcome = OpenOutcome::Refused;
        // The outcome is a plain variable: the thread sets it before the flag, and it is read here
        // only after the join.
        std::thread reader([&] {
            Tournament t;
            outcome = OpenTournament(t, f.services, c.opened);
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The pause gives the reader time to arrive at the lock. This check must not leave the
        // test early, because the thread is still running.
        EXPECT_FALSE(done);
        // The lock is given up before the join; the other way round, this thread would wait for a
        // reader that is waiting for this lock.
        saving.reset();
        reader.join();
        EXPECT_TRUE(done);
        EXPECT_EQ(outcome, OpenOutcome::Opened);
    }
}

}  // namespace
}  // namespace quorvane
