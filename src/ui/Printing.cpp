#include "ui/Printing.h"

#include "ui/QtPrinter.h"

namespace quorvane {

bool printOnPrinter(const Printout& printout, Dialogs& dialogs) {
    QtPrinter printer;
    return PrintReport(printout, printer, dialogs);
}

}  // namespace quorvane
