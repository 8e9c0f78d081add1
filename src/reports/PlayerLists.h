#pragma once

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "reports/Grid.h"
#include "reports/PrintKeys.h"
#include "reports/Printout.h"

namespace quorvane {

// The NameKeys of every player record except those deleted before the start, sorted by name and
// then by number.
PrintKeys playersByNameKeys(const Tournament& tournament);

// ShowMasterList's grid (window vis_sp): every player record, deleted ones included.
Grid MasterListGrid(const Tournament& tournament, const DateTime& now);

// ShowPlayersByName's grid (window vis_sp): the players by name, drop-outs included.
Grid PlayersByNameGrid(const Tournament& tournament, const DateTime& now);

// PrintMasterList's pages.
Printout MasterListPrintout(const Tournament& tournament);

// PrintPlayersByName's pages.
Printout PlayersByNamePrintout(const Tournament& tournament);

}  // namespace quorvane
