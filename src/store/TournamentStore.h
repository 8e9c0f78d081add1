#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace quorvane {

// The files of a tournament, each named by the code and a suffix. PendingDrops ("drop.dat")
// exists only once a player has been marked to drop out after a round; ReportedResults
// ("repo.dat") once a round was drawn with report codes. The enumerators are named only as
// TournamentFile::..., so MatchTable and ScoreSheet here hide nothing, whatever GCC's -Wshadow
// says about the arrays' types of the same names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class TournamentFile {
    Setup,
    Players,
    MatchTable,
    RoundState,
    ScoreSheet,
    FinalTotals,
    PendingDrops,
    ReportedResults
};
#pragma GCC diagnostic pop

// Builds the six file names from tournament.code (upper-case code, lower-case suffix).
void BuildFileNames(Tournament& tournament);

// The name of a tournament file of any code, for example ("Y143", Setup) -> "Y143fast.dat".
std::string tournamentFileName(std::string_view code, TournamentFile file);

// --- The files kept for a code beside the six ----------------------------------------------
// Each is named by the code followed by its suffix (for example "Y143.lock"); the round history
// is a folder or several files whose names start with the code and "hist".
inline constexpr std::string_view LockFileSuffix = ".lock";         // the open tournament's lock
inline constexpr std::string_view JournalFileSuffix = "jour.dat";   // typed results not yet saved
inline constexpr std::string_view DropOutFileSuffix = "drop.dat";   // pending drop-outs
inline constexpr std::string_view HistoryFileSuffix = "hist";       // round history
inline constexpr std::string_view AuditFileSuffix = "audt.dat";     // audit log
inline constexpr std::string_view ClockFileSuffix = "clok.dat";     // round clock
inline constexpr std::string_view ReportedFileSuffix = "repo.dat";  // reported results
inline constexpr std::string_view PlayoffFileSuffix = "poff.dat";   // playoff results
inline constexpr std::string_view PublishFileSuffix = "publ.dat";   // publishing settings
inline constexpr std::array<std::string_view, 9> KeptFileSuffixes = {
    LockFileSuffix,  JournalFileSuffix,  DropOutFileSuffix, HistoryFileSuffix, AuditFileSuffix,
    ClockFileSuffix, ReportedFileSuffix, PlayoffFileSuffix, PublishFileSuffix};

// True when the folder holds any file of the code, whatever the case of its name: one of the six
// tournament files, a file kept for the code beside them (KeptFileSuffixes, any name that starts
// with the code and such a suffix), or its rating result file. A code for which this is true
// belongs to a tournament, even one that lost its round state file.
bool codeHasFiles(FileSystem& fs, const std::string& dir, std::string_view code);

// The journal of the results typed in the result window and not saved yet, for example
// ("Y143") -> "Y143jour.dat" (JournalFileSuffix). Every save of the match table and the score sheet
// together empties it (the file is removed): from then on the files hold every result it held.
std::string resultJournalName(std::string_view code);

// True when the typed text can be a tournament code: exactly four letters or digits. Anything
// else must never reach the file system.
bool isWellFormedCode(std::string_view code);

// --- The file layouts, as pure functions of the tournament (byte for byte, CR LF). -----------
std::string setupFileText(const TournamentSetup& setup);
std::string playersFileText(const Tournament& tournament);
std::string matchTableFileText(const Tournament& tournament);
std::string roundStateFileText(const RoundState& state);
std::string scoreSheetFileText(const Tournament& tournament);
std::string finalTotalsFileText(const Tournament& tournament);
// The rating result file "RQRV" + code + ".DAT", dated by the given moment.
std::string ratingFileText(const Tournament& tournament, const DateTime& moment);
std::string ratingFileName(std::string_view code);

// The bytes of one tournament file as the tournament in memory would write it.
std::string tournamentFileText(const Tournament& tournament, TournamentFile file);
// The same text, shared: the match table's and score sheet's are kept with the cells they were
// made of and given out again while those stay.
SharedText sharedTournamentFileText(const Tournament& tournament, TournamentFile file);

// --- The readers, as pure functions of the file's bytes. ------------------------------------
// Each takes the raw bytes (any line ends, a byte-order mark, Windows-1252 or UTF-8) and returns
// nullopt (or false) when the file takes its error path: an item missing, not a number where a
// number belongs, or out of its range.

// currentRound 0..20, roundsCompleted 0..currentRound, partnerCode padded or cut to four.
std::optional<RoundState> parseRoundStateText(std::string_view bytes);
// Items 1..16 must be readable, 17..23 become 0 when missing or unreadable. maxRounds must be
// 1..20 and rounds 0..maxRounds; pointsConversion outside 0/1 becomes 0; playerCapacity 998.
std::optional<TournamentSetup> parseSetupText(std::string_view bytes);
// Records until the end of the file or until capacity records are read. Each number must equal
// its record's position; names are cut to 23 characters; control characters become blanks.
std::optional<std::vector<PlayerRecord>> parsePlayersText(std::string_view bytes,
                                                          int capacity = ProgramCapacity);
// Read into the sized arrays of the tournament, for Int(N / 2) tables and N players. Return false
// when the file ends early or an item is unreadable (players outside 0..N, opponents outside
// 0..N and 999); the cells read before stay set.
bool parseMatchTableText(const std::string& bytes, Tournament& tournament);
bool parseScoreSheetText(const std::string& bytes, Tournament& tournament);
// The triples of the final totals file, read until the end of the file.
struct FinalTotal {
    int playerNumber = 0;
    int points = 0;
    int resistance = 0;
};
std::optional<std::vector<FinalTotal>> parseFinalTotalsText(std::string_view bytes);

// --- Saving ---------------------------------------------------------------------------------

// A set of files replaced all or nothing: after an interruption at any point the folder holds
// either every old file or every new one. A failed commit shows a critical message box, leaves
// the files byte for byte as they were, and returns false; nothing in memory is changed.
class SaveSet {
public:
    // The set belongs to the tournament of the files put (or, given, to that code).
    explicit SaveSet(Services& services, std::string owner = "");
    // Adds a file of the working directory (a name, not a path) with its new bytes.
    void put(const std::string& fileName, std::string bytes);
    void put(const std::string& fileName, SharedText bytes);
    // Adds a tournament file of the open tournament, as it stands in memory.
    void put(const Tournament& tournament, TournamentFile file);
    bool empty() const { return m_files.empty(); }
    // Saves the set; the texts are handed to the save, so a set is committed once.
    bool commit();

private:
    // Removes the result journal of every tournament whose match table and score sheet were
    // just saved together.
    void dropSavedJournals();

    Services& m_services;
    std::string m_owner;
    std::vector<std::pair<std::string, SharedText>> m_files;
};

// Saves the named files of the open tournament as one set. Returns false (after the message)
// when the save failed.
bool SaveFiles(Tournament& tournament, Services& services, std::vector<TournamentFile> files);

// The one save of the round data: recounts currentRound and roundsCompleted from the match
// table, recomputes the standings when a round became completed (or all rounds are), closes the
// player list when round 1 became completed, records the pending drop-outs of a completed round
// (with the players, setup and pending drop-out files), and saves the match table, the score
// sheet, the round state (and the final totals of a double tournament) together with alsoSave
// as one set (a failed set also takes the drop-outs back, so they are recorded by the next save);
// then, for a rated tournament, the rating result file. Returns false when the set was not saved
// (the files are as they were); a failed rating file has its own message and still returns true,
// since the tournament files are saved.
// A saved set is kept in the round history (store/History.h) when `what` says what happened
// (with the round it completed, if any), or else when the save completed a round; a snapshot
// that cannot be kept has its own message and still returns true.
bool RecountAndSave(Tournament& tournament, Services& services,
                    std::vector<TournamentFile> alsoSave = {}, const std::string& what = "");

// The save of End: the players file (when there are players), the setup file, and the round
// data through RecountAndSave when a round is drawn, as one set.
bool SaveAtEnd(Tournament& tournament, Services& services);

// --- Opening --------------------------------------------------------------------------------

enum class OpenOutcome {
    Opened,         // the tournament is loaded and its standings computed
    Refused,        // a message was shown; back to the start panel, nothing loaded
    ProgramMustEnd  // a fatal message was shown; the program ends at once without saving
};

// Code entry and opening: takes the typed code (any case; anything but four letters or digits is
// refused as an unknown code before it reaches the file system), finishes or discards an
// interrupted save of the working directory, reads the round state, makes the
// tournament-2 check, reads the setup and the data files, computes the standings and builds the
// page heading. Shows every message of the opening through services.dialogs.
OpenOutcome OpenTournament(Tournament& tournament, Services& services, std::string_view typedCode);

// The individual procedures of the opening; each shows its own messages.
bool ReadRoundState(Tournament& tournament, Services& services);
// Returns false when the program must end ("Tournament setup not found").
bool ReadSetup(Tournament& tournament, Services& services);
// Returns false when tournamentLoaded was cleared.
bool LoadTournamentData(Tournament& tournament, Services& services);

// Builds the page heading of the printouts from the name and the given moment.
std::string buildPageHeading(const std::string& name, const DateTime& moment);

// Recomputes validateResults from the setup (plain 3-1-0 best of 3).
bool computeValidateResults(const TournamentSetup& setup);

}  // namespace quorvane
