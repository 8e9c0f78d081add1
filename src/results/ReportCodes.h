#pragma once

#include <string_view>
#include <vector>

#include "model/Tournament.h"

namespace quorvane {

// --- The report codes of the tables: which are valid for the round being played -------------

// The characters of a report code: capitals and digits without the ones that look alike
// (0 O D Q, 1 I L, 2 Z, 5 S, 6 G, 8 B, U V).
inline constexpr std::string_view ReportCodeAlphabet = "ACEFHJKMNPRTWXY3479";
inline constexpr int ReportCodeLength = 6;

// The tables of the round that get a code: drawn, with two players (the bye has none).
bool isReportableTable(const Tournament& tournament, int round, int table);

// The code of the table in the current round, when it was made for the players now there.
const ReportCode* validReportCode(const Tournament& tournament, int table);

// validReportCode of every table at once, indexed by table (index 0 and tables without a valid
// code hold nullptr): one pass over the codes, for work on all tables.
std::vector<const ReportCode*> validReportCodes(const Tournament& tournament);
// The same for the codes of `venue` on the tournament's tables (pointers into venue.codes).
std::vector<const ReportCode*> validReportCodes(const Tournament& tournament,
                                                const VenueReports& venue);
// The table's entry of validReportCodes; nullptr for a table outside them.
inline const ReportCode* validCodeAt(const std::vector<const ReportCode*>& valid, int table) {
    return table >= 1 && static_cast<std::size_t>(table) < valid.size()
               ? valid[static_cast<std::size_t>(table)]
               : nullptr;
}

// True when the report still stands: its table has a valid code and no result yet.
bool reportStands(const Tournament& tournament, const TableReport& report);

}  // namespace quorvane
