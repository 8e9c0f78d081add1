/*
 * Checks which damaged or edited file sets of a tournament OpenTournament accepts and which it
 * refuses, and that a refusal leaves the folder untouched. damagedSets() builds a table of changes
 * to the sample tournament with the message expected for them, and the first test writes, damages
 * and opens a set per entry. Later tests cover trailing bytes, the hand-over of players between
 * two linked tournaments, mixed text encodings and the range of the rating sum. The order of
 * writing matters throughout: a valid set goes to disk first, then single files are overwritten,
 * so that the intended damage is the only fault.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestSupport.h"
#include "results/Results.h"

namespace quorvane {
namespace {

using test::sampleTournament;
using test::StoreFixture;

// With the line "1" this fills a whole match table file with ones, so round 1, table 1 reads as
// player 1 against player 1.
std::string lines(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

std::string playersFile(const Tournament& t) { return playersFileText(t); }

// The sample tournament T100 (round 1 completed, round 2 drawn without results), changed by
// `change` and written; then `files` replace whole files by suffix.
struct DamagedSet {
    // Shown by SCOPED_TRACE when a case fails, so it should tell the cases apart.
    const char* what;
    // May be empty, written {}; the test checks for that before calling, since calling an empty
    // std::function throws std::bad_function_call.
    std::function<void(Tournament&)> change;
    // Applied after the changed tournament is on disk, so an entry here wins over `change` for
    // that file. The suffix "delt" becomes T100delt.dat.
    std::vector<std::pair<const char*, std::string>> files;
    // The message of the refusal, all its lines; empty: the tournament opens.
    std::string refusal;
};

// One text serves for every fault of the players file: no records, too few, half a record or too
// many.
const std::string PlayersRefusal = "File of players not found";

// The fixed first line says which file is at fault, the second names the round and the table or
// player where the disagreement was found.
std::string matchRefusal(const std::string& line) { return "Match file not found\n" + line; }

// Refused sets come first, then the sets that must open. A refusal is compared as a whole text, so
// rewording a message in the program means changing it here too. When a check is tightened, the
// second group shows whether it now rejects legitimate files.
std::vector<DamagedSet> damagedSets() {
    const Tournament sample = sampleTournament();
    const std::string players = playersFile(sample);
    std::string overCapacity;
    // The loop runs to one past the capacity with records that are well formed and numbered in
    // order, so their count is the only thing wrong.
    for (int p = 1; p <= ProgramCapacity + 1; ++p) {
        overCapacity += std::to_string(p) + ",\"P\",0,0,0,\"\"\r\n";
    }
    return {
        // The players file that lost its records.
        {"empty players file with round 2 drawn", {}, {{"delt", ""}}, PlayersRefusal},
        {"players file of blank lines with round 2 drawn",
         {},
         {{"delt", "\r\n\r\n  \r\n"}},
         PlayersRefusal},
        {"one player record with round 2 drawn",
         {},
         {{"delt", players.substr(0, players.find("\r\n") + 2)}},
         PlayersRefusal},
        {"unreadable players file before the first draw",
         [](Tournament& t) {
             // Puts the tournament before its first draw. An empty players file opens in this
             // state, as a later case shows, but one that holds half a record must still be
             // refused.
             t.roundState = {0, 0, 0, "T100", 0};
         },
         {{"delt", players + "8,\"Half a record\r\n"}},
         PlayersRefusal},
        {"more player records than the capacity", {}, {{"delt", overCapacity}}, PlayersRefusal},
        // Match tables that are not one tournament's.
        {"a match table of 1 lines",
         {},
         {{"kamp", lines("1", 3 * 5 * 8 + 1000)}},
         matchRefusal("Round 1, table 1: player 1 meets himself")},
        {"a player at two tables",
         [](Tournament& t) { t.matchTable.set(2, PlayerB, 3, 1); },
         {},
         matchRefusal("Round 2, table 3: player 1 is at table 1 too")},
        {"a table with another table's number",
         [](Tournament& t) { t.matchTable.set(2, TableNumber, 2, 3); },
         {},
         matchRefusal("Round 2, table 2: the table is numbered 3")},
        {"a numbered table without its second player",
         [](Tournament& t) { t.matchTable.set(2, PlayerB, 2, 0); },
         {},
         matchRefusal(
             "Round 2, table 2: the players 6 and 0 are not both players of the tournament")},
        {"a result that is not two digits",
         [](Tournament& t) {
             // The third argument is a table number in the match table but a player number in the
             // score sheet. Both get 12, so the two files agree and the refusal can only come from
             // the size of the result.
             t.matchTable.set(1, ResultA, 1, 12);
             t.scoreSheet.set(1, Points, 1, 12);
         },
         {},
         matchRefusal("Round 1, table 1: the result 12-0 is not two digits")},
        // The match table and the score sheet of different saves.
        {"a result in the match table only",
         [](Tournament& t) { t.matchTable.set(2, ResultA, 1, 3); },
         {},
         matchRefusal("Round 2, table 1: the result is in the match table but not in the score "
                      "sheet")},
        {"a result in the score sheet only",
         [](Tournament& t) {
             // Players 6 and 3 sit at table 2 of round 2. They are named as each other's
             // opponents, so the opponent check passes and the points 6 and 3 without a result are
             // what is refused.
             t.scoreSheet.set(2, Opponent, 6, 3);
             t.scoreSheet.set(2, Opponent, 3, 6);
             t.scoreSheet.set(2, Points, 6, 6);
             t.scoreSheet.set(2, Points, 3, 3);
         },
         {},
         matchRefusal("Round 2, table 2: the score sheet has points for a table without a "
                      "result in the match table")},
        {"a score sheet opponent who is not at the table",
         [](Tournament& t) { t.scoreSheet.set(1, Opponent, 1, 3); },
         {},
         matchRefusal(
             "Round 1, table 1: the score sheet gives player 1 the opponent 3 instead of 2")},
        {"a seated player with the bye",
         [](Tournament& t) { t.scoreSheet.set(1, Opponent, 2, ByeMarker); },
         {},
         matchRefusal(
             "Round 1, table 1: the score sheet gives player 2 the opponent 999 instead of 1")},
        {"the bye player given an opponent",
         [](Tournament& t) { t.scoreSheet.set(1, Opponent, 7, 5); },
         {},
         matchRefusal(
             "Round 1, player 7: the score sheet gives the opponent 5, but the player has no "
             "table")},
        {"points that are not the digits under plain scoring",
         [](Tournament& t) { t.scoreSheet.set(1, Points, 1, 2); },
         {},
         matchRefusal("Round 1, table 1: the score sheet's points are not those of the result "
                      "(result 3-0, points 2 and 0)")},
        {"a stored 0-0 with points",
         [](Tournament& t) {
             // The digits 9-9 stand for a 0-0 in the file. Players 3 and 4 then have equal points,
             // 1 and 1, yet the set is refused because this result must not carry points under
             // plain scoring.
             t.matchTable.set(1, ResultA, 2, 9);
             t.matchTable.set(1, ResultB, 2, 9);
             t.scoreSheet.set(1, Points, 3, 1);
             t.scoreSheet.set(1, Points, 4, 1);
         },
         {},
         matchRefusal("Round 1, table 2: the score sheet's points are not those of the result "
                      "(result 9-9, points 1 and 1)")},
        {"a converted draw with unequal points",
         [](Tournament& t) {
             // With conversion on, the points need not be the digits of the result, but a draw
             // must still give both players the same: 5 and 4 for a 1-1 is refused, while 5 and 5
             // opens in a later case.
             t.setup.pointsConversion = 1;
             t.scoreSheet.set(1, Points, 3, 5);
             t.scoreSheet.set(1, Points, 4, 4);
         },
         {},
         matchRefusal("Round 1, table 2: a drawn match gave its players unequal points (result "
                      "1-1, points 5 and 4)")},
        {"a converted 2-0 whose loser has points",
         [](Tournament& t) {
             t.setup.pointsConversion = 1;
             // Only the first digit is changed; the sample's 3-0 already has 0 for the second,
             // which makes the result 2-0.
             t.matchTable.set(1, ResultA, 1, 2);
             t.scoreSheet.set(1, Points, 1, 10);
             t.scoreSheet.set(1, Points, 2, 1);
         },
         {},
         matchRefusal("Round 1, table 1: the loser of 2-0 has points (result 2-0, points 10 and "
                      "1)")},

        // Sets that must keep opening.
        {"as written", {}, {}, ""},
        {"players file with a trailing blank line", {}, {{"delt", players + "\r\n"}}, ""},
        {"players file with trailing blanks", {}, {{"delt", players + "   \r\n  "}}, ""},
        {"players file ended by Ctrl-Z", {}, {{"delt", players + "\x1A"}}, ""},
        {"players file with blank lines, blanks and Ctrl-Z",
         {},
         {{"delt", players + "\r\n \t\r\n\r\n\x1A"}},
         ""},
        {"empty players file before the first draw",
         [](Tournament& t) {
             t.roundState = {0, 0, 0, "T100", 0};
         },
         {{"delt", ""}},
         ""},
        {"point values changed after results",
         [](Tournament& t) {
             // Only the settings change; the recorded results and points stay as they were saved.
             // Opening must not hold old points against the present values.
             t.setup.pointsWonDuel = 2;
             t.setup.pointsDraw = 1;
             t.setup.duelsPerMatch = 4;
         },
         {},
         ""},
        {"bye points changed with the current round's bye kept",
         [](Tournament& t) { t.setup.pointsBye = 9; },
         {},
         ""},
        {"converted points of values changed since",
         [](Tournament& t) {
             // The settings now say 7, 3 and 4, while the points stored below are 8 and 2 for the
             // 2-1 and 5 each for the 1-1. The set must open, so converted points are judged by
             // their pattern and not recomputed.
             t.setup.pointsConversion = 1;
             t.setup.pointsWin21 = 7;
             t.setup.pointsLoss12 = 3;
             t.setup.pointsDraw = 4;
             RecordResult(t, 1, 1, 2, 1);  // 8 and 2 under the values of then
             // Set after RecordResult, so that the 8 and 2 stand whatever points it stored itself.
             t.scoreSheet.set(1, Points, 1, 8);
             t.scoreSheet.set(1, Points, 2, 2);
             RecordResult(t, 1, 2, 1, 1);
             t.scoreSheet.set(1, Points, 3, 5);
             t.scoreSheet.set(1, Points, 4, 5);
             RecordResult(t, 1, 3, 0, 2);
         },
         {},
         ""},
        {"a typed 0-0 and a typed 9-9 under free scoring",
         [](Tournament& t) {
             // The same 9-9 that is refused with points under plain scoring must open here, along
             // with a 0-0, when both are entered through RecordResult.
             t.setup.pointsWonDuel = 9;
             RecordResult(t, 1, 1, 0, 0);
             RecordResult(t, 1, 2, 9, 9);
         },
         {},
         ""},
        {"opponents kept after the results of round 2 were deleted",
         [](Tournament& t) {
             // Recording and then clearing the digits and points leaves the opponents of players 7
             // and 1 in the score sheet. Opponents alone are accepted; it is points without a
             // result that cause a refusal.
             RecordResult(t, 2, 1, 3, 3);
             t.matchTable.set(2, ResultA, 1, 0);
             t.matchTable.set(2, ResultB, 1, 0);
             t.scoreSheet.set(2, Points, 7, 0);
             t.scoreSheet.set(2, Points, 1, 0);
         },
         {},
         ""},
        {"a dropped-out player without a table in round 2",
         [](Tournament& t) {
             t.player(5).dropOutRound = 2;
             // Opponent 0 means no opponent at all and differs from the bye marker 999, so player
             // 5 has neither a table nor a bye in round 2.
             t.scoreSheet.set(2, Opponent, 5, 0);
             t.scoreSheet.set(2, Points, 5, 0);
         },
         {},
         ""},
    };
}

// Runs each entry in a fixture of its own, so no file, dialog or beep carries over to the next.
TEST(OpeningChecksTest, DamagedFileSetsAreRefusedAndLeftAsTheyWere) {
    for (const DamagedSet& c : damagedSets()) {
        SCOPED_TRACE(c.what);
        StoreFixture f;
        Tournament written = sampleTournament();
        if (c.change) c.change(written);
        f.writeTournament(written);
        for (const auto& [suffix, bytes] : c.files) {
            f.dir.write(std::string("T100") + suffix + ".dat", bytes);
        }
        // Taken after the damage is done, so the comparison at the end also proves that opening
        // did not repair or tidy the damaged file.
        const auto before = f.snapshot();
        Tournament t;
        const OpenOutcome outcome = OpenTournament(t, f.services, "T100");
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome, OpenOutcome::Opened);
            EXPECT_TRUE(f.dialogs.shown().empty())
                << (f.dialogs.shown().empty() ? "" : f.dialogs.shown()[0].text);
            // With an empty players file before the first draw no players are loaded, and the
            // tables are then not compared with the ones written.
            if (t.playerRecordCount() > 0) {
                EXPECT_EQ(matchTableFileText(t), matchTableFileText(written));
                EXPECT_EQ(scoreSheetFileText(t), scoreSheetFileText(written));
            }
        } else {
            EXPECT_EQ(outcome, OpenOutcome::Refused);
            EXPECT_FALSE(t.session.tournamentLoaded);
            // An ASSERT, because the lines below index the first dialog and would read past the
            // end if none was shown.
            ASSERT_EQ(f.dialogs.shown().size(), 1u);
            EXPECT_EQ(f.dialogs.shown()[0].text, c.refusal);
            EXPECT_EQ(f.dialogs.shown()[0].title, "Fatal error");
            EXPECT_EQ(f.dialogs.shown()[0].icon, Icon::Critical);
            EXPECT_EQ(f.dialogs.beeps(), 1);
        }
        // Opening writes nothing, whether it opens or refuses.
        EXPECT_EQ(f.fs.steps(), 0);
        EXPECT_EQ(f.snapshot(), before);
    }
}

// What an editor leaves after the last item of a file is passed over; an item the layout
// allows to be empty stays an item (item 16 of a 16-item setup file is the event number).
TEST(OpeningChecksTest, WhatFollowsTheLastItemIsPassedOver) {
    // A blank line, a line of blanks, another blank line and Ctrl-Z, the old DOS end-of-file mark,
    // in one string.
    const std::string tail = "\r\n  \r\n\r\n\x1A";
    const Tournament sample = sampleTournament();
    std::string sixteen = setupFileText(sample.setup);
    // Cuts the setup text after the empty event number: the 4 covers its two quotes and the CR LF.
    // The empty item is now the last one and must not be mistaken for trailing blanks.
    sixteen = sixteen.substr(0, sixteen.find("\"\"\r\n10\r\n") + 4);
    struct Case {
        const char* suffix;
        std::string bytes;
    };
    const Case cases[] = {
        {"rund", roundStateFileText(sample.roundState) + tail},
        {"fast", setupFileText(sample.setup) + tail},
        {"fast", sixteen + "\r\n\r\n" + tail},
        {"delt", playersFileText(sample) + tail},
        {"kamp", matchTableFileText(sample) + tail},
        {"skem", scoreSheetFileText(sample) + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        StoreFixture f;
        f.writeTournament(sample);
        // One file at a time is replaced in an otherwise valid set, so a failure points at the
        // reader of that file.
        f.dir.write(std::string("T100") + c.suffix + ".dat", c.bytes);
        Tournament t;
        ASSERT_EQ(OpenTournament(t, f.services, "T100"), OpenOutcome::Opened);
        EXPECT_TRUE(f.dialogs.shown().empty());
        EXPECT_EQ(t.setup.eventNumber, "");
        EXPECT_EQ(t.setup.name, "Spring Open");
        EXPECT_EQ(playersFileText(t), playersFileText(sample));
        EXPECT_EQ(matchTableFileText(t), matchTableFileText(sample));
        EXPECT_EQ(scoreSheetFileText(t), scoreSheetFileText(sample));
    }
    // Three numbers make one entry, so six give two entries, and the second one starts with player
    // number 1.
    const std::string totals = "3\r\n12\r\n20\r\n1\r\n9\r\n15\r\n";
    auto read = parseFinalTotalsText(totals + tail);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].playerNumber, 1);
    // A seventh number is neither blank nor a full entry of three, so the whole text is refused
    // instead of the extra item being dropped.
    EXPECT_FALSE(parseFinalTotalsText(totals + "7\r\n"));
}

// Tournament 2 takes tournament 1's players only once its own files are known good: a refused
// opening leaves its players file as it was.
TEST(OpeningChecksTest, TournamentTwoTakesNoPlayersOverWhenItsFilesDisagree) {
    StoreFixture f;
    Tournament one = sampleTournament();
    // All five rounds are completed and the state names T200, while T200's own state names T100 in
    // return. The two tournaments are thereby linked in both directions.
    one.roundState = {5, 5, 0, "T200", 0};
    one.setup.rounds = 5;
    f.writeTournament(one);
    Tournament two = sampleTournament();
    two.code = "T200";
    two.roundState = {0, 0, 0, "T100", 2};
    f.writeTournament(two);
    f.dir.write("T200delt.dat", "1,\"Only\",0,0,0,\"\"\r\n2,\"Half");
    Tournament t;
    EXPECT_EQ(OpenTournament(t, f.services, "T200"), OpenOutcome::Opened);
    // Its own unreadable players file is not read at all: tournament 1's list replaces it.
    EXPECT_EQ(f.dir.read("T200delt.dat"), playersFileText(one));
    // The first opening replaced this file with tournament 1's list, so the damage is put back
    // before the second attempt. This time tournament 1's list is broken too and cannot replace
    // it.
    f.dir.write("T200delt.dat", "1,\"Only\",0,0,0,\"\"\r\n2,\"Half");
    f.dir.write("T100delt.dat", "1,\"Half");
    // Without this, dialogs from the first opening would count towards the single one expected
    // below.
    f.dialogs.clearShown();
    Tournament again;
    EXPECT_EQ(OpenTournament(again, f.services, "T200"), OpenOutcome::Refused);
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].text, PlayersRefusal);
    EXPECT_EQ(f.dir.read("T200delt.dat"), "1,\"Only\",0,0,0,\"\"\r\n2,\"Half");
}

// Each line of a players file is decoded on its own: a file edited by two programs keeps its
// UTF-8 names and reads the Windows-1252 ones as such.
TEST(OpeningChecksTest, PlayersFileOfMixedEncodingsIsDecodedLineByLine) {
    // A hex escape in C++ takes in every hex digit that follows it, so a name with a letter from a
    // to f right after an escaped byte would need its literal split there.
    const std::string file =
        "1,\"J\xc3\xb8rgen \xc3\x85se\",0,0,0,\"\"\r\n"  // UTF-8
        "2,\"S\xf8ren \xc6rtebjerg\",0,0,0,\"\"\r\n"     // Windows-1252
        "3,\"\x80 Euro\",0,0,0,\"\"\r\n";                // Windows-1252 euro sign
    auto players = parsePlayersText(file);
    ASSERT_TRUE(players);
    ASSERT_EQ(players->size(), 3u);
    EXPECT_EQ((*players)[0].name, "J\xc3\xb8rgen \xc3\x85se");
    // The single bytes F8 and C6 become the two-byte UTF-8 forms C3 B8 and C3 86, while the first
    // record's bytes pass through unchanged and are not encoded twice.
    EXPECT_EQ((*players)[1].name, "S\xc3\xb8ren \xc3\x86rtebjerg");
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this tells
    // the two decodings apart.
    EXPECT_EQ((*players)[2].name, "\xe2\x82\xac Euro");
}

TEST(OpeningChecksTest, RatingSumIsRangeChecked) {
    struct Case {
        const char* sum;
        bool read;
    };
    // The upper limit lies between 32701866 and 32703000, and negative sums are allowed down to at
    // least -32702464. The values 1e300 and -1e20 exceed even a 64-bit integer and must be
    // refused, not converted.
    const Case cases[] = {{"0", true},         {"6450", true},      {"32701866", true},
                          {"-32702464", true}, {"32703000", false}, {"1e300", false},
                          {"-1e20", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        auto state =
            parseRoundStateText(std::string("1\r\n0\r\n") + c.sum + "\r\n\"T100\"\r\n0\r\n");
        // The other four items are the same valid ones in each case, so the sum alone decides
        // whether the text is read.
        EXPECT_EQ(state.has_value(), c.read);
    }
}

}  // namespace
}  // namespace quorvane
