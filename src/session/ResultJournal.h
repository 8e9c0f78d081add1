#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "session/ResultEntry.h"

namespace quorvane {

// Results typed in the result window are kept in memory until the window closes and saves.
// So that none is lost when the program dies before that, every accepted Enter that is not
// saved at once is appended to the tournament's result journal (resultJournalName), one line
// each in the item format of the tournament files:
//   current round, round, table, first player, second player, first digit, second digit
// and flushed to the device. Saving the match table and the score sheet removes the journal.

// Records the result of an accepted "&Enter" (decision.action is Record) with RecordResult and
// keeps it: with Auto Save the match table and the score sheet are saved; otherwise, or when
// that save failed (its message is shown), the result is appended to the journal. Returns the
// journal's failure when the result is only in memory.
IoResult RecordEnteredResult(Tournament& tournament, Services& services,
                             const EnterDecision& decision, bool autoSave);

// The text shown once when a result could not be written to the journal.
std::string journalFailureText(const IoResult& failure);
inline constexpr const char* JournalFailureTitle = "Result not secured";

// What the opening did with a journal left behind.
struct JournalRecovery {
    bool found = false;
    // Results recorded again that the saved files did not hold yet.
    int recovered = 0;
    // One line for every journal line that no longer applies.
    std::vector<std::string> skipped;
    bool saved = false;
};

inline constexpr const char* JournalRecoveryTitle = "Results recovered";

// Run right after a tournament is opened: when a journal is there, its results are taken, in
// order, through the checks of "&Enter" (IsValidResult among them) and recorded again with
// RecordResult, the round data is saved as the result window saves on closing, and the director
// is told how many results came back and which lines were skipped (one information box). A
// journal whose results the files hold already is removed without a word.
JournalRecovery RecoverResultJournal(Tournament& tournament, Services& services);

}  // namespace quorvane
