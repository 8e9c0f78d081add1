#pragma once

#include <string>

#include "model/Tournament.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "reports/Printout.h"

namespace quorvane {

class QtPrinter;

// The PDF file offered when a printout goes to a file: in the tournament folder, named after
// the tournament, the report and, when given (above 0), the round: "Y143 standings round 3.pdf".
std::string printFileName(const Tournament& tournament, const Services& services,
                          const std::string& report, int round = 0);

// Offers the file to the print dialog of the printer: the dialog's "Print to File (PDF)" shows
// it, and it is chosen at once when the machine has no printer of its own. The dialog asks
// before it replaces a file that exists.
void suggestPrintFile(QtPrinter& printer, const std::string& path);

// Prints a printout on a printer of the machine: SetUpPrinter (font dialog preset to Courier
// 10, then the print dialog, which also offers a PDF file, suggested as printFile when given),
// then the pages. A cancel or a printer error ends the printout silently; returns true when it
// was sent whole.
bool printOnPrinter(const Printout& printout, Dialogs& dialogs, const std::string& printFile = "");

// Prints the result slips of a round in the same way, laid out for the page the chosen font
// and printer give.
bool printSlipsOnPrinter(const Tournament& tournament, int round, Dialogs& dialogs,
                         const std::string& printFile = "");

}  // namespace quorvane
