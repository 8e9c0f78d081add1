/*
 * Checks how the audit log is written, extended and read back. A draw is turned into CRLF-ended
 * lines and parsed again with damaged lines behind it, an append is made to a file whose last line
 * has no ending, and small logs are counted for the changes that follow a round's last draw. The
 * tests share no state; the append runs on real files in a temporary folder, with scripted dialogs
 * that would show any message it raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "store/AuditLog.h"

namespace quorvane {
namespace {

TEST(AuditLogFile, ADrawReadsBackWithItsSeedAndTablesAndBrokenLinesAreSkipped) {
    DrawResult draw;
    draw.round = 2;
    draw.method = DrawMethod::ClassicSwiss;
    draw.iterationLevel = 3;
    draw.seed = 4000000000u;  // above the largest int
    draw.byePlayer = 9;
    draw.tables = {{1, 5}, {7, 2}};
    // Tables are numbered from 1 by their place in the vector: {7, 2} is the second entry, so it
    // becomes "table",2,2,7,2, that is round 2, table 2, players 7 and 2.
    const std::string text = auditDrawText(draw, DateTime{2026, 3, 9, 14, 5, 12}, 2);
    EXPECT_EQ(text,
              "\"redraw\",2,2,\"09-03-2026 14:05:12\"\r\n"
              "\"draw\",2,\"classic\",3,4000000000,9,\"09-03-2026 14:05:12\"\r\n"
              "\"table\",2,1,1,5\r\n"
              "\"table\",2,2,7,2\r\n");

    // A restore of the round history is read; a line cut short, a table of another round and a
    // table whose number is no number are skipped and counted; the tables read stay with their
    // draw.
    const AuditRecord record =
        parseAuditText(text + "\"restore\",4,\"Round 1 drawn\",\"09-03-2026 14:06:00\"\r\n" +
                       "\"table\",3,1,4,4\r\n\"table\",2,x,1,1\r\n\"dra");
    // Asserted, not expected, because draws[0] below must exist. The damaged lines must not add a
    // draw of their own.
    ASSERT_EQ(record.draws.size(), 1u);
    const AuditDraw& back = record.draws[0];
    EXPECT_EQ(back.seed, 4000000000u);
    EXPECT_EQ(back.method, "classic");
    EXPECT_EQ(back.iterationLevel, 3);
    EXPECT_EQ(back.byePlayer, 9);
    ASSERT_TRUE(back.when.has_value());
    EXPECT_EQ(back.when->minute, 5);
    EXPECT_EQ(back.tables, draw.tables);
    EXPECT_EQ(record.unreadableLines, 3);
    // Only round 2 was drawn, so a lookup for round 1 gives a null pointer and callers have to
    // test for it.
    EXPECT_EQ(lastAuditDraw(record, 1), nullptr);
}

TEST(AuditLogFile, AnAppendAfterALineCutShortStartsOnALineOfItsOwn) {
    test::TempDir dir;
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{}};
    Random random;
    Services services{fs, dialogs, clock, random, dir.path()};
    // The file ends inside an open quote. Text added directly behind it would become part of that
    // field, and the new change would be lost with the broken one, so the append has to write a
    // CRLF first.
    dir.write("A100audt.dat", "\"swap\",1,2,3,\"cut sh");
    ASSERT_TRUE(
        appendAuditLog(services, "A100", "\"swap\",1,4,5,\"\",\"\",\"01-01-2000 00:00:00\"\r\n"));
    EXPECT_EQ(dir.read("A100audt.dat"),
              "\"swap\",1,2,3,\"cut sh\r\n\"swap\",1,4,5,\"\",\"\",\"01-01-2000 00:00:00\"\r\n");
    // The broken line stays in the file but gives no change; the only one read is the appended
    // line, whose first player is 4.
    const AuditRecord record = parseAuditText(dir.read("A100audt.dat"));
    ASSERT_EQ(record.changes.size(), 1u);
    EXPECT_EQ(record.changes[0].first, 4);
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

TEST(AuditLogFile, TheChangesAfterARoundsLastDrawAreCountedWhateverTheLinesLookLike) {
    const std::string draw1 = "\"draw\",1,\"classic\",1,7,0,\"01-06-2026 09:00:00\"\r\n";
    const std::string table = "\"table\",1,1,3,4\r\n";
    const std::string swap1 = "\"swap\",1,3,5,\"same club\",\"\",\"01-06-2026 09:10:00\"\r\n";
    const std::string swap2 = "\"swap\",2,3,5,\"same club\",\"\",\"01-06-2026 09:10:00\"\r\n";
    // Each log is counted for round 1. A later draw starts the count again: draw, swap, draw,
    // table gives 0. Blanks around an unquoted kind are ignored, but a blank inside the quotes
    // makes it another kind, so " swap" does not count.
    struct Case {
        const char* what;
        std::string log;
        int changes;
    } cases[] = {
        {"no log", "", 0},
        {"a draw and its tables", draw1 + table + table, 0},
        {"two changes after the draw", draw1 + table + swap1 + swap1, 2},
        {"a change of another round", draw1 + swap2, 0},
        {"a change before the last draw", draw1 + swap1 + draw1 + table, 0},
        {"unquoted kinds, blanks before them and a lone LF",
         draw1 + "  swap,1,3,5,\"x\",\"\",\"t\"\n" + "\tswap , 1,3,5,\"x\",\"\",\"t\"\r\n", 2},
        {"a kind that only begins like one", draw1 + "\"swapped\",1\r\n\" swap\",1\r\n", 0},
        {"a byte-order mark before the first draw", "\xEF\xBB\xBF" + draw1 + swap1, 1},
        {"a line in another encoding", draw1 + "\"table\",1,1,\"Gr\xE9 \"\r\n" + swap1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changesAfterLastDraw(c.log, 1), c.changes);
    }
}

}  // namespace
}  // namespace quorvane
