/*
 * Exercises the player register from the entry fields to the stored files: enrolment, change,
 * deletion and re-entry go through EnterRegister, which checks the entry, may ask or tell through
 * a dialog, updates the Tournament and, with Auto Save on, writes it to the folder. The fixture's
 * helpers share one Tournament, so open has to run before entries are built or a round is drawn.
 * Answers to dialogs are queued before the call that asks. Further tests cover made-up member
 * numbers, the grid rows, the transfer of a row to the fields and the focus rule for the member
 * field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "session/PlayerRegister.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// An open tournament in a scratch folder, with the scripted dialogs.
class RegisterFixture : public ::testing::Test, public test::Harness<test::FaultyFileSystem> {
protected:
    // Appends the players without clearing earlier ones, so a test that opens again in a loop
    // first assigns a fresh Tournament. Ratings and member numbers follow the player's number: in
    // a rated, sanctioned tournament player 2 has rating 1502 and member number DC1002.
    void open(bool rated, bool sanctioned, int players = 0) {
        t.code = "R100";
        t.roundState.partnerCode = "R100";
        t.setup.name = "Spring Open";
        t.setup.rated = rated ? 1 : 0;
        t.setup.sanctioned = sanctioned ? 1 : 0;
        t.setup.numberSystemName = sanctioned ? "DC-Number" : "";
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        t.sizeArrays();
        for (int p = 1; p <= players; ++p) {
            PlayerRecord record;
            record.number = p;
            record.name = "Player " + std::to_string(p);
            // An unrated tournament keeps 0, the same value that enrolment stores there.
            record.rating = rated ? 1500 + p : 0;
            record.memberNumber = sanctioned ? "DC" + std::to_string(1000 + p) : "";
            t.players.push_back(record);
        }
    }
    // Starts from resetEntry, so the entry already carries the next free number and must be built
    // after any enrolment that should come before it. An empty rating argument keeps the rating
    // resetEntry offers; to test a rating field without a number, pass a blank.
    PlayerEntry entry(std::string name, std::string member = "", std::string rating = "") {
        PlayerEntry e = resetEntry(t);
        e.name = std::move(name);
        e.member = std::move(member);
        if (!rating.empty()) e.rating = std::move(rating);
        return e;
    }
    EnterResult enrol(const PlayerEntry& e, bool autoSave = true) {
        return EnterRegister(t, services, RegisterMode::Enrol, e, autoSave);
    }
    // Takes the entry by value because the number offered for a new player is overwritten with the
    // number of the player to change. The caller's entry stays as it was.
    EnterResult change(PlayerEntry e, int p, bool autoSave = true) {
        e.number = std::to_string(p);
        return EnterRegister(t, services, RegisterMode::Change, e, autoSave);
    }
    // Round 1 paired 1-2, 3-4, ... and not completed.
    void drawRoundOne() {
        // Table n seats players 2n-1 and 2n, so with 8 players table 4 gets 7 and 8. The players
        // must be in place first, as the number of tables comes from the tournament.
        for (int table = 1; table <= t.tableCount(); ++table) {
            t.matchTable.set(1, TableNumber, table, table);
            t.matchTable.set(1, PlayerA, table, 2 * table - 1);
            t.matchTable.set(1, PlayerB, table, 2 * table);
        }
        // roundsCompleted is left alone: round 1 counts as drawn but not completed, the state in
        // which a late enrolment is still possible after a question.
        t.roundState.currentRound = 1;
    }

    Tournament t;
};

// An enrolment takes the number that resetEntry offered, and the offer then moves on by one. A
// dropOutRound of 0 marks a player who takes part.
TEST_F(RegisterFixture, FirstEnrolmentGetsNumberOneAndTheNextNumberIsOffered) {
    open(false, false);
    EXPECT_EQ(resetEntry(t).number, "1");
    EnterResult r = enrol(entry("Anna Berg"));
    ASSERT_EQ(r.status, EnterStatus::Done);
    EXPECT_EQ(r.player, 1);
    EXPECT_FALSE(r.full);
    ASSERT_EQ(t.playerRecordCount(), 1);
    EXPECT_EQ(t.player(1).number, 1);
    EXPECT_EQ(t.player(1).name, "Anna Berg");
    EXPECT_EQ(t.player(1).dropOutRound, 0);
    EXPECT_EQ(t.activePlayerCount(), 1);
    EXPECT_EQ(resetEntry(t).number, "2");
    EXPECT_TRUE(dialogs.shown().empty());
    // Auto Save wrote the players and the setup file.
    EXPECT_EQ(dir.read(t.files.players), playersFileText(t));
    // The expected text is built from the setup in memory, so the file must hold the state after
    // the enrolment, not the one before it.
    EXPECT_EQ(dir.read(t.files.setup), setupFileText(t.setup));
}

// With autoSave false both an enrolment and a change stay in memory, and neither file is created.
TEST_F(RegisterFixture, WithoutAutoSaveNothingIsWritten) {
    open(false, false);
    ASSERT_EQ(enrol(entry("Anna Berg"), false).status, EnterStatus::Done);
    ASSERT_EQ(change(entry("Anna Bergh"), 1, false).status, EnterStatus::Done);
    EXPECT_FALSE(dir.exists(t.files.players));
    EXPECT_FALSE(dir.exists(t.files.setup));
    EXPECT_EQ(t.player(1).name, "Anna Bergh");
}

// Walks the limits of each field: a name has 2 to 23 characters and is not blank, a rating is 1000
// to 9999, and a member number has 2 to 8 characters or is one of the shortcuts 1 and 2. The first
// bad field in the order name, member, rating is reported. Nothing is stored for a bad entry, and
// there is neither a box nor a beep.
TEST_F(RegisterFixture, FieldChecksSendTheFocusBackWithoutAMessage) {
    struct Case {
        const char* what;
        bool rated;
        bool sanctioned;
        std::string name;
        std::string member;
        std::string rating;
        // None means that the entry is accepted; other values name the field that must get the
        // focus.
        EntryField bad;
    };
    // Exactly 23 letters, the longest name allowed. The accented case swaps the first letter for a
    // two-byte one, making 24 bytes but still 23 characters, so a check that counted bytes would
    // fail here.
    const std::string name23 = "Abcdefghijklmnopqrstuvw";
    const Case cases[] = {
        {"one-character name", false, false, "A", "", "", EntryField::Name},
        {"empty name", false, false, "", "", "", EntryField::Name},
        {"name of blanks", false, false, "   ", "", "", EntryField::Name},
        {"23-character name", false, false, name23, "", "", EntryField::None},
        {"23 letters with accents", false, false, "\xc3\x85" + name23.substr(1), "", "",
         EntryField::None},
        {"double quote in name", false, false, "Ann \"Ace\" Lund", "", "", EntryField::Name},
        {"tab in name", false, false, "Ann\tLund", "", "", EntryField::Name},
        {"bytes that are not UTF-8", false, false, "Ann \xff", "", "", EntryField::Name},
        {"rating 999", true, false, "Anna", "", "999", EntryField::Rating},
        {"rating 1000", true, false, "Anna", "", "1000", EntryField::None},
        {"rating 9999", true, false, "Anna", "", "9999", EntryField::None},
        {"rating 10000", true, false, "Anna", "", "10000", EntryField::Rating},
        {"rating not a number", true, false, "Anna", "", "16a0", EntryField::Rating},
        {"rating empty", true, false, "Anna", "", " ", EntryField::Rating},
        {"member empty", false, true, "Anna", "", "", EntryField::Member},
        {"member one character", false, true, "Anna", "7", "", EntryField::Member},
        {"member 1", false, true, "Anna", "1", "", EntryField::None},
        {"member 2", false, true, "Anna", "2", "", EntryField::None},
        {"member two characters", false, true, "Anna", "77", "", EntryField::None},
        {"member eight characters", false, true, "Anna", "12345678", "", EntryField::None},
        {"member nine characters", false, true, "Anna", "123456789", "", EntryField::Member},
        {"member with a quote", false, true, "Anna", "12\"4", "", EntryField::Member},
        {"name checked before member", false, true, "A", "", "", EntryField::Name},
        {"member checked before rating", true, true, "Anna", "", "5", EntryField::Member},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh tournament the players of accepted cases would pile up and the record
        // counts below would be wrong.
        t = Tournament{};
        open(c.rated, c.sanctioned);
        dialogs.clearShown();
        EnterResult r = enrol(entry(c.name, c.member, c.rating));
        if (c.bad == EntryField::None) {
            EXPECT_EQ(r.status, EnterStatus::Done);
            ASSERT_EQ(t.playerRecordCount(), 1);
            // The name is stored as typed, accents included.
            EXPECT_EQ(t.player(1).name, c.name);
        } else {
            EXPECT_EQ(r.status, EnterStatus::BadField);
            EXPECT_EQ(r.field, c.bad);
            EXPECT_EQ(t.playerRecordCount(), 0);
        }
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.beeps(), 0);
    }
    // The field takes 23 characters; a longer text from the command line is refused.
    EXPECT_EQ(checkEntry(t, entry(name23 + "x", "DC1", "1600")), EntryField::Name);
}

// With three players, a number that is empty, not numeric or outside 1 to 3 gives Ignored rather
// than BadField. Mode None is ignored even for the existing player 2.
TEST_F(RegisterFixture, NumberFieldWithoutAPlayersNumberDoesNothing) {
    open(false, false, 3);
    struct Case {
        RegisterMode mode;
        std::string number;
    };
    const Case cases[] = {{RegisterMode::Enrol, ""},     {RegisterMode::Enrol, "x"},
                          {RegisterMode::Change, "0"},   {RegisterMode::Change, "4"},
                          {RegisterMode::Delete, ""},    {RegisterMode::Delete, "9"},
                          {RegisterMode::Reentry, "-1"}, {RegisterMode::None, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        PlayerEntry e = entry("New Name");
        e.number = c.number;
        // The name is valid in all cases, so Ignored can't come from a field check.
        EXPECT_EQ(EnterRegister(t, services, c.mode, e, true).status, EnterStatus::Ignored);
    }
    EXPECT_EQ(t.playerRecordCount(), 3);
    EXPECT_EQ(t.player(2).name, "Player 2");
    EXPECT_TRUE(dialogs.shown().empty());
}

// The typed rating has no effect in an unrated tournament: 2100 becomes 0 for a new player, and a
// change also clears a rating stored earlier.
TEST_F(RegisterFixture, UnratedPlayersGetRatingZeroAtEnrolmentAndChange) {
    open(false, false, 1);
    t.player(1).rating = 1750;  // left from a time the tournament was rated
    PlayerEntry e = entry("Bo Lind");
    e.rating = "2100";
    ASSERT_EQ(enrol(e).status, EnterStatus::Done);
    EXPECT_EQ(t.player(2).rating, 0);
    ASSERT_EQ(change(e, 1).status, EnterStatus::Done);
    EXPECT_EQ(t.player(1).rating, 0);
}

// For a player with a reserved number the typed 2350 is replaced by DefaultRating, while the same
// text is stored for a player without one. The reserved number itself survives the change.
TEST_F(RegisterFixture, ChangeOfAPlayerWithAReservedNumberGivesTheDefaultRating) {
    open(true, false, 2);
    t.player(2).reservedNumber = 4711;
    ASSERT_EQ(change(entry("Player Two", "", "2350"), 2).status, EnterStatus::Done);
    EXPECT_EQ(t.player(2).rating, DefaultRating);
    EXPECT_EQ(t.player(2).reservedNumber, 4711);
    ASSERT_EQ(change(entry("Player One", "", "2350"), 1).status, EnterStatus::Done);
    EXPECT_EQ(t.player(1).rating, 2350);
    // The rating field is still checked.
    EXPECT_EQ(change(entry("Player Two", "", "12"), 2).field, EntryField::Rating);
}

// Typing 1 draws from the JOE serial and typing 2 from the TEMP serial; the two count
// independently. A real number such as AB123 is stored as typed and moves neither.
TEST_F(RegisterFixture, MadeUpMemberNumbersFollowTheirSerials) {
    open(false, true);
    std::vector<std::string> given;
    for (const char* typed : {"1", "1", "2", "2", "AB123", "1"}) {
        ASSERT_EQ(enrol(entry("Member " + std::to_string(given.size()), typed)).status,
                  EnterStatus::Done);
        // A new player is appended, so the last record is the one just enrolled.
        given.push_back(t.players.back().memberNumber);
    }
    EXPECT_EQ(given, (std::vector<std::string>{"JOE001", "JOE002", "TEMP01", "TEMP02", "AB123",
                                               "JOE003"}));
    // Three JOE numbers and two TEMP numbers were given from serials starting at 1, which leaves 4
    // and 3 as the next ones.
    EXPECT_EQ(t.setup.nextForgottenSerial, 4);
    EXPECT_EQ(t.setup.nextNoNumberSerial, 3);
    // The serials are saved with the players.
    EXPECT_EQ(dir.read(t.files.setup), setupFileText(t.setup));
}

// TEMP has room for two digits. From 98 the shortcut gives TEMP98 and TEMP99, and with the serial
// at 100 it draws from the JOE serial instead, so 41 gives JOE041.
TEST_F(RegisterFixture, AfterTemp99TheNoNumberShortcutGivesJoeNumbers) {
    TournamentSetup setup;
    setup.nextNoNumberSerial = 98;
    setup.nextForgottenSerial = 41;
    EXPECT_EQ(MakeMemberNumber(setup, "2"), "TEMP98");
    EXPECT_EQ(MakeMemberNumber(setup, "2"), "TEMP99");
    EXPECT_EQ(MakeMemberNumber(setup, "2"), "JOE041");
    EXPECT_EQ(MakeMemberNumber(setup, "2"), "JOE042");
    EXPECT_EQ(MakeMemberNumber(setup, "1"), "JOE043");
    // The TEMP serial stops at 100 and isn't raised by the numbers taken from JOE. Those two and
    // the one for shortcut 1 bring the JOE serial from 41 to 44.
    EXPECT_EQ(setup.nextNoNumberSerial, 100);
    EXPECT_EQ(setup.nextForgottenSerial, 44);
    setup.nextForgottenSerial = 1000;
    // Three digits is the least width, not a limit: serial 1000 is written out in full. A text
    // other than a shortcut is returned unchanged.
    EXPECT_EQ(MakeMemberNumber(setup, "1"), "JOE1000");
    EXPECT_EQ(MakeMemberNumber(setup, "12"), "12");
}

// A shortcut typed in a change replaces the player's number with the next serial. Entering the
// number he already has keeps it and uses up no serial.
TEST_F(RegisterFixture, ChangeWithAShortcutGivesANewMadeUpNumber) {
    open(false, true, 2);
    ASSERT_EQ(change(entry("Player 1", "2"), 1).status, EnterStatus::Done);
    EXPECT_EQ(t.player(1).memberNumber, "TEMP01");
    ASSERT_EQ(change(entry("Player 2", "DC1002"), 2).status, EnterStatus::Done);
    EXPECT_EQ(t.player(2).memberNumber, "DC1002");
    EXPECT_EQ(t.setup.nextNoNumberSerial, 2);
    EXPECT_EQ(t.setup.nextForgottenSerial, 1);
}

TEST_F(RegisterFixture, LateEnrolmentCancelLeavesEverythingAsItWas) {
    open(false, false, 8);
    drawRoundOne();
    const Tournament before = t;
    // The answer is queued before the enrolment, because the question is asked inside that call.
    dialogs.answerNext(Button::Cancel);
    EnterResult r = enrol(entry("Late Comer"));
    EXPECT_EQ(r.status, EnterStatus::Stopped);
    // The fields are not to be reset after a Cancel, unlike what a finished enrolment may call
    // for.
    EXPECT_FALSE(r.resetFields);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownBox& box = dialogs.shown()[0];
    EXPECT_EQ(box.title, "Late enrolment");
    EXPECT_EQ(box.icon, Icon::Question);
    EXPECT_EQ(box.buttons, Buttons::OkCancel);
    EXPECT_EQ(box.text,
              "A new enrolment now means that you have\nto draw round 1 again and the match\n"
              "program will be deleted.\nPlease confirm.");
    EXPECT_EQ(t.playerRecordCount(), 8);
    EXPECT_EQ(t.roundState.currentRound, 1);
    // Table 4 still seats player 8, so the pairing was not touched before the answer came.
    EXPECT_EQ(t.matchTable.get(1, PlayerB, 4), 8);
    // Nothing was saved before this, so a round state file would mean that the cancelled enrolment
    // had written one.
    EXPECT_FALSE(dir.exists(t.files.roundState));
}

// After Ok the current round goes from 1 back to 0 and the table numbers and both players are
// zeroed for the four tables, before the new player is stored as number 9.
TEST_F(RegisterFixture, LateEnrolmentOkWipesRoundOnesPairingAndAddsThePlayer) {
    open(false, false, 8);
    drawRoundOne();
    t.matchTable.set(1, ResultA, 2, 6);
    t.matchTable.set(1, ResultB, 2, 0);
    dialogs.answerNext(Button::Ok);
    EnterResult r = enrol(entry("Late Comer"));
    ASSERT_EQ(r.status, EnterStatus::Done);
    EXPECT_EQ(r.player, 9);
    EXPECT_EQ(t.roundState.currentRound, 0);
    for (int table = 1; table <= 4; ++table) {
        SCOPED_TRACE(table);
        EXPECT_EQ(t.matchTable.get(1, TableNumber, table), 0);
        EXPECT_EQ(t.matchTable.get(1, PlayerA, table), 0);
        EXPECT_EQ(t.matchTable.get(1, PlayerB, table), 0);
    }
    // The results are left for the next draw to clear.
    EXPECT_EQ(t.matchTable.get(1, ResultA, 2), 6);
    // The first box is the question, the second the notice that the match program is gone.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "Match program for round 1 has been deleted");
    EXPECT_EQ(dialogs.shown()[1].icon, Icon::None);
    EXPECT_EQ(t.playerRecordCount(), 9);
    // The round state on disk agrees: round 1 is no longer drawn.
    EXPECT_EQ(dir.read(t.files.roundState), roundStateFileText(t.roundState));
}

// The write fails after the user has said Ok. The round, the pairing and the list of players must
// then be as before, or memory would disagree with the files on disk.
TEST_F(RegisterFixture, LateEnrolmentThatCannotBeSavedChangesNothing) {
    open(false, false, 8);
    drawRoundOne();
    fs.failing = true;
    dialogs.answerNext(Button::Ok);
    EnterResult r = enrol(entry("Late Comer"));
    EXPECT_EQ(r.status, EnterStatus::Stopped);
    EXPECT_EQ(t.roundState.currentRound, 1);
    EXPECT_EQ(t.matchTable.get(1, TableNumber, 3), 3);
    EXPECT_EQ(t.playerRecordCount(), 8);
    // The question comes first and the write error after it; the exact number of error boxes is
    // left open.
    ASSERT_GE(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown().back().icon, Icon::Critical);
}

// The limit is a completed round, not a drawn one: here no question is asked, the enrolment is
// stopped with a beep. The register stays open for changes of existing players.
TEST_F(RegisterFixture, EnrolmentIsClosedOnceARoundIsCompleted) {
    open(false, false, 8);
    t.roundState.currentRound = 1;
    t.roundState.roundsCompleted = 1;
    EXPECT_TRUE(enrolmentClosed(t));
    EnterResult r = enrol(entry("Too Late"));
    EXPECT_EQ(r.status, EnterStatus::Stopped);
    EXPECT_EQ(t.playerRecordCount(), 8);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Too late to enrol new players");
    EXPECT_EQ(dialogs.beeps(), 1);
    // Change still works.
    EXPECT_EQ(change(entry("Player Eight"), 8).status, EnterStatus::Done);
}

// Starts at 997 players, so the enrolment takes place 998. It still succeeds, with full set and an
// exclamation box; the next attempt is refused and its box has the information icon instead.
TEST_F(RegisterFixture, TakingTheLastPlaceShowsTheLimit) {
    open(false, false, ProgramCapacity - 1);
    EnterResult r = enrol(entry("Last One"), false);
    ASSERT_EQ(r.status, EnterStatus::Done);
    EXPECT_EQ(r.player, 998);
    EXPECT_TRUE(r.full);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownBox& box = dialogs.shown()[0];
    EXPECT_EQ(box.title, "Limit reached");
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_EQ(box.text, "Sorry, no more players\nMaximum 998 has been reached");
    EXPECT_EQ(dialogs.beeps(), 1);

    dialogs.clearShown();
    EXPECT_EQ(enrol(entry("One Too Many")).status, EnterStatus::Stopped);
    EXPECT_EQ(t.playerRecordCount(), 998);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
}

// Runs with and without a drawn round 1, since the limit must not get in the way in either state.
// The steps share one tournament and their order matters: the re-entry takes back the deletion of
// player 998 made just before.
TEST_F(RegisterFixture, AFullRegisterRefusesOnlyANewEnrolment) {
    // At 998 players a no-show must still be deleted, a typo mended and a deletion taken back.
    for (bool roundOneDrawn : {false, true}) {
        SCOPED_TRACE(roundOneDrawn ? "round 1 drawn" : "nothing drawn");
        t = Tournament{};
        dialogs.clearShown();
        open(false, false, ProgramCapacity);
        if (roundOneDrawn) drawRoundOne();
        // Looks through the titles of all boxes, as a step may show others that are allowed.
        auto limitShown = [&] {
            for (const ShownBox& box : dialogs.shown()) {
                if (box.title == "Limit reached") return true;
            }
            return false;
        };
        struct Step {
            const char* what;
            RegisterMode mode;
            int player;
            // Tells from the player's record whether the step had its effect; Done alone would not
            // prove it.
            std::function<bool(const PlayerRecord&)> holds;
        } steps[] = {
            {"change", RegisterMode::Change, 500,
             [](const PlayerRecord& p) { return p.name == "Renamed Player"; }},
            {"delete", RegisterMode::Delete, 998,
             [](const PlayerRecord& p) { return p.dropOutRound != 0; }},
            {"re-entry", RegisterMode::Reentry, 998,
             [](const PlayerRecord& p) { return p.dropOutRound == 0; }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            dialogs.clearShown();
            // An Ok stands ready for a step that asks for confirmation. The boxes are not counted
            // here, only searched for the limit.
            dialogs.answerNext(Button::Ok);
            PlayerEntry e = entry("Renamed Player");
            // Replaces the number offered for a new player by that of the player the step is
            // about.
            e.number = std::to_string(step.player);
            EnterResult r = EnterRegister(t, services, step.mode, e, true);
            EXPECT_EQ(r.status, EnterStatus::Done);
            EXPECT_FALSE(r.full);
            EXPECT_FALSE(limitShown());
            EXPECT_TRUE(step.holds(t.player(step.player)));
            // A deletion marks the record and keeps it, so the count stays at 998 and no place
            // becomes free.
            EXPECT_EQ(t.playerRecordCount(), ProgramCapacity);
        }
        EXPECT_NE(dir.read(t.files.players).find("500,\"Renamed Player\""), std::string::npos);

        dialogs.clearShown();
        EXPECT_EQ(enrol(entry("One Too Many")).status, EnterStatus::Stopped);
        EXPECT_EQ(t.playerRecordCount(), ProgramCapacity);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Limit reached");
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
    }
}

// The heading of the member column is cut to seven characters, DC-Numbers to DC-Numb. A player who
// has dropped out shows Deleted in place of his member number.
TEST_F(RegisterFixture, GridRowsShowWhatTheTournamentKeeps) {
    open(true, true, 3);
    t.setup.numberSystemName = "DC-Numbers";
    t.player(2).dropOutRound = DeletedBeforeStart;
    t.player(3).dropOutRound = 4;
    EXPECT_EQ(registerHeadings(t), (std::vector<std::string>{"No.", "Name", "Rating", "DC-Numb"}));
    EXPECT_EQ(registerRow(t, 1), (std::vector<std::string>{"1", "Player 1", "1501", "  DC1001"}));
    EXPECT_EQ(registerRow(t, 2), (std::vector<std::string>{"2", "Player 2", "1502", "Deleted"}));
    // With true as the third argument the row of a player deleted before the start is blank, while
    // one who dropped out in round 4 keeps his row.
    EXPECT_EQ(registerRow(t, 2, true), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(registerRow(t, 3, true),
              (std::vector<std::string>{"3", "Player 3", "1503", "Deleted"}));

    // Neither rated nor sanctioned: both columns stay in the grid with empty texts, so a row has
    // four cells in either case.
    Tournament plain;
    plain.players.push_back({1, "Solo", 0, 0, 0, ""});
    EXPECT_EQ(registerHeadings(plain), (std::vector<std::string>{"No.", "Name", "", ""}));
    EXPECT_EQ(registerRow(plain, 1), (std::vector<std::string>{"1", "Solo", "", ""}));

    // The top row is the row number less 12 and not below 0: row 12 still fits without scrolling,
    // 13 moves the grid by one and 999 gives 987.
    EXPECT_EQ(registerTopRow(12), 0);
    EXPECT_EQ(registerTopRow(13), 1);
    EXPECT_EQ(registerTopRow(999), 987);
}

// A grid row is turned back into entry fields. The member number comes without the two leading
// blanks that the grid puts before it.
TEST_F(RegisterFixture, TransferOfARowFillsTheFields) {
    open(true, true, 3);
    t.player(3).dropOutRound = 2;
    t.player(3).memberNumber = "DC77";
    auto first = transferRow(t, 1, registerRow(t, 1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, "1");
    EXPECT_EQ(first->name, "Player 1");
    EXPECT_EQ(first->rating, "1501");
    EXPECT_EQ(first->member, "DC1001");
    // A dropped-out player's row shows "Deleted": his stored number is transferred.
    auto dropped = transferRow(t, 3, registerRow(t, 3, true));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->member, "DC77");
    // With three players, 4 and 0 are outside the register and give no entry.
    EXPECT_FALSE(transferRow(t, 4, {}));
    EXPECT_FALSE(transferRow(t, 0, {}));
}

// Three things must hold together: the mode is Change, the number is that of an existing player,
// and the tournament is sanctioned. Each false case below breaks one of them.
TEST_F(RegisterFixture, MemberFieldTakesTheFocusOnlyForAChangeOfAPlayer) {
    open(false, true, 3);
    EXPECT_TRUE(memberFieldTakesFocus(t, RegisterMode::Change, "3"));
    EXPECT_FALSE(memberFieldTakesFocus(t, RegisterMode::Change, "4"));
    EXPECT_FALSE(memberFieldTakesFocus(t, RegisterMode::Change, ""));
    EXPECT_FALSE(memberFieldTakesFocus(t, RegisterMode::Enrol, "3"));
    t.setup.sanctioned = 0;
    EXPECT_FALSE(memberFieldTakesFocus(t, RegisterMode::Change, "3"));
}

}  // namespace
}  // namespace quorvane
