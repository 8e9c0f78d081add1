#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "results/ReportCodes.h"

namespace quorvane {

// --- The report codes of a round and the results reported with them -------------------------
// Kept in "<CODE>repo.dat" beside the tournament files and saved in the same set as the round:
//   round, recordAgreed (0/1), number of codes
//   table, first player, second player, "CODE"        one line a code
//   number of reports
//   table, first digit, second digit, "when", "from"  one line a report, in the order they came

std::string reportedResultsFileName(std::string_view code);

// New codes, from the system's random source, for every reportable table of the round; the
// reports of the codes they replace are discarded. Every draw and redraw makes new ones.
void IssueReportCodes(Tournament& tournament, int round);

// Gives every reportable table of the current round that has no valid code one (for a round
// drawn before codes were kept, after the file could not be read, or for a table whose players
// changed, whose reports are then discarded). True when any was made.
bool IssueMissingReportCodes(Tournament& tournament);

// The file's bytes: the codes that are valid and the reports that stand.
std::string reportedResultsFileText(const Tournament& tournament);

// Reads the file's bytes: nullopt when an item is missing or unreadable, or a code is not
// ReportCodeLength characters of the alphabet. Codes and reports that no longer fit the
// tournament as loaded are left out.
std::optional<VenueReports> parseReportedResultsText(std::string_view bytes,
                                                     const Tournament& tournament);

// Reads the codes and reports at the opening. A missing file means none; an unreadable one is
// reported with a message and left as it is on disk until the next save replaces it.
void ReadReportedResults(Tournament& tournament, Services& services);

// Writes the file alone, atomically (a report kept before it is answered). False after the
// message when it could not be written.
bool SaveReportedResults(Tournament& tournament, Services& services);

}  // namespace quorvane
