#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "store/History.h"

namespace quorvane {

// One line of the history list: the number, TAB, the moment as dd-mm-yyyy hh:mm, TAB, what
// happened.
std::string historyLine(const SnapshotInfo& info);

// The lines of the tournament's history, newest first.
std::vector<std::string> historyLines(Services& services, const std::string& code);

// What going back from the tournament `now` to the kept state loses, one line a loss ("Results
// of 12 tables in round 4 will be lost"); a single line saying so when nothing is lost.
std::vector<std::string> restoreLossLines(const Tournament& now, const Tournament& kept);

// Why tournament 1 of a double tournament may not go back: its tournament 2 has taken over its
// players and started. nullopt when nothing stands in the way.
std::optional<std::string> doubleTournamentRefusal(const Tournament& tournament,
                                                   Services& services);

enum class HistoryRestoreOutcome {
    Restored,   // the snapshot's set is the tournament's, reopened
    Refused,    // a message was shown; nothing changed
    Cancelled,  // the question was not answered OK; nothing changed
    Failed      // the save failed (after its message); the files are as they were
};

struct HistoryRestore {
    HistoryRestoreOutcome outcome = HistoryRestoreOutcome::Refused;
    std::vector<std::string> lines;  // what was restored (when restored)
};

// "Restore" of the history: asks for OK naming what will be lost, keeps the present state as a
// snapshot (so the restore can be undone), makes the snapshot's set the tournament's through the
// all-or-nothing save, notes it in the audit log where there is one, and reopens the tournament
// from its files. Shows every message through services.dialogs.
HistoryRestore RestoreFromHistory(Tournament& tournament, Services& services, int number);

}  // namespace quorvane
