#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FaultyFileSystem.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(FileSystemTest, ReadsOnlyRegularFilesWithinTheLimit) {
    TempDir dir;
    TempDir outside;
    outside.write("target", "linked bytes");
    dir.write("plain", "plain bytes");
    dir.write("at-limit", std::string(64, 'x'));
    dir.write("past-limit", std::string(65, 'x'));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    fs::create_directory(dir.file("folder"));
    fs::create_symlink(outside.file("target"), dir.file("link"));
    fs::create_symlink("/dev/null", dir.file("device"));

    struct Case {
        const char* name;
        std::optional<std::string> bytes;
        bool tooLarge;
    } cases[] = {
        {"plain", "plain bytes", false},
        {"link", "linked bytes", false},
        {"at-limit", std::string(64, 'x'), false},
        {"past-limit", std::nullopt, true},
        {"fifo", std::nullopt, false},
        {"folder", std::nullopt, false},
        {"device", std::nullopt, false},
        {"missing", std::nullopt, false},
    };
    RealFileSystem real;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(real.readFile(dir.file(c.name), 64), c.bytes);
        EXPECT_EQ(real.isTooLarge(dir.file(c.name), 64), c.tooLarge);
    }
}

// A file system that remembers files gives the bytes the file has now, whatever changed it
// since it was remembered: another writer's rename, a rewrite in place (seen by its size or its
// time), a deletion; and the program's own write and rename.
TEST(FileSystemTest, ARememberedFileIsReadAfreshOnceItIsAnotherFile) {
    TempDir dir;
    const std::string path = dir.file("C998kamp.dat");
    RealFileSystem remembering(RealFileSystem::Files::Remembered);
    RealFileSystem other;
    // A time far from now, so a rewrite in place differs from the remembered file by its time
    // alone (two writes within one tick of the clock would not).
    auto backdate = [&](int seconds) {
        struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    struct Change {
        const char* what;
        std::function<void()> change;
        std::optional<std::string> expected;
    } changes[] = {
        {"replaced by another writer's rename",
         [&] {
             ASSERT_TRUE(other.writeFile(path + ".new", "second"));
             ASSERT_TRUE(other.rename(path + ".new", path));
         },
         "second"},
        {"rewritten in place, same size, another time",
         [&] {
             dir.write("C998kamp.dat", "SECOND");
             backdate(1000000);
         },
         "SECOND"},
        {"grown in place",
         [&] {
             dir.write("C998kamp.dat", "SECOND and more");
             backdate(1000000);
         },
         "SECOND and more"},
        {"written and renamed by the program itself",
         [&] {
             ASSERT_TRUE(remembering.writeFile(path + ".tmp", "third"));
             ASSERT_TRUE(remembering.rename(path + ".tmp", path));
         },
         "third"},
        {"deleted by another", [&] { std::filesystem::remove(path); }, std::nullopt},
        {"made again by another",
         [&] {
             dir.write("C998kamp.dat", "fourth");
             backdate(2000000);
         },
         "fourth"},
        {"deleted by the program", [&] { ASSERT_TRUE(remembering.remove(path)); }, std::nullopt},
    };
    dir.write("C998kamp.dat", "first!");
    backdate(3000000);
    ASSERT_EQ(remembering.readFile(path), "first!");
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(remembering.readFile(path), c.expected);
        // And again, now from memory where it was kept.
        EXPECT_EQ(remembering.readFile(path), c.expected);
        EXPECT_EQ(other.readFile(path), c.expected);
    }
    // A file read with a smaller limit (one another PC writes) is read afresh, even where a
    // rewrite in place kept its size and time.
    dir.write("C998kamp.dat", "drive1");
    backdate(4000000);
    EXPECT_EQ(remembering.readFile(path), "drive1");
    dir.write("C998kamp.dat", "drive2");
    backdate(4000000);
    EXPECT_EQ(remembering.readFile(path, 1024), "drive2");
    // The limit of a read holds for a remembered file too.
    ASSERT_TRUE(remembering.writeFile(path, std::string(100, 'x')));
    EXPECT_EQ(remembering.readFile(path, 64), std::nullopt);
    EXPECT_EQ(remembering.readFile(path, 100), std::string(100, 'x'));
}

// A set of files written and flushed together: every file whole, and a failure names the file
// that failed, never writing through a link.
TEST(FileSystemTest, ASetOfFilesIsWrittenTogetherAndAFailureNamesItsFile) {
    TempDir dir;
    TempDir outside;
    outside.write("victim", "keep");
    fs::create_symlink(outside.file("victim"), dir.file("link"));
    RealFileSystem real(RealFileSystem::Files::Remembered);
    const std::string large(300000, 'k');
    std::size_t failedFile = 99;
    ASSERT_TRUE(real.writeFiles(
        {{dir.file("a"), "first", {}}, {dir.file("b"), large, {}}, {dir.file("c"), "", {}}},
        failedFile));
    EXPECT_EQ(dir.read("a"), "first");
    EXPECT_EQ(dir.read("b"), large);
    EXPECT_TRUE(dir.exists("c"));
    EXPECT_EQ(real.readFile(dir.file("b")), large);

    // A file whose bytes are made when its turn comes: the files before it are written by then,
    // in the real set and in the default one of the tests alike.
    test::FaultyFileSystem inTurn;
    for (FileSystem* files : {static_cast<FileSystem*>(&real), static_cast<FileSystem*>(&inTurn)}) {
        const std::string first = dir.file("m1");
        std::string made;
        bool firstThere = false;
        std::vector<FileSystem::FileWrite> set(2);
        set[0].path = first;
        set[0].bytes = large;
        set[1].path = dir.file("m2");
        set[1].made = [&]() -> std::string_view {
            firstThere = files->readFile(first) == large;
            made = "made " + std::to_string(large.size());
            return made;
        };
        ASSERT_TRUE(files->writeFiles(set, failedFile));
        EXPECT_TRUE(firstThere);
        EXPECT_EQ(files->readFile(dir.file("m2")), "made 300000");
    }

    struct Case {
        const char* what;
        std::vector<FileSystem::FileWrite> files;
        std::size_t failed;
        int error;
    } cases[] = {
        {"a folder that is not there",
         {{dir.file("d"), "x", {}}, {dir.file("missing/e"), "y", {}}, {dir.file("f"), "z", {}}},
         1,
         ENOENT},
        {"a link",
         {{dir.file("g"), "x", {}}, {dir.file("h"), "y", {}}, {dir.file("link"), "z", {}}},
         2,
         ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        failedFile = 99;
        IoResult io = real.writeFiles(c.files, failedFile);
        EXPECT_FALSE(io);
        EXPECT_EQ(io.error, c.error);
        EXPECT_EQ(failedFile, c.failed);
    }
    EXPECT_EQ(outside.read("victim"), "keep");
}

// A file of a set written in place is the same file afterwards (its blocks stay) where it is a
// plain file with no other name; a second name, a link or a missing file is handled as by
// writeFile, so no other file is ever written through it.
TEST(FileSystemTest, AFileWrittenInPlaceIsOverwrittenOnlyWhereItIsNobodyElses) {
    TempDir dir;
    TempDir outside;
    // What the file that had the name holds afterwards, read through a descriptor opened before.
    auto heldBytes = [](int fd) {
        std::string bytes(100, '\0');
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return bytes;
    };
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool written;
        const char* held;  // what the file first there holds afterwards (none: no file)
    } cases[] = {
        {"a plain file, longer than the new bytes",
         [&] { dir.write("spare", std::string(5000, 'o')); }, true, "new bytes"},
        {"a plain file, shorter", [&] { dir.write("spare", "o"); }, true, "new bytes"},
        {"no file", [] {}, true, nullptr},
        {"a second name of a file outside",
         [&] { fs::create_hard_link(outside.file("victim"), dir.file("spare")); }, true, "keep"},
        {"a symbolic link", [&] { fs::create_symlink(outside.file("victim"), dir.file("spare")); },
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir.file("spare"));
        outside.write("victim", "keep");
        c.plant();
        const int before = c.held ? ::open(dir.file("spare").c_str(), O_RDONLY | O_CLOEXEC) : -1;
        RealFileSystem real(RealFileSystem::Files::Remembered);
        std::vector<FileSystem::FileWrite> set(2);
        set[0].path = dir.file("other");
        set[0].bytes = "other";
        set[1].path = dir.file("spare");
        set[1].bytes = "new bytes";
        set[1].inPlace = true;
        std::size_t failedFile = 99;
        const IoResult io = real.writeFiles(set, failedFile);
        EXPECT_EQ(bool(io), c.written);
        if (c.written) {
            EXPECT_EQ(dir.read("spare"), "new bytes");
        } else {
            EXPECT_EQ(failedFile, 1u);
        }
        if (before >= 0) {
            EXPECT_EQ(heldBytes(before), c.held);
            ::close(before);
        }
        EXPECT_EQ(outside.read("victim"), "keep");
    }
}

TEST(FileSystemTest, TwoNamesAreOneFileOnlyWhenTheyAreHardLinks) {
    TempDir dir;
    dir.write("file", "bytes");
    dir.write("copy", "bytes");
    RealFileSystem real;
    ASSERT_TRUE(real.link(dir.file("file"), dir.file("second")));
    fs::create_symlink(dir.file("file"), dir.file("symlink"));
    EXPECT_TRUE(real.sameFile(dir.file("file"), dir.file("second")));
    EXPECT_FALSE(real.sameFile(dir.file("file"), dir.file("copy")));
    EXPECT_FALSE(real.sameFile(dir.file("file"), dir.file("symlink")));
    EXPECT_FALSE(real.sameFile(dir.file("file"), dir.file("missing")));
}

// Several names looked up from one listing find what each lookup of its own finds: the exact
// name first, else a name of other case, else nothing.
TEST(FileSystemTest, NamesAreFoundWhateverTheirCaseTheExactNameFirst) {
    TempDir dir;
    for (const char* name : {"Y143kamp.dat", "Y143KAMP.DAT", "Y143DELT.DAT", "y143fast.DAT"})
        dir.write(name, "bytes");
    RealFileSystem real;
    const std::vector<std::string> names = {"Y143kamp.dat", "Y143delt.dat", "Y143FAST.dat",
                                            "Y143skem.dat", "Y143KAMP.DAT"};
    const std::vector<std::optional<std::string>> found = findFilesNoCase(real, dir.path(), names);
    ASSERT_EQ(found.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(found[i], findFileNoCase(real, dir.path(), names[i]));
    }
    EXPECT_EQ(found[0], dir.file("Y143kamp.dat"));
    EXPECT_EQ(found[1], dir.file("Y143DELT.DAT"));
    EXPECT_EQ(found[3], std::nullopt);
    EXPECT_EQ(found[4], dir.file("Y143KAMP.DAT"));
}

TEST(FileSystemTest, WritesRenamesAndDeletesTheEntryNeverWhatALinkPointsTo) {
    TempDir dir;
    TempDir outside;
    outside.write("victim", "keep");
    fs::create_symlink(outside.file("victim"), dir.file("link"));
    RealFileSystem real;

    IoResult written = real.writeFile(dir.file("link"), "new");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.error, ELOOP);
    EXPECT_NE(written.message.find("is a symbolic link"), std::string::npos);
    EXPECT_EQ(outside.read("victim"), "keep");

    // A second name (as backups are) keeps the bytes it had when the file is written anew.
    dir.write("file", "old");
    ASSERT_TRUE(real.link(dir.file("file"), dir.file("second")));
    ASSERT_TRUE(real.writeFile(dir.file("file"), "new"));
    EXPECT_EQ(dir.read("second"), "old");
    EXPECT_EQ(dir.read("file"), "new");

    // A link gets no second name (its bytes are copied instead).
    IoResult linked = real.link(dir.file("link"), dir.file("copy"));
    EXPECT_TRUE(linksUnsupported(linked));

    ASSERT_TRUE(real.rename(dir.file("file"), dir.file("link")));
    EXPECT_FALSE(fs::is_symlink(dir.file("link")));
    EXPECT_EQ(dir.read("link"), "new");
    EXPECT_EQ(outside.read("victim"), "keep");

    fs::create_symlink(outside.file("victim"), dir.file("link2"));
    ASSERT_TRUE(real.remove(dir.file("link2")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("link2"))));
    EXPECT_EQ(outside.read("victim"), "keep");
}

TEST(FileSystemTest, AFolderReachedThroughALinkIsStillUsable) {
    TempDir real;
    TempDir holder;
    fs::create_directory_symlink(real.path(), holder.file("work"));
    RealFileSystem fsys;
    ASSERT_TRUE(replaceFileAtomically(fsys, holder.file("work/qrvsepo.dat"), "bytes"));
    EXPECT_EQ(real.read("qrvsepo.dat"), "bytes");
}

TEST(FileSystemTest, TheTournamentLockExcludesASecondHolderUntilReleased) {
    TempDir dir;
    RealFileSystem real;
    LockAttempt first = real.lockExclusive(dir.file("Y143.lock"), "first holder");
    ASSERT_TRUE(first.lock);
    LockAttempt second = real.lockExclusive(dir.file("Y143.lock"), "second holder");
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.busy);
    EXPECT_EQ(second.holderText, "first holder");
    first.lock.reset();
    LockAttempt third = real.lockExclusive(dir.file("Y143.lock"), "third holder");
    EXPECT_TRUE(third.lock);
    EXPECT_EQ(dir.read("Y143.lock"), "third holder");
    // A shorter holder's text leaves nothing of the longer one before it.
    third.lock.reset();
    LockAttempt fourth = real.lockExclusive(dir.file("Y143.lock"), "4th");
    EXPECT_TRUE(fourth.lock);
    EXPECT_EQ(dir.read("Y143.lock"), "4th");

    // The short lock of a save is a separate one, and none is taken without a lock file.
    auto saving = real.lockRange(dir.file("Y143.lock"), true);
    EXPECT_TRUE(saving);
    EXPECT_FALSE(real.lockRange(dir.file("Z200.lock"), true));
    EXPECT_FALSE(fs::exists(dir.file("Z200.lock")));
}

}  // namespace
}  // namespace quorvane
