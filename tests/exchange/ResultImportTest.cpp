/*
 * Feeds result files to readResultFileText and checks what arrives in the match table and the
 * score sheet. A file opens with a record of tournament code and round, and a wrong one refuses
 * the whole file. Each later record names a table and its two results; one that cannot be used is
 * left out while the reading goes on with the next. Many tests start from roundThree, where round
 * 3 is drawn and its tables still hold 0-0, so another value there must come from the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TestSupport.h"
#include "exchange/ImportFixtures.h"
#include "exchange/ResultImport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/Utf8.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::drawRound;
using test::makeTournament;
using test::Result;
using test::resultAt;
using test::roundThree;
using test::Scoring;
using test::testData;

TEST(ResultFile, ReadsTheSameRecordsWhateverTheLineEnds) {
    for (const char* file : {"results/round3-crlf.dat", "results/round3-cr.dat",
                             "results/round3-lf-no-final-end.dat"}) {
        SCOPED_TRACE(file);
        Tournament t = roundThree();
        std::vector<std::string> told;
        // The callback gets the error lines as they arise; the comparison of told with errorLines
        // below shows that both carry the same lines in the same order.
        ResultFileReading reading = readResultFileText(
            t, testData(file), [&](const std::string& line) { told.push_back(line); });
        EXPECT_EQ(reading.refusal, "");
        EXPECT_EQ(reading.recorded, 5);
        EXPECT_EQ(reading.errorLines,
                  (std::vector<std::string>{"Wrong match result", "Record error"}));
        EXPECT_EQ(told, reading.errorLines);
        EXPECT_EQ(reading.summary, (std::vector<std::string>{
                                       "", " 5 match results for round 3 successfully recorded."}));
        // Accepted: 6-3, 3-3, a 0-0 stored as 9 and 9, 9-0, and 1-4 with blanks
        // around.
        EXPECT_EQ(resultAt(t, 3, 1), (Result{6, 3}));
        EXPECT_EQ(resultAt(t, 3, 2), (Result{3, 3}));
        // Since 0-0 in the table means that no result is in yet, a match that was played and ended
        // 0-0 needs the stored 9 and 9.
        EXPECT_EQ(resultAt(t, 3, 7), (Result{9, 9}));
        EXPECT_EQ(resultAt(t, 3, 4), (Result{9, 0}));
        EXPECT_EQ(resultAt(t, 3, 9), (Result{1, 4}));
        // The stored 9 is a mark and not a score: the player still gets 0 points.
        EXPECT_EQ(t.scoreSheet.get(3, Points, t.matchTable.get(3, PlayerA, 7)), 0);
        // Refused 2-1, a letter, a result of 10 and a short record leave their
        // tables alone.
        for (int table : {3, 5, 6, 8, 10}) EXPECT_EQ(resultAt(t, 3, table), (Result{0, 0}));
        // The earlier rounds are untouched.
        EXPECT_EQ(resultAt(t, 2, 1), (Result{1, 1}));
    }
}

TEST(ResultFile, PointsConversionChecksBothResults) {
    // Ten players make five tables. With conversion a 2-1 is a valid result, though the
    // three-one-zero scoring refuses it above. Table 5 takes it, and players 9 and 10 get the
    // converted points of the setup instead of the results themselves.
    Tournament t = makeTournament(10, Scoring::Conversion);
    drawRound(t);
    ResultFileReading reading = readResultFileText(t, testData("results/conversion.dat"));
    EXPECT_EQ(reading.recorded, 1);
    EXPECT_EQ(reading.errorLines, std::vector<std::string>{"Wrong match result"});
    EXPECT_EQ(resultAt(t, 1, 5), (Result{2, 1}));
    EXPECT_EQ(t.scoreSheet.get(1, Points, 9), t.setup.pointsWin21);
    EXPECT_EQ(t.scoreSheet.get(1, Points, 10), t.setup.pointsLoss12);
}

TEST(ResultFile, TablesAboveTheActivePlayersAreSkippedSilently) {
    Tournament t = roundThree();
    for (int p : {18, 19, 20}) t.player(p).dropOutRound = 3;  // Int(17 / 2) = 8 tables
    // Tables 9 and 10 were drawn, but lie above the 8 that count now. Their records are neither
    // counted nor reported as errors.
    ResultFileReading reading = readResultFileText(t, "Y143,3\n8,3,0\n9,3,0\n10,0,3\n");
    EXPECT_EQ(reading.recorded, 1);
    EXPECT_TRUE(reading.errorLines.empty());
    EXPECT_EQ(resultAt(t, 3, 8), (Result{3, 0}));
    EXPECT_EQ(resultAt(t, 3, 9), (Result{0, 0}));
    EXPECT_EQ(resultAt(t, 3, 10), (Result{0, 0}));
}

TEST(ResultFile, ReadingTwiceGivesTheSameResultsAndCount) {
    Tournament t = roundThree();
    const std::string text = testData("results/round3-crlf.dat");
    ResultFileReading first = readResultFileText(t, text);
    // The copy is taken between the two readings, as the second one changes t in place.
    Tournament afterFirst = t;
    ResultFileReading second = readResultFileText(t, text);
    // The count is of accepted records, not of changed tables, so storing the same results again
    // gives the same number.
    EXPECT_EQ(first.recorded, second.recorded);
    EXPECT_EQ(first.summary, second.summary);
    for (int table = 1; table <= 10; ++table) {
        EXPECT_EQ(resultAt(t, 3, table), resultAt(afterFirst, 3, table));
    }
    for (int p = 1; p <= 20; ++p) {
        EXPECT_EQ(t.scoreSheet.get(3, Points, p), afterFirst.scoreSheet.get(3, Points, p));
    }
}

TEST(ResultFile, ALaterFileOverwritesAnEarlierResult) {
    Tournament t = roundThree();
    readResultFileText(t, "Y143,3\n1,6,0\n");
    readResultFileText(t, "Y143,3\n1,0,6\n");
    EXPECT_EQ(resultAt(t, 3, 1), (Result{0, 6}));
    // The points follow the latest result and are not added up: player 1 falls to 0 and player 2
    // gets the 6.
    EXPECT_EQ(t.scoreSheet.get(3, Points, 1), 0);
    EXPECT_EQ(t.scoreSheet.get(3, Points, 2), 6);
}

TEST(ResultFile, FirstRecordChecks) {
    // Without exactly two items, or with a round that is no number, the identification is wrong.
    // The code is compared next, ignoring case and over the length of the tournament's own code:
    // Y1437 passes for Y143, Y14 does not. The round must then be 3, so 3.5, a negative and a huge
    // number are refused while 3.0 passes. Leading empty lines, quotes, blanks around items and
    // one trailing comma do no harm.
    struct Case {
        const char* text;
        const char* refusal;
    } cases[] = {
        {"", WrongIdentification},
        {"\r\n\r\n", WrongIdentification},
        {"Y143\r\n1,6,3\r\n", WrongIdentification},
        {"Y143,abc\r\n", WrongIdentification},
        {"Y143,3,7\r\n", WrongIdentification},
        {"Z999,3\r\n", WrongTournamentCode},
        {"Y14,3\r\n", WrongTournamentCode},
        {"Y143,2\r\n1,6,3\r\n", WrongRound},
        {"Y143,3.5\r\n", WrongRound},
        {"Y143,99999999999\r\n", WrongRound},
        {"Y143,-3\r\n", WrongRound},
        {"y143,3\r\n", ""},
        {"Y1437,3\r\n", ""},
        {"\"Y143\",\"3\"\r\n", ""},
        {"\r\n  Y143 , 3.0 ,\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tournament t = roundThree();
        ResultFileReading reading = readResultFileText(t, c.text);
        EXPECT_EQ(reading.refusal, c.refusal);
        // An empty expected refusal means an accepted file. That one has a summary even with no
        // result record in it, and a refused file has none.
        EXPECT_EQ(reading.summary.empty(), *c.refusal != '\0');
        for (int table = 1; table <= 10; ++table) EXPECT_EQ(resultAt(t, 3, table), (Result{0, 0}));
    }
}

TEST(ResultFile, HostileContentNeverStoresARefusedResult) {
    const std::string megabyteDigits(1 << 20, '7');
    const std::string megabyteGarbage(1 << 20, '\x01');
    // A recorded count of -1 marks a file that must be refused for its code. The case with NUL
    // bytes passes its length of 30, since a plain literal would end at the first NUL. The Ctrl-Z
    // literal is split in two, because the digit 2 would otherwise become part of the hex escape.
    struct Case {
        const char* why;
        std::string text;
        int recorded;
    } cases[] = {
        {"1 MB table number", "Y143,3\n" + megabyteDigits + ",6,3\n1,6,3\n", 1},
        {"1 MB line of garbage", "Y143,3\n" + megabyteGarbage + "\n1,6,3\n", 1},
        {"1 MB code", megabyteDigits + ",3\n1,6,3\n", -1},
        {"huge numbers", "Y143,3\n99999999999,6,3\n1,99999999999,3\n2,3,-99999999999\n3,6,3\n", 1},
        {"fractions", "Y143,3\n1.5,6,3\n2,6.5,3\n3,-0.5,3\n4,6.0,3.00\n", 1},
        {"NUL bytes", std::string("Y143,3\n1,6\0,3\n\0\0\0\n2,\0,3\n3,3,0\n", 30), 1},
        {"binary bytes", "Y143,3\n\xff\xfe,\x80\x81\n4,\xe9,3\n4,3,3\n", 1},
        {"many items", "Y143,3\n1,6,3,4,5\n2,0,3,,\n", 1},
        {"unclosed quote", "Y143,3\n\"1,6,3\n2,\"6\",\"3\"\n", 1},
        {"Ctrl-Z ends the file",
         "Y143,3\r\n1,6,3\r\n\x1a"
         "2,6,3\r\n",
         1},
        {"no final line end", "Y143,3\n1,6,3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Tournament t = roundThree();
        // The raw bytes go through decodeFileText first; some, such as \xff, are not valid UTF-8.
        ResultFileReading reading = readResultFileText(t, decodeFileText(c.text));
        if (c.recorded < 0) {
            EXPECT_EQ(reading.refusal, WrongTournamentCode);
        } else {
            EXPECT_EQ(reading.refusal, "");
            EXPECT_EQ(reading.recorded, c.recorded);
        }
        for (int table = 1; table <= 10; ++table) {
            Result r = resultAt(t, 3, table);
            if (r == Result{0, 0}) continue;
            // A stored 9 and 9 is turned back into the 0-0 of the file before the check, as
            // IsValidResult judges typed results and not the stored mark.
            int first = r.a == 9 && r.b == 9 ? 0 : r.a;
            int second = r.a == 9 && r.b == 9 ? 0 : r.b;
            EXPECT_TRUE(IsValidResult(t, first, second)) << "table " << table;
        }
    }
}

TEST(ResultFile, ErrorLinesAreCapped) {
    Tournament t = roundThree();
    std::string text = "Y143,3\n";
    // Each of the 5000 short records is an error, but 1000 lines are kept. The cap does not stop
    // the reading: the good record at the end is still stored.
    for (int i = 0; i < 5000; ++i) text += "1,2\n";
    text += "1,6,3\n";
    ResultFileReading reading = readResultFileText(t, text);
    EXPECT_EQ(reading.errorLines.size(), 1000u);
    EXPECT_EQ(reading.recorded, 1);
}

TEST(ResultFile, NumbersOfTheFile) {
    // The whole part is rounded down, so 2.5 gives 2 and -0.5 gives -1, and the flag tells that a
    // fraction was dropped; 2.0 has none. Very large values are held at 1,000,000,000,000.
    // Exponents, doubled or trailing signs and blanks inside a number make it no number at all.
    struct Case {
        const char* item;
        bool numeric;
        long long whole;
        bool fractional;
    } cases[] = {
        {"5", true, 5, false},    {" 5 ", true, 5, false},
        {"+3", true, 3, false},   {"007", true, 7, false},
        {"2.0", true, 2, false},  {"2.5", true, 2, true},
        {".5", true, 0, true},    {"-0.5", true, -1, true},
        {"-2", true, -2, false},  {"1e3", false, 0, false},
        {"", false, 0, false},    {".", false, 0, false},
        {"--3", false, 0, false}, {"3-", false, 0, false},
        {"1 2", false, 0, false}, {"99999999999999", true, 1'000'000'000'000LL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto number = parseFileNumber(c.item);
        ASSERT_EQ(number.has_value(), c.numeric);
        // An item that is no number has no value to look into.
        if (!number) continue;
        EXPECT_EQ(number->whole, c.whole);
        EXPECT_EQ(number->fractional, c.fractional);
    }
}

TEST(ResultDisketteWindowText, NamesTheTournamentAndRound) {
    Tournament t = roundThree();
    EXPECT_EQ(resultDisketteCaption(t), "Input of match results on diskette from round 3");
    auto lines = resultDisketteHelpLines(t);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], " Name of file:  QRVMATCH.DAT");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[7], "");
    // The example in the help is built from this tournament's own code and round, the same first
    // record that readResultFileText accepts for it.
    EXPECT_EQ(lines[8], " Y143,3");
    EXPECT_EQ(lines[11], "");
}

}  // namespace
}  // namespace quorvane
