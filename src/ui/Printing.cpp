#include "ui/Printing.h"

#include "reports/Slips.h"
#include "ui/QtPrinter.h"

namespace quorvane {

bool printOnPrinter(const Printout& printout, Dialogs& dialogs) {
    QtPrinter printer;
    return PrintReport(printout, printer, dialogs);
}

bool printSlipsOnPrinter(const Tournament& tournament, int round, Dialogs& dialogs) {
    QtPrinter printer;
    if (!SetUpPrinter(printer, dialogs)) return false;
    return sendPrintout(ResultSlipsPrintout(tournament, round, printer.capacity()), printer);
}

}  // namespace quorvane
