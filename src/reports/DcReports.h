#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "reports/Grid.h"
#include "reports/Printout.h"

namespace quorvane {

// The sanctioned master list window's grid: every player record, deleted ones included, with
// its member number and remark.
Grid ShowDCMasterList(const Tournament& tournament, const DateTime& now);

// The sanctioned tournament report window's grid: every reported match of rounds 1 to the
// current round, three a row. The grid always holds every row it fills.
Grid ShowDCReport(const Tournament& tournament, const DateTime& now);

// The printed master list.
Printout PrintDCMasterList(const Tournament& tournament);

// The printed tournament report: three matches a line; a round ends with an extra line end.
Printout PrintDCReport(const Tournament& tournament);

// The page top of every printed page: empty line, heading and page number, empty line, title,
// empty line, column heading, empty line.
std::vector<std::string> dcPageTop(const Tournament& tournament, int page, const std::string& title,
                                   const std::string& columnHeading);

}  // namespace quorvane
