#pragma once

#include "model/Tournament.h"
#include "platform/Dialogs.h"
#include "reports/Printout.h"

namespace quorvane {

// Prints a printout on a printer of the machine: SetUpPrinter (font dialog preset to Courier
// 10, then the print dialog, which also offers a PDF file), then the pages. A cancel or a
// printer error ends the printout silently; returns true when it was sent whole.
bool printOnPrinter(const Printout& printout, Dialogs& dialogs);

// Prints the result slips of a round in the same way, laid out for the page the chosen font
// and printer give.
bool printSlipsOnPrinter(const Tournament& tournament, int round, Dialogs& dialogs);

}  // namespace quorvane
