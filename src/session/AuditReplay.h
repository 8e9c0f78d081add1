#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Printout.h"
#include "store/AuditLog.h"

namespace quorvane {

// The lines of the tournament's audit log as written (without their line ends); none when
// there is no log.
std::vector<std::string> auditLogLines(Services& services, const std::string& code);

// The printed audit log: its lines under the title "Audit log of <code>", on pages with the
// tournament's page heading.
Printout AuditLogPrintout(const Tournament& tournament, Services& services);

enum class ReplayOutcome {
    Same,       // the replay gives the logged tables
    Different,  // it does not: the verdict names the first table that differs
    Refused     // no replay could be made (no logged draw, no state before it)
};

struct ReplayVerdict {
    ReplayOutcome outcome = ReplayOutcome::Refused;
    std::string text;  // the verdict, one line
};

// Draws the logged round again from the tournament as it stood before that draw (before: its
// files as read back, the round not yet drawn), with the logged seed, and compares the tables.
// The draw is the one the draw window runs: the standings computed, the generator seeded.
ReplayVerdict ReplayFromState(Tournament before, const AuditDraw& logged);

// The replay of the last logged draw of the round, from the newest snapshot of the round history
// taken just before a draw of that round and not after the logged draw. Refused with a clear
// text when the log holds no draw of the round or the history no such snapshot.
ReplayVerdict ReplayDraw(Services& services, const std::string& code, int round);

}  // namespace quorvane
