#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "reports/Grid.h"
#include "reports/PrintKeys.h"
#include "reports/Printout.h"

namespace quorvane {

// The tables of a round as both by-table outputs list them: from table 1 upward, Int(N / 2)
// steps at most, ending at the first table whose number or players are not all set.
std::vector<int> listedTables(const Tournament& tournament, int round);

// The player with the bye in the round (opponent 999 in the score sheet), 0 when none.
int byePlayer(const Tournament& tournament, int round);

// The result cell of a table: "0-0" for a stored 9/9, three blanks when there is no result yet,
// else the two results as entered ("6-3", "2-1").
std::string resultText(int resultA, int resultB);
// The result cell of a table of a round: as resultText, except that a typed 9-9 (stored as 9/9
// like a 0-0, see isNilResult) shows "9-9".
std::string tableResultText(const Tournament& tournament, int round, int table);

// True when the printout by table shows the players' points: the round is the current round,
// the current round is above 1 and the tournament is not over.
bool showsPointsColumns(const Tournament& tournament, int round);

// The PlayerKeys of a round, sorted: name (23), table (3, blank for the bye), own number (3),
// opponent number (3, "999" for the bye).
PrintKeys matchProgramPlayerKeys(const Tournament& tournament, int round);

// ShowMatchProgramByTable's grid (window frmM1), with the bye row first.
Grid MatchProgramByTableGrid(const Tournament& tournament, int round, const DateTime& now);

// ShowMatchProgramByPlayer's grid (window frmM2), one row per player by name.
Grid MatchProgramByPlayerGrid(const Tournament& tournament, int round, const DateTime& now);

// PrintMatchProgramByTable's pages.
Printout MatchProgramByTablePrintout(const Tournament& tournament, int round);

// PrintMatchProgramByPlayer's pages.
Printout MatchProgramByPlayerPrintout(const Tournament& tournament, int round);

}  // namespace quorvane
