#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// Before an opening reads anything: finishes (or discards) an interrupted save of this
// tournament, so the files read are one whole set. A save that cannot be finished blocks this
// tournament only; its message says what happened and what the director can do, and false is
// returned. When the tournament is only shown (open for changes elsewhere) nothing is written:
// a commit file left there refuses the opening.
bool PrepareOpening(const Tournament& tournament, Services& services);

// The question of the desktop program after such a refusal.
std::string restoreQuestionText(const std::string& code);

// Goes back to the last complete set of the tournament after a save that cannot be finished
// (see restoreLastCompleteSet). Returns the lines telling what was done with each file, the
// last one saying the outcome; false when it could not be done (nothing was changed then, or
// the commit file still names one whole set).
bool RecoverTournament(Services& services, const std::string& code,
                       std::vector<std::string>& lines);

// Finishes an interrupted save of the tournament where it can; true when a commit file is left
// that cannot be finished, so that it blocks the tournament.
bool SaveIsBlocked(Services& services, const std::string& code);

}  // namespace quorvane
