/*
 * Feeds hand-made file texts, good and damaged, to the parsers of a tournament's data files and
 * checks which are read, with what values, and which are refused. The first four tests are mostly
 * tables: each row pairs a text with the expected outcome, and SCOPED_TRACE puts the row's name
 * into a failure message. Small lambdas build most bad inputs by altering one line of a valid
 * text, so that a refusal points at that line. The last two tests go through the disk instead:
 * they write a tournament, open it, save it and compare the resulting texts or files.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"

namespace quorvane {
namespace {

using test::sampleTournament;
using test::StoreFixture;

// The explicit size lets a literal with NUL bytes through whole; building the string from the
// pointer alone would stop at the first NUL, and the NUL cases would only test a short file.
std::string bytes(const char* text, std::size_t size) { return std::string(text, size); }

// Round state files of every malformed kind: each is read by the rules (currentRound given) or
// refused (-1). None may crash.
TEST(StoreMalformedInputTest, RoundStateReader) {
    // 1 << 20 is 1,048,576 characters. As a number the run of sevens must be refused, while the
    // equally long quoted text is legal and is merely cut to its first four letters.
    const std::string megabyte(1 << 20, '7');
    const std::string megabyteText = "\"" + std::string(1 << 20, 'Q') + "\"";
    struct Case {
        const char* what;
        std::string file;
        int currentRound;
        // Rows that leave this out expect T100; the others state what the reader makes of a
        // padded, cut or re-encoded code.
        const char* partner = "T100";
    };
    // A partner code always comes out four characters long: "T1" gains two blanks and "T1000"
    // loses its last digit. Bytes that are not valid UTF-8 are taken as Windows-1252 and turned
    // into UTF-8, so ff fe becomes two letters of two bytes each, plus two blanks. The byte-order
    // mark is a literal of its own because a hex escape takes every hex digit that follows, and
    // the "2" after it would be swallowed.
    const Case cases[] = {
        {"CR LF", "2\r\n1\r\n0\r\n\"T100\"\r\n0\r\n", 2},
        {"LF", "2\n1\n0\n\"T100\"\n0\n", 2},
        {"CR only", "2\r1\r0\r\"T100\"\r0\r", 2},
        {"mixed line ends", "2\r1\n0\r\n\"T100\"\n0\r", 2},
        {"byte-order mark",
         "\xef\xbb\xbf"
         "2\r\n1\r\n0\r\n\"T100\"\r\n0\r\n",
         2},
        {"no line end at the end", "2\r\n1\r\n0\r\n\"T100\"\r\n0", 2},
        {"commas instead of line ends", "2,1,0,\"T100\",0", 2},
        {"plus sign and blanks", "+2\r\n 1\r\n0 \r\n\"T100\"\r\n0\r\n", 2},
        {"extra items", "2\r\n1\r\n0\r\n\"T100\"\r\n0\r\n5\r\n\"x\"\r\n", 2},
        {"short partner code padded", "2\r\n1\r\n0\r\n\"T1\"\r\n0\r\n", 2, "T1  "},
        {"long partner code cut", "2\r\n1\r\n0\r\n\"T1000\"\r\n0\r\n", 2, "T100"},
        {"Windows-1252 partner code", "2\r\n1\r\n0\r\n\"\xc6\xd8\xc5x\"\r\n0\r\n", 2,
         "\xc3\x86\xc3\x98\xc3\x85x"},
        {"invalid UTF-8 partner code", "2\r\n1\r\n0\r\n\"\xff\xfe\"\r\n0\r\n", 2,
         "\xc3\xbf\xc3\xbe  "},
        {"1 MB partner code", "2\r\n1\r\n0\r\n" + megabyteText + "\r\n0\r\n", 2, "QQQQ"},
        {"empty", "", -1},
        {"blank lines only", "\r\n\r\n\r\n\r\n\r\n", -1},
        {"truncated", "2\r\n1\r\n0\r\n", -1},
        {"truncated inside an item", "2\r\n1\r\n0\r\n\"T1", -1},
        {"text for a number", "\"2\"\r\n1\r\n0\r\n\"T100\"\r\n0\r\n", -1},
        {"garbage for a number", "2x\r\n1\r\n0\r\n\"T100\"\r\n0\r\n", -1},
        {"NUL bytes", bytes("2\0\r\n1\r\n0\r\n\"T100\"\r\n0\r\n", 20), -1},
        {"16-bit overflow", "40000\r\n1\r\n0\r\n\"T100\"\r\n0\r\n", -1},
        {"huge number", "99999999999\r\n1\r\n0\r\n\"T100\"\r\n0\r\n", -1},
        {"1 MB number", megabyte + "\r\n1\r\n0\r\n\"T100\"\r\n0\r\n", -1},
        {"21st round", "21\r\n20\r\n0\r\n\"T100\"\r\n0\r\n", -1},
        {"more completed than drawn", "2\r\n3\r\n0\r\n\"T100\"\r\n0\r\n", -1},
        {"negative round", "-1\r\n0\r\n0\r\n\"T100\"\r\n0\r\n", -1},
        {"rating sum not a number", "2\r\n1\r\nnan\r\n\"T100\"\r\n0\r\n", -1},
        {"half out of range", "2\r\n1\r\n0\r\n\"T100\"\r\n70000\r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto state = parseRoundStateText(c.file);
        if (c.currentRound < 0) {
            EXPECT_FALSE(state);
            // The opening takes the error path with its message.
            StoreFixture f;
            // Each refused row has its own fixture, so the dialog count below starts from nothing
            // and must end at exactly one.
            f.dir.write("T100rund.dat", c.file);
            Tournament t;
            EXPECT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Refused);
            // Has to be an ASSERT: the next line indexes the first dialog, which would be out of
            // bounds if none was shown.
            ASSERT_EQ(f.dialogs.shown().size(), 1u);
            EXPECT_EQ(f.dialogs.shown()[0].text, " Unknown tournament code or wrong format");
            continue;
        }
        // ASSERT leaves the whole test on failure, which keeps the lines below from dereferencing
        // an empty result; the rows after it are then not run.
        ASSERT_TRUE(state);
        EXPECT_EQ(state->currentRound, c.currentRound);
        // A fixed 1 is enough because every readable row above has 1 as its second item. A new
        // readable row with another value would need its own column.
        EXPECT_EQ(state->roundsCompleted, 1);
        EXPECT_EQ(state->partnerCode, c.partner);
    }
}

TEST(StoreMalformedInputTest, SetupReader) {
    const std::string good = setupFileText(sampleTournament().setup);
    auto replaceLine = [&](int line, const std::string& with) {
        std::string text = good;
        std::size_t start = 0;
        for (int i = 1; i < line; ++i) start = text.find("\r\n", start) + 2;
        return text.replace(start, text.find("\r\n", start) - start, with);
    };
    auto lf = [](std::string text) {
        std::erase(text, '\r');
        return text;
    };
    struct Case {
        const char* what;
        std::string file;
        bool read;
        const char* name = "Spring Open";
    };
    const Case cases[] = {
        {"as written", good, true},
        {"LF", lf(good), true},
        {"Windows-1252 name", replaceLine(1, "\"Caf\xe9 \x80\""), true, "Caf\xc3\xa9 \xe2\x82\xac"},
        {"name with a line end inside", replaceLine(1, "\"Spring\r\nOpen\""), true, "Spring  Open"},
        {"empty name line", replaceLine(1, ""), true, ""},
        {"missing the optional items", good.substr(0, good.find("\"\"\r\n10\r\n") + 4), true},
        {"unreadable optional item", replaceLine(20, "seven"), true},
        {"rounds 40000", replaceLine(3, "40000"), false},
        {"rounds 99999999999", replaceLine(3, "99999999999"), false},
        {"rounds above maxRounds", replaceLine(3, "9"), false},
        {"maxRounds 21", replaceLine(11, "21"), false},
        {"maxRounds 0", replaceLine(11, "0"), false},
        {"text for a number", replaceLine(4, "\"0\""), false},
        {"NUL in a number", replaceLine(5, bytes("3\0", 2)), false},
        {"truncated", good.substr(0, 40), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto setup = parseSetupText(c.file);
        // Compares both outcomes at once and stops on a mismatch, so the dereferences below are
        // reached only with a value present.
        ASSERT_EQ(setup.has_value(), c.read);
        if (!c.read) continue;
        EXPECT_EQ(setup->name, c.name);
        EXPECT_EQ(setup->rounds, 5);
        EXPECT_EQ(setup->playerCapacity, 998);
    }
}

TEST(StoreMalformedInputTest, PlayersReader) {
    // Builds one player record: the number, then the remaining items as given, then CR LF. The
    // number is a parameter because records must count up from 1, and a file that starts with 2 is
    // refused.
    auto line = [](int n, const std::string& rest) {
        return std::to_string(n) + "," + rest + "\r\n";
    };
    std::string capacityPlus;
    // The records are all well formed and correctly numbered, so only their count can cause the
    // refusal: 999 is one more than the capacity of 998 that the setup test expects.
    for (int p = 1; p <= 999; ++p) capacityPlus += line(p, "\"P\",0,0,0,\"\"");
    struct Case {
        const char* what;
        std::string file;
        // Zero cannot mark a refusal, because an empty file is valid and reads as no players.
        int players;  // -1: unreadable
    };
    const Case cases[] = {
        {"one player", line(1, "\"A\",0,0,0,\"\""), 1},
        {"CR only", "1,\"A\",0,0,0,\"\"\r2,\"B\",0,0,0,\"\"\r", 2},
        {"empty file", "", 0},
        {"999 players: more than the capacity", capacityPlus, -1},
        {"number out of order", line(2, "\"A\",0,0,0,\"\""), -1},
        {"missing items", line(1, "\"A\",0,0"), -1},
        {"extra item", line(1, "\"A\",0,0,0,\"\",7") + line(2, "\"B\",0,0,0,\"\""), -1},
        {"rating 40000", line(1, "\"A\",40000,0,0,\"\""), -1},
        {"drop-out round 100", line(1, "\"A\",0,100,0,\"\""), -1},
        {"rating not a number", line(1, "\"A\",x,0,0,\"\""), -1},
        {"truncated record", "1,\"A\",0,0,0,\"\"\r\n2,\"B", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto players = parsePlayersText(c.file);
        if (c.players < 0) {
            EXPECT_FALSE(players);
        } else {
            ASSERT_TRUE(players);
            EXPECT_EQ(static_cast<int>(players->size()), c.players);
        }
    }
    // A name keeps its first 23 characters, and a name or member number no control character or
    // double quote, whatever their bytes.
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    // The limit counts characters, not bytes: twenty letters and three two-byte letters are 23
    // characters in 26 bytes and stay whole, while a fourth such letter is dropped entire, never
    // split. Control characters, the delete character 7f included, each become one blank, so the
    // length does not change. Apostrophes are kept.
    const struct Kept {
        const char* what;
        std::string name, member;
        std::string keptName, keptMember;
    } kept[] = {
        {"26 letters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "ABCDEFGHIJKLMNOPQRSTUVW", ""},
        {"23 letters", twenty + "UVW", "M-1", twenty + "UVW", "M-1"},
        {"24 letters", twenty + "UVWX", "", twenty + "UVW", ""},
        {"23 characters, some of two bytes", twenty + "\xC3\x85\xC3\x85\xC3\x85", "",
         twenty + "\xC3\x85\xC3\x85\xC3\x85", ""},
        {"24 characters, some of two bytes", twenty + "\xC3\x85\xC3\x85\xC3\x85\xC3\x85", "",
         twenty + "\xC3\x85\xC3\x85\xC3\x85", ""},
        {"a tab and a quote", "Bo\tB'", "7\x01'", "Bo B'", "7 '"},
        {"a delete character", "Bo\x7f", "\x7f", "Bo ", " "},
    };
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.what);
        // The name and the member number are put between double quotes here, so a row must not
        // contain a double quote itself; that would end the item early. Quotes inside an unquoted
        // item are covered by the last test.
        auto players = parsePlayersText(line(1, "\"" + k.name + "\",0,0,0,\"" + k.member + "\""));
        ASSERT_TRUE(players);
        EXPECT_EQ((*players)[0].name, k.keptName);
        EXPECT_EQ((*players)[0].memberNumber, k.keptMember);
    }
}

// Both readers fill a tournament passed in by the caller and return only whether the text was
// read. The sample has seven players, so 8 is the first number out of range. In the score sheet
// 999 stands for a bye and is accepted as an opponent, but in the match table the same number is
// refused as a player.
TEST(StoreMalformedInputTest, MatchTableAndScoreSheetReaders) {
    Tournament t = sampleTournament();
    const std::string kamp = matchTableFileText(t);
    const std::string skem = scoreSheetFileText(t);
    // Replaces everything before the first CR LF and keeps that line end, so the number of lines
    // stays the same.
    auto firstLine = [](const std::string& text, const std::string& with) {
        return with + text.substr(text.find("\r\n"));
    };
    // Replaces the line numbered blockLine, counted from 1 over the whole text, by the same walk
    // as replaceLine in the setup test, and with the same need for that line to exist.
    auto secondLineOf = [](const std::string& text, int blockLine, const std::string& with) {
        std::string out = text;
        std::size_t start = 0;
        for (int i = 1; i < blockLine; ++i) start = out.find("\r\n", start) + 2;
        return out.replace(start, out.find("\r\n", start) - start, with);
    };
    struct Case {
        const char* what;
        bool matchTable;
        std::string file;
        bool read;
    };
    const Case cases[] = {
        {"match table as written", true, kamp, true},
        {"match table with LF", true,
         [&] {
             // Works on a copy because kamp is const and the other match table rows still need it
             // with its CR LF line ends.
             std::string s = kamp;
             std::erase(s, '\r');
             return s;
         }(),
         true},
        {"match table too short", true, kamp.substr(0, kamp.size() / 2), false},
        {"match table empty", true, "", false},
        {"table number 40000", true, firstLine(kamp, "40000"), false},
        {"player beyond N", true, secondLineOf(kamp, 9, "8"), false},
        {"player 999", true, secondLineOf(kamp, 9, "999"), false},
        {"score sheet as written", false, skem, true},
        {"bye opponent", false, firstLine(skem, "999"), true},
        {"opponent 1000", false, firstLine(skem, "1000"), false},
        {"opponent beyond N", false, firstLine(skem, "8"), false},
        {"points 99999999999", false, secondLineOf(skem, 9, "99999999999"), false},
        {"score sheet truncated", false, skem.substr(0, 11), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new target for each row, so that whatever a refused text left behind cannot affect the
        // next row.
        Tournament into = sampleTournament();
        into.sizeArrays();
        bool read =
            c.matchTable ? parseMatchTableText(c.file, into) : parseScoreSheetText(c.file, into);
        EXPECT_EQ(read, c.read);
        // Writing the table out again must give the sample's own text, for the LF row too, since
        // that one differs only in its line ends. Score sheets are left out because the bye row is
        // readable yet differs from the sample.
        if (c.read && c.matchTable) {
            EXPECT_EQ(matchTableFileText(into), matchTableFileText(t));
        }
    }
}

TEST(StoreMalformedInputTest, NamesRoundTripAndWritingTwiceGivesTheSameBytes) {
    StoreFixture f;
    Tournament t = sampleTournament();
    // The names hold what could upset the format: a comma, which also separates items, an
    // apostrophe, letters of two bytes, a character of four bytes and a name of exactly 23
    // letters, the longest that is kept. "berg" is a literal of its own because its "be" would
    // otherwise be read as part of the hex escape before it.
    const std::string names[] = {"Berg, Anna",
                                 "O'Neill",
                                 "J\xc3\xb8rgen \xc3\x85"
                                 "berg",
                                 "Zo\xc3\xab \xf0\x9f\x83\x8f",
                                 "ABCDEFGHIJKLMNOPQRSTUVW",
                                 "\xc3\x89milie \xc3\x87\xc3\xa9sar"};
    // Players count from 1 and the array from 0, so player 1 gets names[0]. Player 7 keeps the
    // sample's name and is used for the member number instead.
    for (int p = 1; p <= 6; ++p) t.player(p).name = names[p - 1];
    t.player(7).memberNumber = "O'Hara, 7";
    t.setup.name = "Caf\xc3\xa9, Open's";
    f.writeTournament(t);
    Tournament back;
    ASSERT_EQ(OpenTournament(back, f.services, "T100"), OpenOutcome::Opened);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(back.player(p).name, names[p - 1]);
    EXPECT_EQ(back.player(7).memberNumber, "O'Hara, 7");
    EXPECT_EQ(back.setup.name, t.setup.name);
    // Comparing the text of all five files also catches a change in fields that the checks above
    // do not name.
    for (TournamentFile file :
         {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
          TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
        EXPECT_EQ(tournamentFileText(back, file), tournamentFileText(t, file));
    }
    // Taken after the opening and before the saves. Saving twice shows that a save neither changes
    // an unaltered tournament's files nor adds something with each run.
    const auto before = f.topFiles();
    ASSERT_TRUE(SaveAtEnd(back, f.services));
    ASSERT_TRUE(SaveAtEnd(back, f.services));
    EXPECT_EQ(f.topFiles(), before);
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// Inputs the fuzzers found: a double quote inside an unquoted text item was read into the text
// and could not be written back. Every file that opens must save and read back the same.
TEST(StoreMalformedInputTest, FuzzFindingsSaveAndReadBackUnchanged) {
    const std::pair<const char*, TournamentFile> findings[] = {
        {"store/fuzz/players-unquoted-quote.dat", TournamentFile::Players},
        {"store/fuzz/setup-unquoted-quote.dat", TournamentFile::Setup},
        {"store/fuzz/round-state-unquoted-quote.dat", TournamentFile::RoundState},
    };
    for (auto [fixture, file] : findings) {
        SCOPED_TRACE(fixture);
        test::StoreFixture f;
        Tournament t = test::sampleTournament();
        // The round state finding is left out of this: it keeps the sample's drawn rounds.
        if (file == TournamentFile::Players || file == TournamentFile::Setup) {
            // Before the first draw, so the sample's pairings need not fit the players or the
            // rounds of the setup.
            t.roundState = {0, 0, 0, "T100", 0};
            t.matchTable.clearRound(1);
            t.matchTable.clearRound(2);
            t.scoreSheet.clearRound(1);
            t.scoreSheet.clearRound(2);
        }
        f.writeTournament(t);
        // Must follow writeTournament, which would otherwise overwrite the fixture with the
        // sample's file. The other four files stay valid, so the opening depends on the fixture
        // alone.
        f.dir.write(tournamentFileName("T100", file), test::testData(fixture));
        Tournament first;
        ASSERT_EQ(OpenTournament(first, f.services, "T100"), OpenOutcome::Opened);
        // Replaces the fixture on disk with what the program itself writes, so the second opening
        // reads the program's own output.
        ASSERT_TRUE(SaveAtEnd(first, f.services));
        Tournament second;
        ASSERT_EQ(OpenTournament(second, f.services, "T100"), OpenOutcome::Opened);
        for (TournamentFile each :
             {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
              TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
            // The comparison is with the first opening and not with the fixture's bytes, because
            // reading may already have altered the text, as the check below shows. What matters is
            // that a further save and read changes nothing more.
            EXPECT_EQ(tournamentFileText(second, each), tournamentFileText(first, each));
        }
    }
    // In an item without surrounding quotes each double quote becomes an apostrophe, so the name
    // can later be written between double quotes without ending early.
    auto players = parsePlayersText("1,Bo \"B\" Berg,0,0,0,\"\"\r\n");
    ASSERT_TRUE(players);
    EXPECT_EQ((*players)[0].name, "Bo 'B' Berg");
}

}  // namespace
}  // namespace quorvane
