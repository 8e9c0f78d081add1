/*
 * Runs the player register: it checks the typed entry fields, then enrols, changes, deletes or
 * re-enters a player. EnterRegister is the entry point; it picks the action by mode and hands
 * deletion and re-entry on to functions declared elsewhere. Enrolment and change share checkEntry,
 * which must pass before MakeMemberNumber or ratingOf turns texts into stored values. Serials for
 * generated member numbers live in the tournament setup, so an automatic save writes the setup
 * together with the players. Questions and refusals come before the record is touched, and the
 * outcome travels back in an EnterResult.
 */
#include "session/PlayerRegister.h"

#include <string_view>

#include "model/TextFields.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "session/Deletion.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

// Highest serial of a TEMP-number (two digits).
constexpr int LastNoNumberSerial = 99;

// An empty text counts as blank too, since the search then finds nothing.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A text the quoted items of the players file can hold, of 1 to maxLength characters.
bool storable(std::string_view text, int maxLength) {
    // An empty text passes here; checkEntry tests the lower bounds of name and member number
    // itself. Length is counted by utf8Length after the validity check, not in bytes.
    return isValidUtf8(text) && !hasUnstorableCharacter(text) && utf8Length(text) <= maxLength;
}

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string trimLeadingBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// The other fields keep their defaults: player 0, no bad field, all flags false.
EnterResult result(EnterStatus status) {
    EnterResult r;
    r.status = status;
    return r;
}

EnterResult badField(EntryField field) {
    EnterResult r = result(EnterStatus::BadField);
    r.field = field;
    return r;
}

// The rating the fields give: as typed in a rated tournament (checked), 0 otherwise.
int ratingOf(const Tournament& tournament, const PlayerEntry& entry) {
    if (tournament.setup.rated != 1) return 0;
    // checkEntry demands the same bounds, so DefaultRating is the fallback only for an entry that
    // has not been checked.
    return parseInteger(entry.rating, LowestRating, 9999).value_or(DefaultRating);
}

// The first player already enrolled under the name, whatever the case of its letters and the
// blanks around it; 0 when there is none.
int playerOfName(const Tournament& tournament, const std::string& name) {
    // Names are compared by key: outer spaces cut, letters lowered. " Ann Lee " and "ann lee" give
    // the same key, while a doubled space inside the name makes a different one. A name of spaces
    // only gives an empty key.
    auto key = [](const std::string& text) {
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return std::string();
        const std::size_t last = text.find_last_not_of(' ');
        return asciiLower(std::string_view(text).substr(first, last - first + 1));
    };
    const std::string wanted = key(name);
    // There is no test of active() here, so a record that is no longer active still counts as a
    // holder of the name.
    for (const PlayerRecord& player : tournament.players) {
        if (key(player.name) == wanted) return player.number;
    }
    return 0;
}

// A second player of a name already enrolled is enrolled only when the director says so: two
// players may share a name, but a name typed twice is more often one player enrolled twice.
bool confirmSecondPlayerOfName(const Tournament& tournament, Services& services,
                               const std::string& name) {
    const int earlier = playerOfName(tournament, name);
    if (earlier == 0) return true;
    const std::string text = tournament.player(earlier).name + " is already player " +
                             std::to_string(earlier) + ". Enrol another " + name + "?";
    return services.dialogs.message(text, Buttons::YesNo, Icon::Question, "Enrolment") ==
           Button::Yes;
}

// Late enrolment while round 1 is drawn and not completed: the director confirms that round 1's
// pairing goes; its tables are cleared (its results stay for the next draw to clear) and the
// round state is saved with the match table. Returns false when cancelled or not saved.
bool wipeRoundOneForLateEnrolment(Tournament& tournament, Services& services) {
    // Nothing has been changed yet at this point, so any answer but OK can simply return.
    Button answer = services.dialogs.message(
        "A new enrolment now means that you have\nto draw round 1 again and the match\nprogram "
        "will be deleted.\nPlease confirm.",
        Buttons::OkCancel, Icon::Question, "Late enrolment");
    if (answer != Button::Ok) return false;
    // Both values are copied before the clearing, because the save works from the tournament in
    // memory and a failed save must be able to put them back.
    const MatchTable before = tournament.matchTable;
    const int roundBefore = tournament.roundState.currentRound;
    for (int table = 1; table <= tournament.tableCount(); ++table) {
        for (int item : {TableNumber, PlayerA, PlayerB})
            tournament.matchTable.set(1, item, table, 0);
    }
    // With round 1 undrawn again, a further enrolment no longer meets the condition in EnrolPlayer
    // and is not asked about the draw.
    tournament.roundState.currentRound = 0;
    if (!SaveFiles(tournament, services,
                   {TournamentFile::MatchTable, TournamentFile::RoundState})) {
        // The save failed, so table and round go back together; restoring one alone would leave a
        // drawn round without its tables, or the reverse.
        tournament.matchTable = before;
        tournament.roundState.currentRound = roundBefore;
        return false;
    }
    services.dialogs.message("Match program for round 1 has been deleted");
    return true;
}

}  // namespace

// The number shown is the one EnrolPlayer will give, as both take the record count plus 1: with 12
// records the field shows 13.
PlayerEntry resetEntry(const Tournament& tournament) {
    PlayerEntry entry;
    entry.number = std::to_string(tournament.playerRecordCount() + 1);
    if (tournament.setup.rated == 1) entry.rating = std::to_string(DefaultRating);
    return entry;
}

// Row r of the grid belongs to player r. The cells used are 1 for the name, 2 for the rating and 3
// for the member number; a row with too few cells yields empty texts instead of reading past its
// end.
std::optional<PlayerEntry> transferRow(const Tournament& tournament, int r,
                                       const std::vector<std::string>& rowCells) {
    if (!tournament.isPlayer(r)) return std::nullopt;
    auto cell = [&](std::size_t col) {
        return col < rowCells.size() ? rowCells[col] : std::string();
    };
    PlayerEntry entry;
    entry.number = std::to_string(r);
    entry.name = cell(1);
    if (tournament.setup.rated == 1) entry.rating = cell(2);
    if (tournament.setup.sanctioned == 1) {
        const PlayerRecord& player = tournament.player(r);
        // The cell is used only for an active player whose cell does not show the deletion mark.
        // Otherwise the mark itself would land in the field and could be stored as a member
        // number.
        entry.member = player.active() && cell(3) != DeletedCell ? trimLeadingBlanks(cell(3))
                                                                 : player.memberNumber;
    }
    return entry;
}

// Zero and negative numbers lie within the range, so a caller that needs a real player must also
// ask isPlayer.
std::optional<int> numberInField(const std::string& text) {
    return parseInteger(text, -9999, 9999);
}

// The order decides which field gets the focus when several are bad. Fields the tournament does
// not use are skipped, so leftover text in them cannot block an entry.
EntryField checkEntry(const Tournament& tournament, const PlayerEntry& entry) {
    if (!storable(entry.name, NameFieldLength) || utf8Length(entry.name) < 2 || isBlank(entry.name))
        return EntryField::Name;
    if (tournament.setup.sanctioned == 1) {
        const std::string& member = entry.member;
        if (!storable(member, MemberFieldLength) || member.empty() || isBlank(member))
            return EntryField::Member;
        // A single character is accepted only as one of the two codes MakeMemberNumber replaces:
        // "7" is bad, "17" is kept as typed.
        if (utf8Length(member) == 1 && member != "1" && member != "2") return EntryField::Member;
    }
    if (tournament.setup.rated == 1) {
        if (utf8Length(entry.rating) > RatingFieldLength ||
            !parseInteger(entry.rating, LowestRating, 9999))
            return EntryField::Rating;
    }
    return EntryField::None;
}

bool memberFieldTakesFocus(const Tournament& tournament, RegisterMode mode,
                           const std::string& numberText) {
    if (tournament.setup.sanctioned != 1 || mode != RegisterMode::Change) return false;
    auto p = numberInField(numberText);
    return p && tournament.isPlayer(*p);
}

// A round that is drawn but not completed does not close enrolment by itself; EnrolPlayer deals
// with that case by its own question.
bool enrolmentClosed(const Tournament& tournament) {
    return tournament.roundState.roundsCompleted > 0 || tournament.session.playerListClosed;
}

void showTooLateToEnrol(Services& services) {
    services.dialogs.beep();
    services.dialogs.message("Too late to enrol new players");
}

bool registerFull(const Tournament& tournament) {
    return tournament.playerRecordCount() >= tournament.setup.playerCapacity;
}

void showLimitReached(const Tournament& tournament, Services& services, bool lastPlaceTaken) {
    if (lastPlaceTaken) services.dialogs.beep();
    services.dialogs.message(
        "Sorry, no more players\nMaximum " + std::to_string(tournament.setup.playerCapacity) +
            " has been reached",
        Buttons::Ok, lastPlaceTaken ? Icon::Exclamation : Icon::Information, "Limit reached");
}

// With the serial at 7, "2" gives TEMP07 and leaves 8. After TEMP99 the serial is 100, the first
// test fails and "2" falls through to the JOE-numbers. Each call with a code uses up a serial, so
// call it only once the entry is certain to be stored.
std::string MakeMemberNumber(TournamentSetup& setup, const std::string& typed) {
    if (typed == "2" && setup.nextNoNumberSerial <= LastNoNumberSerial) {
        return "TEMP" + zeroPad(setup.nextNoNumberSerial++, 2);
    }
    if (typed == "1" || typed == "2") return "JOE" + zeroPad(setup.nextForgottenSerial++, 3);
    return typed;
}

EnterResult EnrolPlayer(Tournament& tournament, Services& services, const PlayerEntry& entry,
                        bool autoSave) {
    // The number field only has to hold some number; the new player's number comes from the record
    // count, not from this text.
    if (!numberInField(entry.number)) return result(EnterStatus::Ignored);
    if (enrolmentClosed(tournament)) {
        showTooLateToEnrol(services);
        return result(EnterStatus::Stopped);
    }
    if (registerFull(tournament)) {
        showLimitReached(tournament, services, false);
        return result(EnterStatus::Stopped);
    }
    if (EntryField bad = checkEntry(tournament, entry); bad != EntryField::None) {
        return badField(bad);
    }
    if (!confirmSecondPlayerOfName(tournament, services, entry.name)) {
        return result(EnterStatus::Stopped);
    }
    // This step comes last among the checks because it alone changes and saves something. Placed
    // earlier, a bad field or a declined name question could still cost the director the draw of
    // round 1.
    if (tournament.roundState.roundsCompleted == 0 && tournament.roundState.currentRound == 1 &&
        !wipeRoundOneForLateEnrolment(tournament, services)) {
        return result(EnterStatus::Stopped);
    }
    PlayerRecord record;
    // Taken before the record is appended, which keeps player numbers running on without gaps:
    // after 12 records the new one is 13.
    record.number = tournament.playerRecordCount() + 1;
    record.name = entry.name;
    if (tournament.setup.sanctioned == 1) {
        // Reached only after every refusal, so a cancelled enrolment uses up no serial.
        record.memberNumber = MakeMemberNumber(tournament.setup, entry.member);
    }
    record.rating = ratingOf(tournament, entry);
    tournament.players.push_back(record);
    if (autoSave) {
        // The setup goes along because MakeMemberNumber may have raised a serial in it.
        SaveFiles(tournament, services, {TournamentFile::Setup, TournamentFile::Players});
    }
    EnterResult done = result(EnterStatus::Done);
    done.player = record.number;
    done.rowChanged = true;
    return done;
}

// Unlike enrolment, this asks no question about a name already in use and does not look at the
// state of the rounds.
EnterResult ChangePlayer(Tournament& tournament, Services& services, const PlayerEntry& entry,
                         bool autoSave) {
    auto p = numberInField(entry.number);
    if (!p || !tournament.isPlayer(*p)) return result(EnterStatus::Ignored);
    if (EntryField bad = checkEntry(tournament, entry); bad != EntryField::None) {
        return badField(bad);
    }
    PlayerRecord& player = tournament.player(*p);
    player.name = entry.name;
    if (tournament.setup.sanctioned == 1) {
        // An existing number such as JOE004 comes back as typed; typing "1" or "2" replaces it
        // with a newly made one.
        player.memberNumber = MakeMemberNumber(tournament.setup, entry.member);
    }
    // For a player with a reservedNumber the typed rating must still pass checkEntry, but
    // DefaultRating is stored in its place.
    if (tournament.setup.rated == 1 && player.reservedNumber != 0) {
        player.rating = DefaultRating;
    } else {
        player.rating = ratingOf(tournament, entry);
    }
    if (autoSave) {
        SaveFiles(tournament, services, {TournamentFile::Setup, TournamentFile::Players});
    }
    EnterResult done = result(EnterStatus::Done);
    done.player = *p;
    done.rowChanged = true;
    return done;
}

EnterResult EnterRegister(Tournament& tournament, Services& services, RegisterMode mode,
                          const PlayerEntry& entry, bool autoSave) {
    EnterResult outcome;
    switch (mode) {
        case RegisterMode::None:
            return outcome;
        case RegisterMode::Enrol:
            outcome = EnrolPlayer(tournament, services, entry, autoSave);
            break;
        case RegisterMode::Change:
            outcome = ChangePlayer(tournament, services, entry, autoSave);
            break;
        case RegisterMode::Delete:
        case RegisterMode::Reentry: {
            auto p = numberInField(entry.number);
            // The default outcome is Ignored, so a number that is no player's does nothing and
            // shows no message.
            if (!p || !tournament.isPlayer(*p)) return outcome;
            outcome = mode == RegisterMode::Delete ? DeletePlayer(tournament, services, *p)
                                                   : ReenterPlayer(tournament, services, *p);
            break;
        }
    }
    // Asked after the record was added: with a capacity of 40, the 40th enrolment arrives here
    // with 40 records and sets full. An attempt in a register already full returns Stopped, so its
    // message is not followed by a second one.
    if (mode == RegisterMode::Enrol && outcome.status == EnterStatus::Done &&
        registerFull(tournament)) {
        showLimitReached(tournament, services, true);
        outcome.full = true;
    }
    return outcome;
}

}  // namespace quorvane
