/*
 * Checks the two text files that WriteDCFiles puts on drive A for a sanctioned tournament: a
 * report with one record per pairing and a master list with one record per player. The exact bytes
 * are spelled out once against dcReportFileText and dcMasterFileText, and the drive test then
 * compares the written files with what those functions return. Tests that touch the drive build
 * their own DriveFixture, whose temporary folder holds the drive as its subfolder A, so they share
 * no files.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "exchange/DcFiles.h"
#include "reports/DcFixture.h"

namespace quorvane {
namespace {

TEST(DcFilesTest, WritesBothFilesRecordByRecord) {
    Tournament t = test::sanctionedTournament();
    // The leading number stands bare while the text fields are quoted, and the last field is a
    // quoted blank or X, never left out. The heading is EV123, not the A123 that the file names
    // carry.
    EXPECT_EQ(dcReportFileText(t),
              "\"EV123\"\r\n"
              "1,\"12345\",\"JOE001\",\" \"\r\n"
              "1,\"TEMP01\",\"34567\",\"X\"\r\n"
              "1,\"56789\",\"45678\",\" \"\r\n"
              "2,\"12345\",\"45678\",\"X\"\r\n");
    // Records vary in length: players 4 and 5 get a third field with the reason they are out, the
    // others stop after the name.
    EXPECT_EQ(dcMasterFileText(t),
              "\"EV123\"\r\n"
              "1,\"Anna Berg\"\r\n"
              "2,\"Bo Carlsen\"\r\n"
              "3,\"Carl Dahl\"\r\n"
              "4,\"Dora Eng\",\"Deleted\"\r\n"
              "5,\"Erik Friis\",\"Dropped Out round 2\"\r\n"
              "6,\"Frida Gram\"\r\n"
              "7,\"Gustav Holm\"\r\n");
}

// A plain struct rather than a gtest fixture class, so that a test can build a fresh one on each
// pass of a loop.
struct DriveFixture : test::Harness<> {
    DriveFixture() : Harness(DateTime{}) {}
};

TEST(DcFilesTest, WritesOnDriveACreatingTheDefaultFolder) {
    DriveFixture f;
    Tournament t = test::sanctionedTournament();
    std::vector<std::string> expected = {"", " The files are ready."};
    // No A folder is made by the test beforehand, so a successful write shows that the call
    // created it.
    EXPECT_EQ(WriteDCFiles(t, f.services), expected);
    EXPECT_EQ(f.dir.read("A/TRP_A123.TXT"), dcReportFileText(t));
    EXPECT_EQ(f.dir.read("A/MAL_A123.TXT"), dcMasterFileText(t));
    EXPECT_TRUE(f.dialogs.shown().empty());
}

TEST(DcFilesTest, AMissingDriveIsNotReadyWithoutAMessageBox) {
    DriveFixture f;
    // A drive set to another path is not created when it is absent, unlike the default folder; the
    // exists check below holds that rule.
    f.services.driveA = f.dir.file("no-such-stick");
    std::vector<std::string> expected = {"", " Drive A:\\ or diskette not ready"};
    EXPECT_EQ(WriteDCFiles(test::sanctionedTournament(), f.services), expected);
    EXPECT_FALSE(f.dir.exists("no-such-stick"));
    EXPECT_TRUE(f.dialogs.shown().empty());
}

TEST(DcFilesTest, AWriteProtectedDriveIsNotReady) {
    DriveFixture f;
    f.dir.write("A/keep.txt", "x");
    // Root ignores file modes: a read-only bind mount stands for a write-protected stick.
    std::string drive = f.dir.file("A");
    // Linux ignores the read-only flag while it makes a bind mount, so a second call has to
    // remount it read-only.
    if (::mount(drive.c_str(), drive.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, drive.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        GTEST_SKIP() << "cannot make a read-only mount here";
    }
    // The result is kept and the mount removed before the checks, because a failing ASSERT_EQ
    // returns at once and would leave the folder mounted.
    auto lines = WriteDCFiles(test::sanctionedTournament(), f.services);
    ::umount(drive.c_str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], " Drive A:\\ or diskette not ready");
    EXPECT_FALSE(f.dir.exists("A/TRP_A123.TXT"));
}

TEST(DcFilesTest, ALinkPlantedAtATemporaryOnDriveAIsNotWrittenThrough) {
    for (const char* name : {"TRP_A123.TXT", "MAL_A123.TXT"}) {
        SCOPED_TRACE(name);
        DriveFixture f;
        Tournament t = test::sanctionedTournament();
        std::filesystem::create_directories(f.dir.file("A"));
        test::TempDir outside;
        outside.write("victim", "keep");
        // The name must match the writer's temporary exactly, for example TRP_A123.TXT.4711.tmp~
        // in process 4711. The writer runs in this process, so getpid gives the same number.
        std::filesystem::create_symlink(
            outside.file("victim"),
            f.dir.file("A/" + std::string(name) + "." + std::to_string(::getpid()) + ".tmp~"));
        std::vector<std::string> notReady = {"", " Drive A:\\ or diskette not ready"};
        EXPECT_EQ(WriteDCFiles(t, f.services), notReady);
        EXPECT_EQ(outside.read("victim"), "keep");
        EXPECT_FALSE(f.dir.exists("A/" + std::string(name)));
    }
}

TEST(DcFilesTest, AStandardCsvReaderGetsTheFieldsBack) {
    DriveFixture f;
    WriteDCFiles(test::sanctionedTournament(), f.services);
    // Python's csv module stands for the sanctioning body's reader.
    std::string script = f.dir.file("read.py");
    // Opening with newline='' hands the CR LF ends to the csv module untouched, and the bars make
    // field borders visible in the output.
    f.dir.write("read.py",
                "import csv, sys\n"
                "for name in sys.argv[1:]:\n"
                "    with open(name, newline='') as f:\n"
                "        for row in csv.reader(f):\n"
                "            print('|'.join(row))\n");
    std::string command = "python3 " + script + " " + f.dir.file("A/TRP_A123.TXT") + " " +
                          f.dir.file("A/MAL_A123.TXT") + " >" + f.dir.file("rows.txt");
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "python3 is not available";
    EXPECT_EQ(f.dir.read("rows.txt"),
              "EV123\n1|12345|JOE001| \n1|TEMP01|34567|X\n1|56789|45678| \n2|12345|45678|X\n"
              "EV123\n1|Anna Berg\n2|Bo Carlsen\n3|Carl Dahl\n4|Dora Eng|Deleted\n"
              "5|Erik Friis|Dropped Out round 2\n6|Frida Gram\n7|Gustav Holm\n");
}

TEST(DcFilesTest, WindowTextNamesBothFiles) {
    auto lines = dcFileWindowLines("A123");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2], " The Tournament Report File: TRP_A123.TXT");
    EXPECT_EQ(lines[3], " The Master list: MAL_A123.TXT");
}

}  // namespace
}  // namespace quorvane
