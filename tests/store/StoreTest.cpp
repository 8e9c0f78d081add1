/*
 * Checks how a tournament turns into the texts of its files, how opening turns those files back
 * into a tournament, and how a recount followed by a save writes them again. The layout tests call
 * the text builders and parsers directly, while the opening and saving tests run on a fixture that
 * supplies a folder, a file system that counts and can fail its steps, and a recorder of message
 * boxes and beeps. Files are laid out first, the operation runs, and the tests then look at the
 * outcome, the tournament in memory, the boxes shown and the bytes in the folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestSupport.h"
#include "pairing/Standings.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"

namespace quorvane {
namespace {

using test::expectGolden;
using test::sampleTournament;
using test::StoreFixture;
using test::testData;

// --- File layouts -----------------------------------------------------------------------------

TEST(StoreFilesTest, WritesEachFileByteForByte) {
    // The same stored files are the input of the opening test and the expected output of the
    // recount test, so a change of layout has to be made in them too and shows up in all three
    // places.
    Tournament t = sampleTournament();
    expectGolden(playersFileText(t), "store/T100delt.dat");
    expectGolden(setupFileText(t.setup), "store/T100fast.dat");
    expectGolden(matchTableFileText(t), "store/T100kamp.dat");
    expectGolden(roundStateFileText(t.roundState), "store/T100rund.dat");
    expectGolden(scoreSheetFileText(t), "store/T100skem.dat");
}

TEST(StoreFilesTest, PlayersFileHasOneLineOfSixItemsPerPlayer) {
    Tournament t = sampleTournament();
    const std::string text = playersFileText(t);
    EXPECT_NE(text.find("\r\n7,\"Name\",0,0,0,\"\"\r\n"), std::string::npos);
    // The first 25 characters are the whole first line of 22, its line end of two and the first
    // digit of the next line, so this also proves that nothing comes before player 1 and nothing
    // follows the sixth item.
    EXPECT_EQ(text.substr(0, 25), "1,\"Anna Berg\",0,0,0,\"\"\r\n2");
    t.player(2) = {2, "Bo, \"B\"", 1712, 3, 41, "  123"};
    // Quotes and commas inside a name are written as they are, neither doubled nor escaped, and
    // the leading blanks of the last item are kept.
    EXPECT_NE(playersFileText(t).find("\r\n2,\"Bo, \"B\"\",1712,3,41,\"  123\"\r\n"),
              std::string::npos);
}

TEST(StoreFilesTest, RoundStateAndSetupLayouts) {
    EXPECT_EQ(roundStateFileText({3, 2, 12345.5, "Y144", 2}),
              "3\r\n2\r\n12345.5\r\n\"Y144\"\r\n2\r\n");
    // Only the three texts are set here; the numbers in the expected text are the defaults of
    // TournamentSetup, so changing a default breaks this test as well as changing the order of the
    // items.
    TournamentSetup s;
    s.name = "Cup";
    s.numberSystemName = "DC-Number";
    s.eventNumber = "EV1";
    // There are 23 items, one to a line. The event number is item 16, the last one a short setup
    // file must still have, and the seven numbers after it may be missing when a file is read.
    EXPECT_EQ(setupFileText(s),
              "\"Cup\"\r\n\"DC-Number\"\r\n8\r\n0\r\n3\r\n3\r\n1\r\n0\r\n6\r\n998\r\n20\r\n0\r\n"
              "0\r\n1\r\n1\r\n\"EV1\"\r\n10\r\n8\r\n2\r\n7\r\n3\r\n0\r\n0\r\n");
}

// The odd count 7 leaves one player without a table and gives 3 tables, 8 gives 4 and 3 gives 1.
// With 5 items for 10 rounds per table that makes 150, 200 and 50 lines.
TEST(StoreFilesTest, MatchTableBlocksFollowThePlayerCount) {
    for (int players : {7, 8, 3}) {
        SCOPED_TRACE(players);
        Tournament t;
        t.setup.maxRounds = 10;
        for (int p = 1; p <= players; ++p) t.players.push_back({p, "P", 0, 0, 0, ""});
        t.sizeArrays();
        // The marked cell lies in the last item of the last table, so its place in the text
        // depends on the table count, the item order and the round order all being right.
        t.matchTable.set(4, ResultB, players / 2, 77);
        const std::string text = matchTableFileText(t);
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(lines, (players / 2) * 5 * 10);
        // The last table's resultB block is the last 10 lines; round 4 is its fourth.
        std::vector<std::string> items;
        ItemReader in(text);
        while (auto item = in.readText()) items.push_back(*item);
        // For 7 players there are 150 items, so the last block begins at index 140 and round 4 is
        // at index 143.
        EXPECT_EQ(items[items.size() - 10 + 3], "77");
        // The score sheet has two items per player for 10 rounds. Its cells are still one digit
        // here, and with the line end each takes 3 bytes, which makes 420 bytes for 7 players.
        EXPECT_EQ(scoreSheetFileText(t).size(), static_cast<std::size_t>(players * 2 * 10 * 3));
    }
}

// The large files are written again only when something they are made of changed; each change
// below must show in the text the save writes, and going back gives the first text again.
TEST(StoreFilesTest, TheSavedArraysFollowEveryChangeOfWhatTheyAreMadeOf) {
    Tournament t;
    t.setup.maxRounds = 6;
    for (int p = 1; p <= 9; ++p) t.players.push_back({p, "P", 0, 0, 0, ""});
    t.sizeArrays();
    t.matchTable.set(2, PlayerA, 3, 5);
    t.scoreSheet.set(2, Points, 5, 3);
    struct Change {
        const char* what;
        std::function<void(Tournament&)> change;
    } changes[] = {
        {"a cell through set", [](Tournament& x) { x.matchTable.set(6, ResultB, 4, 2); }},
        {"a cell set twice",
         [](Tournament& x) {
             // The text is asked for between the two writes, so that the second write meets a text
             // made after the first. A text that was only marked as outdated by the first change
             // to a cell would still show 1 here instead of 2.
             x.scoreSheet.set(3, Points, 2, 1);
             (void)tournamentFileText(x, TournamentFile::ScoreSheet);
             x.scoreSheet.set(3, Points, 2, 2);
         }},
        {"a cell through at", [](Tournament& x) { x.scoreSheet.at(1, Opponent, 9) = 4; }},
        {"cells through roundsOf", [](Tournament& x) { x.matchTable.roundsOf(PlayerB, 2)[0] = 7; }},
        {"a round cleared", [](Tournament& x) { x.matchTable.clearRound(2); }},
        {"an array moved in",
         [](Tournament& x) {
             // The array moved in comes from a copy with one cell changed. The assignment must
             // bring the state of the new cells along and not leave x with the text of the cells
             // it had before.
             Tournament other = x;
             other.scoreSheet.set(4, Opponent, 1, 2);
             x.scoreSheet = std::move(other.scoreSheet);
         }},
        {"the rounds written", [](Tournament& x) { x.setup.maxRounds = 5; }},
        {"the players", [](Tournament& x) { x.players.pop_back(); }},
        {"the arrays' size", [](Tournament& x) { x.closePlayerList(); }},
    };
    // Both texts are taken before the loop and serve as the fixed reference for the unchanged
    // tournament.
    const std::string matches = tournamentFileText(t, TournamentFile::MatchTable);
    const std::string scores = tournamentFileText(t, TournamentFile::ScoreSheet);
    EXPECT_EQ(matches, matchTableFileText(t));
    EXPECT_EQ(scores, scoreSheetFileText(t));
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Tournament changed = t;
        // A copy has the texts of what it was copied from, until it changes.
        EXPECT_EQ(tournamentFileText(changed, TournamentFile::MatchTable), matches);
        EXPECT_EQ(tournamentFileText(changed, TournamentFile::ScoreSheet), scores);
        // Both texts were asked for just above, so if the change goes unnoticed the next calls
        // return the old text and differ from what the direct builders give. A new way to change
        // the arrays, the player count or the rounds written needs its own row in the table above.
        c.change(changed);
        EXPECT_EQ(tournamentFileText(changed, TournamentFile::MatchTable),
                  matchTableFileText(changed));
        EXPECT_EQ(tournamentFileText(changed, TournamentFile::ScoreSheet),
                  scoreSheetFileText(changed));
        // The copy and the original may share a text, but changing the copy must not reach the
        // original. This also keeps the rows independent, since the next one copies t again.
        EXPECT_EQ(tournamentFileText(t, TournamentFile::MatchTable), matches);
        EXPECT_EQ(tournamentFileText(t, TournamentFile::ScoreSheet), scores);
    }
}

// The cells of the match table hold 16 bits: the widest values its reader takes come back.
TEST(StoreFilesTest, TheMatchTableKeepsTheWidestValuesItsReaderTakes) {
    Tournament t = sampleTournament();
    t.matchTable.set(1, ResultA, 1, -32768);
    t.matchTable.set(1, ResultB, 1, 32767);
    EXPECT_EQ(t.matchTable.get(1, ResultA, 1), -32768);
    EXPECT_EQ(t.matchTable.get(1, ResultB, 1), 32767);
    const std::string text = matchTableFileText(t);
    EXPECT_NE(text.find("\r\n-32768\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n32767\r\n"), std::string::npos);
    // This tournament starts with the sample's ordinary results, so the two extreme values can
    // only have come from the parsed text.
    Tournament back = sampleTournament();
    ASSERT_TRUE(parseMatchTableText(text, back));
    EXPECT_EQ(back.matchTable.get(1, ResultA, 1), -32768);
    EXPECT_EQ(back.matchTable.get(1, ResultB, 1), 32767);
    EXPECT_EQ(matchTableFileText(back), text);
}

TEST(StoreFilesTest, FinalTotalsSkipDroppedOutPlayersAndEmptyRanks) {
    Tournament t = sampleTournament();
    t.standings.ranks.assign(8, {});
    // Rank r gets 20 - r, 30 - r and the player order[r - 1], so every number in the expected text
    // can be traced to its rank: rank 2 is player 1 with 18 and 28, rank 7 is player 5 with 13 and
    // 23.
    int order[] = {7, 1, 4, 3, 6, 2, 5};
    for (int rank = 1; rank <= 7; ++rank) {
        t.standings.at(rank) = {20 - rank, 30 - rank, order[rank - 1]};
    }
    t.player(7).dropOutRound = 2;
    t.standings.at(3).playerNumber = 0;
    // Rank 1 is left out because player 7 dropped out, and rank 3 because it has no player. The
    // other five ranks follow in order without a gap, each with the player number first although
    // it stands last in the entry.
    EXPECT_EQ(finalTotalsFileText(t),
              "1\r\n18\r\n28\r\n3\r\n16\r\n26\r\n6\r\n15\r\n25\r\n2\r\n14\r\n24\r\n5\r\n13\r\n"
              "23\r\n");
    auto back = parseFinalTotalsText(finalTotalsFileText(t));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 5u);
    EXPECT_EQ((*back)[0].playerNumber, 1);
    // The last entry read back is rank 7, so its resistance is 30 - 7 = 23.
    EXPECT_EQ((*back)[4].resistance, 23);
}

TEST(StoreFilesTest, NamesTellTheCodeAndSuffix) {
    Tournament t;
    t.code = "Y143";
    BuildFileNames(t);
    EXPECT_EQ(t.files.setup, "Y143fast.dat");
    EXPECT_EQ(t.files.players, "Y143delt.dat");
    EXPECT_EQ(t.files.matchTable, "Y143kamp.dat");
    EXPECT_EQ(t.files.roundState, "Y143rund.dat");
    EXPECT_EQ(t.files.scoreSheet, "Y143skem.dat");
    EXPECT_EQ(t.files.finalTotals, "Y143slut.dat");
    EXPECT_EQ(ratingFileName("Y143"), "RQRVY143.DAT");
    EXPECT_TRUE(isWellFormedCode("y143"));
    // Several of these are exactly four characters long, such as ../x, a/bc and Y1.3, so a check
    // of the length alone would let them through. The last literal is split because a digit right
    // after \xa9 would be read as part of the same escape.
    for (const char* bad : {"", "ab", "../x", "a/bc", "Y14", "Y1434", "Y1 3", "Y1.3",
                            "\xc3\xa9"
                            "1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(isWellFormedCode(bad));
    }
}

TEST(StoreFilesTest, PageHeadingAndValidation) {
    // The date is written day first, and day, month, hour and minute are filled up to two digits:
    // 9 March at 14:05 becomes 09-03-2024 at 14:05.
    EXPECT_EQ(buildPageHeading("Spring Open", {2024, 3, 9, 14, 5, 0}),
              "QRV 2.1  Spring Open 09-03-2024 at 14:05 Page");
    TournamentSetup s;
    EXPECT_TRUE(computeValidateResults(s));
    s.pointsDraw = 2;
    EXPECT_FALSE(computeValidateResults(s));
}

// --- Opening ----------------------------------------------------------------------------------

TEST(StoreOpenTest, OpensTheFixtureAndReadsEveryFileBack) {
    StoreFixture f;
    for (const char* suffix : {"fast", "delt", "kamp", "rund", "skem"}) {
        std::string name = std::string("T100") + suffix + ".dat";
        // The stored bytes go into the folder directly, not through the text builders, so a
        // mistake made alike in writing and reading cannot hide itself.
        f.dir.write(name, testData("store/" + name));
    }
    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "t100"), OpenOutcome::Opened);
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_TRUE(t.session.tournamentLoaded);
    EXPECT_EQ(t.code, "T100");
    Tournament expected = sampleTournament();
    for (TournamentFile file :
         {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
          TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
        // Comparing the file texts compares all the saved values at once and needs no equality
        // operator on the tournament.
        EXPECT_EQ(tournamentFileText(t, file), tournamentFileText(expected, file));
    }
    // Round 1 is completed: the arrays are sized by the seven player records.
    EXPECT_TRUE(t.session.playerListClosed);
    // The match table has room for one table more than the seven players can fill, 7 / 2 + 1 = 4,
    // while its file holds only 7 / 2 = 3.
    EXPECT_EQ(t.matchTable.count(), 4);
    EXPECT_EQ(t.scoreSheet.count(), 7);
    EXPECT_EQ(t.standings.size(), 7);
    EXPECT_EQ(t.standings.at(1).playerNumber, 7);  // 6 bye points lead
    EXPECT_EQ(t.session.linesPerPage, 50);
    EXPECT_EQ(t.session.pageHeading, "QRV 2.1  Spring Open 09-03-2024 at 14:05 Page");
    EXPECT_TRUE(t.session.validateResults);
    EXPECT_FALSE(f.dialogs.busy());
}

TEST(StoreOpenTest, BrandNewTournamentOpensEmptySizedByCapacity) {
    StoreFixture f;
    // With no round drawn, the round state and the setup are enough to open; the files of players,
    // matches and scores may be missing. The partner code is the tournament's own code, which
    // marks it as a single tournament.
    f.dir.write("Y143rund.dat", "0\r\n0\r\n0\r\n\"Y143\"\r\n0\r\n");
    TournamentSetup s;
    s.name = "New";
    s.playerCapacity = 50;   // whatever the file holds, 998 is used
    s.pointsConversion = 7;  // above 1 counts as 0
    f.dir.write("Y143fast.dat", setupFileText(s));
    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "Y143"), OpenOutcome::Opened);
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(t.playerRecordCount(), 0);
    EXPECT_EQ(t.setup.playerCapacity, 998);
    EXPECT_EQ(t.setup.pointsConversion, 0);
    EXPECT_FALSE(t.session.playerListClosed);
    EXPECT_EQ(t.matchTable.count(), 998 / 2 + 1);
    EXPECT_EQ(t.scoreSheet.count(), 998);
}

TEST(StoreOpenTest, SixteenItemSetupIsAcceptedWithZeros) {
    StoreFixture f;
    Tournament sample = sampleTournament();
    f.writeTournament(sample);
    std::string setup = setupFileText(sample.setup);
    std::size_t cut = 0;
    // Each turn moves the cut past the next line end, so after 16 turns it stands at the start of
    // item 17. The text must have at least 16 lines, or the failed search plus 2 would wrap round
    // to a small position.
    for (int line = 0; line < 16; ++line) cut = setup.find("\r\n", cut) + 2;
    f.dir.write("T100fast.dat", setup.substr(0, cut));
    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
    EXPECT_EQ(t.setup.pointsWin20, 0);
    EXPECT_EQ(t.setup.droppedOutCount, 0);
    EXPECT_EQ(t.setup.name, "Spring Open");
}

TEST(StoreOpenTest, FileNamesMatchWhateverTheirCase) {
    StoreFixture f;
    Tournament sample = sampleTournament();
    for (TournamentFile file :
         {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
          TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
        // Only the names are turned to upper case; the contents are the usual ones. The code typed
        // below is in lower case, so neither the code nor the suffix matches the names on disk
        // letter for letter.
        f.dir.write(asciiUpper(tournamentFileName("t100", file)), tournamentFileText(sample, file));
    }
    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "t100"), OpenOutcome::Opened);
    EXPECT_EQ(t.playerRecordCount(), 7);
    // A save replaces the files found, rather than adding files of another case.
    t.player(1).name = "Changed";
    ASSERT_TRUE(SaveFiles(t, f.services, {TournamentFile::Players}));
    // This tells the two names apart only on a file system where case matters; on one that ignores
    // case the upper-case file would answer to this name too.
    EXPECT_FALSE(f.dir.exists("T100delt.dat"));
    EXPECT_NE(f.dir.read("T100DELT.DAT").find("Changed"), std::string::npos);
}

// The large files read as the program writes them are known as their arrays' texts until the
// arrays change; any other form of the same values (other line ends, leading zeros, a byte-order
// mark, a blank line after the last) is written the program's way at the next save.
TEST(StoreOpenTest, TheLargeFilesAreWrittenBackTheProgramsWayWhateverFormTheyWereReadIn) {
    Tournament sample = sampleTournament();
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text, so a replacement that contains the text
        // searched for cannot make the loop endless. The text searched for must not be empty.
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
        return text;
    };
    const struct Form {
        const char* what;
        std::function<std::string(const std::string&)> of;
    } forms[] = {
        {"as written", [](const std::string& text) { return text; }},
        {"line feeds only", [&](const std::string& text) { return replaced(text, "\r\n", "\n"); }},
        {"a leading zero", [](const std::string& text) { return "0" + text; }},
        {"a byte-order mark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
        {"a blank line after the last", [](const std::string& text) { return text + "\r\n"; }},
    };
    // All the forms parse to the same values, so the comparison that follows can fail only if the
    // bytes read were kept as the text to save although they are not what the builder would write.
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        StoreFixture f;
        f.writeTournament(sample);
        f.dir.write("T100kamp.dat", form.of(matchTableFileText(sample)));
        f.dir.write("T100skem.dat", form.of(scoreSheetFileText(sample)));
        Tournament t;
        ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
        EXPECT_EQ(tournamentFileText(t, TournamentFile::MatchTable), matchTableFileText(sample));
        EXPECT_EQ(tournamentFileText(t, TournamentFile::ScoreSheet), scoreSheetFileText(sample));
        // A change after the opening shows in the texts.
        t.matchTable.set(1, ResultA, 1, 7);
        // One cell in each array is changed after opening, because a text taken over from the file
        // must be dropped at the first change, just like one that was built.
        t.scoreSheet.set(1, Points, 1, 7);
        EXPECT_EQ(tournamentFileText(t, TournamentFile::MatchTable), matchTableFileText(t));
        EXPECT_EQ(tournamentFileText(t, TournamentFile::ScoreSheet), scoreSheetFileText(t));
    }
}

TEST(StoreOpenTest, CodesThatAreNotFourLettersOrDigitsNeverReachTheFiles) {
    StoreFixture f;
    f.dir.write("Y143rund.dat", "0\r\n0\r\n0\r\n\"Y143\"\r\n0\r\n");
    for (const char* typed : {"../x", "ab", "..\\a", "Y14 ", "/etc", "Y14*"}) {
        SCOPED_TRACE(typed);
        f.dialogs.clearShown();
        Tournament t;
        EXPECT_EQ(OpenTournament(t, f.services, typed), OpenOutcome::Refused);
        ASSERT_EQ(f.dialogs.shown().size(), 1u);
        EXPECT_EQ(f.dialogs.shown()[0].text, " Unknown tournament code or wrong format");
        EXPECT_EQ(f.dialogs.beeps(), 1);
        EXPECT_FALSE(t.session.tournamentLoaded);
    }
    // Steps count changes made through the fixture's file system, not reads: the failure table
    // below expects 0 even after successful openings. What the tests put into the folder
    // themselves is not counted either. One check after the loop covers all the codes, as the
    // count is not reset in between.
    EXPECT_EQ(f.fs.steps(), 0);
}

// Every row of the failure table of the opening.
TEST(StoreOpenTest, FailureTable) {
    // A row names only what differs from the defaults: round 2 drawn, round 1 completed, nothing
    // missing or replaced, and a refusal. The named initializers must follow the order of the
    // members. The rows fix when a file may be missing: players and match table with both counters
    // at 0, the score sheet also at round 1 as long as no round is completed. A file that is there
    // but unreadable is refused even before the first draw.
    struct Case {
        const char* what;
        int currentRound = 2, roundsCompleted = 1;
        std::vector<const char*> missing = {};                           // suffixes removed
        std::vector<std::pair<const char*, const char*>> replaced = {};  // suffix, content
        OpenOutcome outcome = OpenOutcome::Refused;
        // Messages and titles are parallel lists: the loop below runs over the messages and uses
        // the same index in titles, so a row needs one title for each message, even if it is
        // empty.
        std::vector<std::string> messages = {};
        std::vector<std::string> titles = {};
        int beeps = 0;
        int players = 0;  // expected N when opened
    };
    const std::vector<std::string> unknown = {" Unknown tournament code or wrong format"};
    const std::vector<std::string> mustStop = {"Tournament setup not found\nThe program must stop"};
    const std::vector<std::string> fatal = {"Fatal error"};
    const Case cases[] = {
        {.what = "round state missing",
         .missing = {"rund"},
         .messages = unknown,
         .titles = {""},
         .beeps = 1},
        {.what = "round state unreadable",
         .replaced = {{"rund", "2\r\nx\r\n0\r\n\"T100\"\r\n0\r\n"}},
         .messages = unknown,
         .titles = {""},
         .beeps = 1},
        {.what = "round state too short",
         .replaced = {{"rund", "2\r\n1\r\n0\r\n"}},
         .messages = unknown,
         .titles = {""},
         .beeps = 1},
        {.what = "setup missing",
         .missing = {"fast"},
         .outcome = OpenOutcome::ProgramMustEnd,
         .messages = mustStop,
         .titles = fatal},
        {.what = "setup item 16 missing",
         .replaced = {{"fast",
                       "\"A\"\r\n\"\"\r\n8\r\n0\r\n3\r\n3\r\n1\r\n0\r\n6\r\n998\r\n8\r\n0\r\n0\r\n1"
                       "\r\n1\r\n"}},
         .outcome = OpenOutcome::ProgramMustEnd,
         .messages = mustStop,
         .titles = fatal},
        {.what = "setup with text for a number",
         .replaced = {{"fast",
                       "\"A\"\r\n\"\"\r\n\"8\"\r\n0\r\n3\r\n3\r\n1\r\n0\r\n6\r\n998\r\n8\r\n0\r\n0"
                       "\r\n1\r\n1\r\n\"\"\r\n"}},
         .outcome = OpenOutcome::ProgramMustEnd,
         .messages = mustStop,
         .titles = fatal},
        {.what = "players missing before the first draw",
         .currentRound = 0,
         .roundsCompleted = 0,
         .missing = {"delt"},
         .outcome = OpenOutcome::Opened},
        {.what = "players unreadable before the first draw",
         .currentRound = 0,
         .roundsCompleted = 0,
         .replaced = {{"delt", "1,\"A\",x,0,0,\"\"\r\n"}},
         .messages = {"File of players not found"},
         .titles = fatal,
         .beeps = 1},
        {.what = "players missing after the draw",
         .missing = {"delt"},
         .messages = {"File of players not found"},
         .titles = fatal,
         .beeps = 1},
        {.what = "match table missing before the first draw",
         .currentRound = 0,
         .roundsCompleted = 0,
         .missing = {"kamp"},
         .outcome = OpenOutcome::Opened,
         .players = 7},
        {.what = "match table missing after the draw",
         .missing = {"kamp"},
         .messages = {"Match file not found"},
         .titles = fatal,
         .beeps = 1,
         .players = 7},
        {.what = "match table too short",
         .replaced = {{"kamp", "1\r\n0\r\n"}},
         .messages = {"Match file not found"},
         .titles = fatal,
         .beeps = 1,
         .players = 7},
        {.what = "score sheet missing before a round is completed",
         .currentRound = 1,
         .roundsCompleted = 0,
         .missing = {"skem"},
         .outcome = OpenOutcome::Opened,
         .players = 7},
        {.what = "score sheet missing after round 1",
         .missing = {"skem"},
         .messages = {"Match records not found"},
         .titles = fatal,
         .beeps = 1,
         .players = 7},
        {.what = "match table and score sheet both missing",
         .missing = {"kamp", "skem"},
         .messages = {"Match file not found", "Match records not found"},
         .titles = {"Fatal error", "Fatal error"},
         .beeps = 2,
         .players = 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFixture f;
        Tournament sample = sampleTournament();
        // The counters are set before the files are written and the arrays keep the sample's
        // results, so the opening must judge by the counters in the round state file.
        sample.roundState.currentRound = c.currentRound;
        sample.roundState.roundsCompleted = c.roundsCompleted;
        f.writeTournament(sample);
        for (const char* suffix : c.missing) {
            std::filesystem::remove(f.dir.file(std::string("T100") + suffix + ".dat"));
        }
        for (auto [suffix, content] : c.replaced) {
            f.dir.write(std::string("T100") + suffix + ".dat", content);
        }
        Tournament t;
        EXPECT_EQ(OpenTournament(t, f.services, "T100"), c.outcome);
        // The count is asserted, not just expected, because the loop indexes the boxes shown and
        // would read past their end if there were too few. It also proves that no further box
        // appeared, and in the last row that the opening reports both missing files instead of
        // stopping at the first.
        ASSERT_EQ(f.dialogs.shown().size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(f.dialogs.shown()[i].text, c.messages[i]);
            EXPECT_EQ(f.dialogs.shown()[i].title, c.titles[i]);
            EXPECT_EQ(f.dialogs.shown()[i].icon, Icon::Critical);
            EXPECT_EQ(f.dialogs.shown()[i].buttons, Buttons::Ok);
        }
        EXPECT_EQ(f.dialogs.beeps(), c.beeps);
        EXPECT_EQ(t.session.tournamentLoaded, c.outcome == OpenOutcome::Opened);
        EXPECT_FALSE(f.dialogs.busy());
        if (c.outcome == OpenOutcome::Opened) {
            EXPECT_EQ(t.playerRecordCount(), c.players);
            if (c.players == 0) {
                // Without player records the arrays are sized by the capacity of 998, so that
                // players can still be enrolled.
                EXPECT_EQ(t.scoreSheet.count(), 998);
            }
        }
        // Opening never writes.
        EXPECT_EQ(f.fs.steps(), 0);
    }
}

// The two halves of a double tournament, each naming the other as its partner. T100 has completed
// 5 of 5 rounds, so T200 may be opened. T200 has no round drawn and two players of its own against
// seven in T100, so a takeover shows in both the count and the names. Tests change the members and
// write single files again to get other starting states.
struct DoubleFixture : StoreFixture {
    Tournament one = sampleTournament();
    Tournament two = sampleTournament();
    DoubleFixture() {
        one.roundState = {5, 5, 0, "T200", 0};
        one.setup.rounds = 5;
        writeTournament(one);
        two.code = "T200";
        two.roundState = {0, 0, 0, "T100", 2};
        two.players.resize(2);
        two.players[1].name = "Enrolled in two";
        // The copy of the sample brings results for rounds 1 and 2, which would not fit counters
        // that say nothing has been drawn, so both rounds are cleared in both arrays.
        for (int r = 1; r <= 2; ++r) two.matchTable.clearRound(r), two.scoreSheet.clearRound(r);
        writeTournament(two);
    }
};

TEST(StoreOpenTest, TournamentTwoTakesOverTournamentOnesPlayers) {
    DoubleFixture f;
    Tournament t;
    ASSERT_EQ(OpenTournament(t, f.services, "T200"), OpenOutcome::Opened);
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(t.playerRecordCount(), 7);
    EXPECT_EQ(t.roundState.half, 2);  // its own counters
    EXPECT_EQ(t.roundState.currentRound, 0);
    // The takeover is also written to disk during the opening: before it T200's file held two
    // players, and now it is byte for byte the file of T100.
    EXPECT_EQ(f.dir.read("T200delt.dat"), f.dir.read("T100delt.dat"));
    EXPECT_FALSE(t.session.playerListClosed);
    EXPECT_EQ(t.scoreSheet.count(), 998);
}

TEST(StoreOpenTest, TournamentTwoWaitsForTournamentOne) {
    DoubleFixture f;
    // Four rounds completed, while the setup already on disk still says 5, leave tournament 1 one
    // round short. Only its round state file needs to be written again.
    f.one.roundState = {4, 4, 0, "T200", 0};
    f.dir.write("T100rund.dat", roundStateFileText(f.one.roundState));
    const std::string before = f.dir.read("T200delt.dat");
    Tournament t;
    EXPECT_EQ(OpenTournament(t, f.services, "T200"), OpenOutcome::Refused);
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].text,
              "You do not have access to tournament 2 until tournament 1 is completed");
    EXPECT_EQ(f.dialogs.shown()[0].icon, Icon::Information);
    EXPECT_EQ(f.dialogs.shown()[0].title, "");
    EXPECT_EQ(f.dialogs.beeps(), 1);
    EXPECT_FALSE(t.session.tournamentLoaded);
    // The refusal comes before the takeover, so the players enrolled in T200 are still in its
    // file.
    EXPECT_EQ(f.dir.read("T200delt.dat"), before);
}

TEST(StoreOpenTest, TournamentTwoWithoutTournamentOneEndsTheProgram) {
    for (const char* missing : {"T100rund.dat", "T100fast.dat"}) {
        SCOPED_TRACE(missing);
        // A new fixture for each turn brings back the file removed in the turn before, so exactly
        // one of the two is missing at a time.
        DoubleFixture f;
        std::filesystem::remove(f.dir.file(missing));
        Tournament t;
        EXPECT_EQ(OpenTournament(t, f.services, "t200"), OpenOutcome::ProgramMustEnd);
        ASSERT_EQ(f.dialogs.shown().size(), 1u);
        EXPECT_EQ(f.dialogs.shown()[0].text,
                  "Data for tournament 1 not found\nThe program must stop");
        EXPECT_EQ(f.dialogs.shown()[0].title, "Double tournament, Fatal error");
        EXPECT_EQ(f.dialogs.shown()[0].icon, Icon::Critical);
        EXPECT_EQ(f.dialogs.beeps(), 1);
    }
    // A partner code that is no code never reaches the file system either, and a tournament 2
    // that names itself has no tournament 1 (it would wait on counters its save recounts).
    for (const char* partner : {"../", "t200"}) {
        SCOPED_TRACE(partner);
        DoubleFixture f;
        // The final 2 marks this as the second half, which is what makes the opening look for a
        // partner. The partner t200 differs from the tournament's own code only in case and must
        // still be recognized as the same.
        f.dir.write("T200rund.dat", std::string("2\r\n2\r\n0\r\n\"") + partner + "\"\r\n2\r\n");
        Tournament t;
        EXPECT_EQ(OpenTournament(t, f.services, "T200"), OpenOutcome::ProgramMustEnd);
    }
}

// --- RecountAndSave ---------------------------------------------------------------------------

TEST(StoreRecountTest, RecountsSavesAndClosesThePlayerListAfterRoundOne) {
    StoreFixture f;
    Tournament t = sampleTournament();
    // The counters are wiped although the arrays hold two rounds, so the values 2 and 1 expected
    // below can only come from the recount.
    t.roundState = {0, 0, 0, "T100", 0};
    t.session.playerListClosed = false;
    // This copy is taken before sizeArrays and keeps the sample's arrays. With the list open, t
    // gets arrays sized by the capacity, and the loops below bring over the cells that matter: 2
    // rounds, 3 tables and 7 players.
    Tournament closed = t;
    t.sizeArrays();
    for (int r = 1; r <= 2; ++r) {
        for (int table = 1; table <= 3; ++table) {
            // The loop over the items relies on TableNumber to ResultB being consecutive values,
            // five in all.
            for (int item = TableNumber; item <= ResultB; ++item) {
                t.matchTable.set(r, item, table, closed.matchTable.get(r, item, table));
            }
        }
        for (int p = 1; p <= 7; ++p) {
            t.scoreSheet.set(r, Opponent, p, closed.scoreSheet.get(r, Opponent, p));
            t.scoreSheet.set(r, Points, p, closed.scoreSheet.get(r, Points, p));
        }
    }
    ASSERT_TRUE(RecountAndSave(t, f.services));
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(t.roundState.currentRound, 2);
    EXPECT_EQ(t.roundState.roundsCompleted, 1);
    EXPECT_TRUE(t.session.playerListClosed);
    EXPECT_EQ(t.scoreSheet.count(), 7);
    EXPECT_EQ(t.standings.at(1).playerNumber, 7);
    // The arrays were sized for 998 players when the save began, yet the files match those of a
    // tournament with seven, so the unused room never reaches the disk.
    EXPECT_EQ(f.dir.read("T100kamp.dat"), testData("store/T100kamp.dat"));
    EXPECT_EQ(f.dir.read("T100skem.dat"), testData("store/T100skem.dat"));
    EXPECT_EQ(f.dir.read("T100rund.dat"), testData("store/T100rund.dat"));
    // A single tournament never writes the final totals, an unrated one no rating file.
    EXPECT_FALSE(f.dir.exists("T100slut.dat"));
    EXPECT_FALSE(f.dir.exists("RQRVT100.DAT"));
    EXPECT_FALSE(f.dialogs.busy());

    // Reopened after a restart, the arrays are sized by N, not 998.
    f.dir.write("T100fast.dat", setupFileText(t.setup));
    // The recount above was given no further files to save and wrote only the round data, so setup
    // and players are put in place by hand before the reopening.
    f.dir.write("T100delt.dat", playersFileText(t));
    Tournament again;
    ASSERT_EQ(OpenTournament(again, f.services, "T100"), OpenOutcome::Opened);
    EXPECT_EQ(again.scoreSheet.count(), 7);
    EXPECT_EQ(again.matchTable.count(), 4);
}

TEST(StoreRecountTest, DoubleTournamentWritesFinalTotalsOnceARoundIsCompleted) {
    StoreFixture f;
    Tournament t = sampleTournament();
    // A partner code other than the tournament's own is what makes it a double tournament and
    // brings the final totals file into the save.
    t.roundState.partnerCode = "T200";
    t.player(7).dropOutRound = 2;  // the leader dropped out
    ComputeStandings(t);           // as at the opening
    ASSERT_TRUE(RecountAndSave(t, f.services));
    const std::string totals = f.dir.read("T100slut.dat");
    EXPECT_EQ(totals, finalTotalsFileText(t));
    EXPECT_EQ(t.standings.at(1).playerNumber, 7);
    // The first line of the file is the player number of its first entry. Player 7 keeps rank 1 in
    // the standings but is left out of the file, so the file starts with the player at rank 2.
    EXPECT_EQ(totals.substr(0, totals.find("\r\n")),
              std::to_string(t.standings.at(2).playerNumber));

    StoreFixture g;
    Tournament fresh = sampleTournament();
    fresh.roundState.partnerCode = "T200";
    // With both rounds cleared the recount finds no round drawn, so no totals are due although the
    // partner code is that of a double tournament.
    fresh.matchTable.clearRound(1);
    fresh.matchTable.clearRound(2);
    ASSERT_TRUE(RecountAndSave(fresh, g.services));
    EXPECT_EQ(fresh.roundState.currentRound, 0);
    EXPECT_FALSE(g.dir.exists("T100slut.dat"));
}

TEST(StoreRecountTest, RatingFileListsCompletedRoundsWinnerFirst) {
    StoreFixture f;
    Tournament t = sampleTournament();
    t.setup.rated = 1;
    t.player(1).reservedNumber = 4711;
    t.player(2).memberNumber = "  12345";
    t.player(3).memberNumber = "JOE001";
    // Round 1: 1-2 3:0, 3-4 1:1, 5-6 0:3; round 2 not completed yet.
    ASSERT_TRUE(RecountAndSave(t, f.services));
    // A match gives one line: the winner's two-part identification is not used, only one number
    // for each player, then X for a draw or a blank. The reserved number is written bare and goes
    // before a member number, which is quoted and loses its leading blanks; a player with neither
    // gets an empty text.
    EXPECT_EQ(f.dir.read("RQRVT100.DAT"),
              "\"20240309\"\r\n"
              "4711,\"12345\",\" \"\r\n"
              "\"JOE001\",\"\",\"X\"\r\n"
              "\"\",\"\",\" \"\r\n");
    // A 2-1 win of the second player under points conversion puts him first.
    t.matchTable.set(2, ResultA, 1, 1);
    t.matchTable.set(2, ResultB, 1, 2);
    t.matchTable.set(2, ResultA, 2, 9);
    t.matchTable.set(2, ResultB, 2, 9);
    t.matchTable.set(2, ResultA, 3, 2);
    // All three tables now have results, so round 2 counts as completed and its lines join the
    // file in table order. Table 1 ended 1:2, so player 1, who sits second, is written first; the
    // equal results at table 2 give X and keep the seating order; table 3 lists its first player
    // as the winner.
    ASSERT_TRUE(RecountAndSave(t, f.services));
    const std::string text = f.dir.read("RQRVT100.DAT");
    EXPECT_NE(text.find("\r\n4711,\"\",\" \"\r\n\"\",\"JOE001\",\"X\"\r\n\"\",\"12345\",\" \"\r\n"),
              std::string::npos)
        << text;

    // Before any round is completed: the date line only.
    Tournament fresh = sampleTournament();
    fresh.setup.rated = 1;
    // A result of 0:0 counts as not yet reported. One such table keeps round 1 from being
    // completed, so the file, which held matches a moment ago, shrinks to its date line.
    fresh.matchTable.set(1, ResultA, 1, 0);
    fresh.matchTable.set(1, ResultB, 1, 0);
    ASSERT_TRUE(RecountAndSave(fresh, f.services));
    EXPECT_EQ(fresh.roundState.roundsCompleted, 0);
    EXPECT_EQ(f.dir.read("RQRVT100.DAT"), "\"20240309\"\r\n");
}

TEST(StoreRecountTest, RatingFileFailureHasItsOwnMessage) {
    StoreFixture f;
    Tournament t = sampleTournament();
    t.setup.rated = 1;
    // Count the steps of the tournament files' save, then fail every step after them.
    Tournament unrated = t;
    // The unrated copy goes through the same save without the rating file, so its step count is
    // the number of the last step before the rating file begins.
    unrated.setup.rated = 0;
    ASSERT_TRUE(RecountAndSave(unrated, f.services));
    const int saveSteps = f.fs.steps();
    // The folder is emptied because a save into a folder that already holds the files takes
    // different steps, and the count would no longer point at the start of the rating file. The
    // reset then starts the step count again from the beginning.
    std::filesystem::remove_all(f.dir.path());
    std::filesystem::create_directories(f.dir.path());
    f.fs.reset();
    f.fs.failFromStep(saveSteps + 1, ENOSPC);
    Tournament again = t;
    // The rating file is written after the tournament's own files and apart from them. Its failure
    // shows a box of its own but the save still succeeds, and the match table stays on disk.
    EXPECT_TRUE(RecountAndSave(again, f.services));
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].text,
              "File of rating adjusting match results not saved. System error.");
    EXPECT_EQ(f.dialogs.shown()[0].title, "");
    EXPECT_TRUE(f.dir.exists("T100kamp.dat"));
    EXPECT_FALSE(f.dir.exists("RQRVT100.DAT"));
}

TEST(StoreRecountTest, SaveAtEndWritesPlayersSetupAndRoundData) {
    StoreFixture f;
    Tournament t = sampleTournament();
    ASSERT_TRUE(SaveAtEnd(t, f.services));
    for (const char* suffix : {"fast", "delt", "kamp", "rund", "skem"}) {
        EXPECT_TRUE(f.dir.exists(std::string("T100") + suffix + ".dat")) << suffix;
    }
    StoreFixture g;
    Tournament empty;
    empty.code = "Y143";
    empty.roundState.partnerCode = "Y143";
    // The tournament was built by hand and never opened, so it has to be marked as loaded here.
    // With no players and no round drawn, the setup is saved but no empty players or match file is
    // made.
    empty.session.tournamentLoaded = true;
    empty.sizeArrays();
    ASSERT_TRUE(SaveAtEnd(empty, g.services));
    EXPECT_TRUE(g.dir.exists("Y143fast.dat"));
    EXPECT_FALSE(g.dir.exists("Y143delt.dat"));
    EXPECT_FALSE(g.dir.exists("Y143kamp.dat"));
}

}  // namespace
}  // namespace quorvane
