#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "reports/ReportFixtures.h"
#include "session/Publishing.h"

namespace quorvane {
namespace {

ino_t inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A file that holds its bytes already is left alone; a changed one is replaced whole (a new
// file renamed into place); no temporary file stays behind.
TEST(PublishedFiles, OnlyChangedFilesAreReplaced) {
    test::TempDir dir;
    RealFileSystem fs;
    const std::string folder = dir.file("pub/site");
    PublishOutcome first =
        writePublishedFiles(fs, folder, {{"a.csv", "1\r\n"}, {"b.csv", "2\r\n"}});
    ASSERT_TRUE(first.ok) << first.failure;
    const ino_t a = inode(folder + "/a.csv");
    const ino_t b = inode(folder + "/b.csv");
    PublishOutcome second =
        writePublishedFiles(fs, folder, {{"a.csv", "1\r\n"}, {"b.csv", "3\r\n"}});
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.written, (std::vector<std::string>{folder + "/a.csv", folder + "/b.csv"}));
    EXPECT_EQ(inode(folder + "/a.csv"), a);
    EXPECT_NE(inode(folder + "/b.csv"), b);
    EXPECT_EQ(dir.read("pub/site/b.csv"), "3\r\n");
    EXPECT_EQ(fs.listDir(folder).size(), 2u);

    dir.write("blocker", "x");
    PublishOutcome blocked = writePublishedFiles(fs, dir.file("blocker/site"), {{"a.csv", "1"}});
    EXPECT_FALSE(blocked.ok);
    EXPECT_TRUE(blocked.written.empty());
    EXPECT_NE(blocked.failure.find("blocker"), std::string::npos) << blocked.failure;
}

// Published again after a save, the match program of a round whose tables, results, bye and
// players did not change stays the file it was; one whose data changed, or that is gone from the
// folder, is written again, and every page then equals what a whole new publish gives.
TEST(PublishedFiles, AfterASaveOnlyTheRoundsThatChangedAreWrittenAgain) {
    test::TempDir dir;
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 10, 12, 18, 5, 0}};
    Random random;
    Services services{fs, dialogs, clock, random, dir.path()};
    Tournament t = test::sevenPlayerTournament();
    t.code = "A100";
    const std::string folder = dir.file("site");
    const std::string table1 = folder + "/A100-program-table-1.html";
    const std::string player1 = folder + "/A100-program-player-1.csv";
    const std::string table2 = folder + "/A100-program-table-2.csv";
    ASSERT_TRUE(publishInto(t, services, folder, true, true).ok);
    const ino_t first[] = {inode(table1), inode(player1), inode(table2)};

    // A result of round 2 is entered a minute later: round 1's pages stay as they were written
    // (with their moment), round 2's by-table page changes.
    clock.set(DateTime{2026, 10, 12, 18, 6, 0});
    test::setTable(t, 2, 3, 4, 7, 3, 0);
    PublishOutcome second = publishInto(t, services, folder, true, true);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(inode(table1), first[0]);
    EXPECT_EQ(inode(player1), first[1]);
    EXPECT_NE(inode(table2), first[2]);
    EXPECT_NE(dir.read("site/A100-program-table-2.csv").find("3-0"), std::string::npos);
    for (const std::string& path : {table1, player1, table2}) {
        EXPECT_NE(std::find(second.written.begin(), second.written.end(), path),
                  second.written.end())
            << path;
    }

    // A new name shows on every round's pages; a page removed from the folder comes back.
    t.players[1].name = "Maja Holm-Berg";
    std::filesystem::remove(player1);
    ASSERT_TRUE(publishInto(t, services, folder, true, true).ok);
    EXPECT_NE(inode(table1), first[0]);
    EXPECT_NE(dir.read("site/A100-program-player-1.csv").find("Maja Holm-Berg"), std::string::npos);
    for (const PublishedFile& file : publishedFiles(t, services, true, true)) {
        EXPECT_EQ(dir.read("site/" + file.name), file.bytes) << file.name;
    }
}

TEST(PublishSettingsFile, ReadsWhatItWritesAndRefusesAFileCutShort) {
    PublishSettings settings;
    settings.folder = "/srv/www/club, night";
    settings.afterEverySave = true;
    settings.csv = false;
    settings.reports = {"standings", "program-table"};
    const std::string text = publishSettingsText(settings);
    EXPECT_EQ(text, "\"/srv/www/club, night\"\r\n1,1,0\r\n\"standings\"\r\n\"program-table\"\r\n");
    std::optional<PublishSettings> back = parsePublishSettingsText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->folder, settings.folder);
    EXPECT_TRUE(back->afterEverySave);
    EXPECT_TRUE(back->html);
    EXPECT_FALSE(back->csv);
    EXPECT_EQ(back->reports, settings.reports);

    struct Case {
        const char* bytes;
        bool readable;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"", false, {}},
        {"\"site\"\r\n", false, {}},
        {"\"site\"\r\n1,1\r\n", false, {}},
        {"\"site\"\r\n2,1,1\r\n", false, {}},
        {"\"site\"\r\nx,1,1\r\n", false, {}},
        {"\"site\"\n0,1,1\n", true, {}},
        {"\"site\"\r\n0,1,1\r\n\"bogus\"\r\n\"by-name\"\r\n\"by-name\"\r\n", true, {"by-name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::optional<PublishSettings> read = parsePublishSettingsText(c.bytes);
        ASSERT_EQ(read.has_value(), c.readable);
        if (read) {
            EXPECT_EQ(read->reports, c.reports);
        }
    }
}

TEST(PublishedNames, TheCodeIsInCapitalsAndAMatchProgramNamesItsRound) {
    EXPECT_EQ(publishedBaseName("y143", "standings", 0), "Y143-standings");
    EXPECT_EQ(publishedBaseName("Y143", "program-player", 12), "Y143-program-player-12");
    EXPECT_EQ(publishSettingsFileName("y143"), "Y143publ.dat");
}

}  // namespace
}  // namespace quorvane
