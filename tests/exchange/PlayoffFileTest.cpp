/*
 * Checks the seeding file of the playoff, first as text made by seedingFileText and read by
 * parseSeedingFile, then on disk as qrvsepo.dat through SavePlayoffFile and ReadSeedingFile. The
 * first record is the seeding method, and each further one holds a seed, a player number and a
 * name. The disk tests share SeedingFileFixture, where a failed save shows as a false return
 * together with one dialog.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestSupport.h"
#include "exchange/PlayoffFile.h"

namespace quorvane {
namespace {

TEST(PlayoffFileTest, WritesQuotedFieldsWithCrLfAndReadsThemBack) {
    // A random draw has no seeds, so the field is a blank that must survive the round trip. The
    // comma in the second name shows that the quotes keep it in one field.
    SeedingFile file{"By Random Draw", {{" ", "12", "Anna Berg"}, {" ", "3", "Bo, Carlsen"}}};
    const std::string text = seedingFileText(file);
    EXPECT_EQ(
        text,
        "\"By Random Draw\"\r\n\" \",\"12\",\"Anna Berg\"\r\n\" \",\"3\",\"Bo, Carlsen\"\r\n");
    auto back = parseSeedingFile(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->method, "By Random Draw");
    ASSERT_EQ(back->entries.size(), 2u);
    EXPECT_EQ(back->entries[1].seed, " ");
    EXPECT_EQ(back->entries[1].player, "3");
    EXPECT_EQ(back->entries[1].name, "Bo, Carlsen");
}

TEST(PlayoffFileTest, RefusesEmptyAndCutShortFiles) {
    EXPECT_FALSE(parseSeedingFile("").has_value());
    // An entry with two of its three fields refuses the whole file, while a method without entries
    // is a valid file.
    EXPECT_FALSE(parseSeedingFile("\"By Ranking\"\r\n\"1\",\"4\"\r\n").has_value());
    auto methodOnly = parseSeedingFile("\"By Ranking\"\r\n");
    ASSERT_TRUE(methodOnly.has_value());
    EXPECT_TRUE(methodOnly->entries.empty());
}

// Joins the gtest fixture with the Harness, so that the test bodies reach services, dir and
// dialogs by their plain names.
struct SeedingFileFixture : ::testing::Test, public test::Harness<> {
    SeedingFile file{"By Ranking", {{"1", "4", "Dora Eng"}, {"4", "2", "Bo Carlsen"}}};
};

TEST_F(SeedingFileFixture, SavesInTheWorkingDirectoryAndReadsWhateverTheCase) {
    ASSERT_TRUE(SavePlayoffFile(services, file));
    EXPECT_EQ(dir.read("qrvsepo.dat"),
              "\"By Ranking\"\r\n\"1\",\"4\",\"Dora Eng\"\r\n\"4\",\"2\",\"Bo Carlsen\"\r\n");
    EXPECT_TRUE(dialogs.shown().empty());
    // On a file system that tells case apart, the upper-case name is found only if the reader
    // ignores case.
    std::filesystem::rename(dir.file("qrvsepo.dat"), dir.file("QRVSEPO.DAT"));
    auto back = ReadSeedingFile(services);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->entries.size(), 2u);
}

TEST_F(SeedingFileFixture, AFailedWriteIsReportedAndLeavesTheOldFile) {
    dir.write("qrvsepo.dat", "old");
    // The save now aims at a folder that does not exist, while the old file stays in dir. Reading
    // from the missing folder gives no value either.
    services.workDir = dir.file("missing");
    EXPECT_FALSE(SavePlayoffFile(services, file));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
    EXPECT_NE(dialogs.shown()[0].text.find("qrvsepo.dat"), std::string::npos);
    EXPECT_EQ(dir.read("qrvsepo.dat"), "old");
    EXPECT_FALSE(ReadSeedingFile(services).has_value());
}

TEST_F(SeedingFileFixture, NeverWritesThroughALinkAtItsTemporaryOrAtTheFile) {
    test::TempDir outside;
    outside.write("victim", "keep");
    // The temporary of this process, planted as a link: refused, nothing written.
    const std::string temporary = "qrvsepo.dat." + std::to_string(::getpid()) + ".tmp~";
    std::filesystem::create_symlink(outside.file("victim"), dir.file(temporary));
    EXPECT_FALSE(SavePlayoffFile(services, file));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // The dialog has to give the reason for the refusal, not just that the save failed.
    EXPECT_NE(dialogs.shown()[0].text.find("is a symbolic link"), std::string::npos)
        << dialogs.shown()[0].text;
    EXPECT_EQ(outside.read("victim"), "keep");
    EXPECT_FALSE(dir.exists("qrvsepo.dat"));

    // The file itself a link: replaced by a file of the folder, the target left as it was.
    std::filesystem::remove(dir.file(temporary));
    std::filesystem::create_symlink(outside.file("victim"), dir.file("qrvsepo.dat"));
    EXPECT_TRUE(SavePlayoffFile(services, file));
    EXPECT_EQ(outside.read("victim"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("qrvsepo.dat")));
    EXPECT_EQ(dir.read("qrvsepo.dat"), seedingFileText(file));
}

}  // namespace
}  // namespace quorvane
