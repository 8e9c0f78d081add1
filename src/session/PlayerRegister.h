#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/RegisterGrid.h"

namespace quorvane {

// The four modes of the player register; None when the director's option was taken away (after
// a refused deletion or a cancelled re-entry) and no mode is chosen yet.
enum class RegisterMode { None, Enrol, Change, Delete, Reentry };

// The entry fields of the register as typed: Text1 .. Text4.
struct PlayerEntry {
    std::string number;  // Text1: the player number
    std::string name;    // Text2
    std::string member;  // Text3: member number (sanctioned tournaments)
    std::string rating;  // Text4: rating (rated tournaments)
};

// An entry field, to which the focus goes back when it holds a bad value.
enum class EntryField { None, Number, Name, Member, Rating };

// Longest texts the entry fields take.
inline constexpr int NumberFieldLength = 3;
inline constexpr int NameFieldLength = 23;
inline constexpr int MemberFieldLength = 8;
inline constexpr int RatingFieldLength = 4;
inline constexpr int LowestRating = 1000;

// What "&Enter" did, for the front end to show.
enum class EnterStatus {
    Ignored,   // the number field holds no number (or no player's): nothing happened
    BadField,  // a field failed its check: the focus goes back to `field`, no message
    Stopped,   // a confirmation was cancelled, a refusal or a failed save stopped it
    Done       // carried out
};

struct EnterResult {
    EnterStatus status = EnterStatus::Ignored;
    EntryField field = EntryField::None;
    // The player enrolled, changed, deleted or re-entered.
    int player = 0;
    // Stopped: the mode's option is deselected (no mode chosen).
    bool deselectMode = false;
    // Stopped: the entry fields are reset (ResetEntryFields); otherwise they keep their contents.
    bool resetFields = false;
    // Done: an enrolment took the last place; the limit message has been shown and the register
    // closes.
    bool full = false;
    // Done: the mode's action was refused with a message ("Re-entry NOT accepted").
    bool refused = false;
    // Done: the player's grid row changed.
    bool rowChanged = false;
    // Done: the round in progress was wiped (it has to be drawn again).
    bool roundWiped = false;
};

// --- The grid ---------------------------------------------------------------------------------

// The grid's rows are made in reports/RegisterGrid.h.

// --- Entry fields ----------------------------------------------------------------------------

// ResetEntryFields: the next number N + 1, empty name and member number, DefaultRating (rated).
PlayerEntry resetEntry(const Tournament& tournament);

// The fields a click on grid row r fills (the row's cells as shown): number r, the name and the
// rating of the row, and the member number without its leading blanks (his stored member number
// when the row shows "Deleted"). nullopt when r is not a player's row.
std::optional<PlayerEntry> transferRow(const Tournament& tournament, int r,
                                       const std::vector<std::string>& rowCells);

// The player number in the number field, when it holds a number at all.
std::optional<int> numberInField(const std::string& text);

// Checks the fields of an enrolment or change, in order: name, member number (sanctioned),
// rating (rated). Returns the first bad field, or EntryField::None. Texts that cannot be stored
// in the players file (a double quote, a control character, bytes that are not UTF-8) and texts
// longer than their fields are bad too.
EntryField checkEntry(const Tournament& tournament, const PlayerEntry& entry);

// True when a click into the member-number field may keep the focus there: a sanctioned
// tournament in Change mode with a player's number in the number field.
bool memberFieldTakesFocus(const Tournament& tournament, RegisterMode mode,
                           const std::string& numberText);

// --- Enrolment rules ---------------------------------------------------------------------------

// True once a round is completed: the list is closed to new players.
bool enrolmentClosed(const Tournament& tournament);

// Shows "Too late to enrol new players" after a beep.
void showTooLateToEnrol(Services& services);

// True when the register holds playerCapacity players.
bool registerFull(const Tournament& tournament);

// Shows "Limit reached": with the information icon when the register is opened full, after a
// beep with the exclamation icon when the last place has just been taken.
void showLimitReached(const Tournament& tournament, Services& services, bool lastPlaceTaken);

// MakeMemberNumber: the member number given by the typed text (which has passed checkEntry).
// "1" gives the next JOE-number, "2" the next TEMP-number (a JOE-number once TEMP99 is given);
// the serial used is raised. Anything else is kept as typed.
std::string MakeMemberNumber(TournamentSetup& setup, const std::string& typed);

// --- "&Enter" ----------------------------------------------------------------------------------

// Enrols a new player from the fields: the checks, the late-enrolment question while round 1
// is drawn and not completed (which wipes round 1's pairing and saves it with the round state;
// nothing is changed when that save fails), the new record and Auto Save. Refuses with the
// register's own messages once a round is completed or the register is full.
EnterResult EnrolPlayer(Tournament& tournament, Services& services, const PlayerEntry& entry,
                        bool autoSave);

// Changes player p (the number field) from the fields: the checks, name, member number, rating
// (DefaultRating when his reservedNumber is set; 0 in an unrated tournament), Auto Save.
EnterResult ChangePlayer(Tournament& tournament, Services& services, const PlayerEntry& entry,
                         bool autoSave);

// Carries out the register's mode on the fields, as "&Enter" does, and shows the limit message
// when an enrolment has taken the last place. A full register refuses only new enrolments.
EnterResult EnterRegister(Tournament& tournament, Services& services, RegisterMode mode,
                          const PlayerEntry& entry, bool autoSave);

}  // namespace quorvane
