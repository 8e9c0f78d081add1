#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "reports/Grid.h"
#include "reports/Printout.h"

namespace quorvane {

// The tables of the round that have no result yet, in table order, from the tables the match
// program lists (the bye is no table).
std::vector<int> outstandingTables(const Tournament& tournament, int round);

// "7 of 64 tables still playing": the tables of the current round without a result, of all
// its tables.
std::string outstandingCount(const Tournament& tournament);

// The window of the tables still playing in the current round: a heading row, then one row a
// table: table, first player's number and name, second player's number and name. The caption
// names the count and the time of filling.
Grid OutstandingGrid(const Tournament& tournament, const DateTime& now);

// The printed list of the tables still playing: the count, then one line a table laid out as
// the match program by table prints it.
Printout OutstandingPrintout(const Tournament& tournament);

}  // namespace quorvane
