/*
 * Names the PDF for a printout and runs print jobs, each on a QtPrinter that lives only for that
 * job. The suggested file is set on the printer before the dialogs run, so that they can offer it.
 */
#include "ui/Printing.h"

#include <QFileInfo>
#include <QPrinterInfo>

#include "reports/Slips.h"
#include "ui/QtPrinter.h"

namespace quorvane {

std::string printFileName(const Tournament& tournament, const Services& services,
                          const std::string& report, int round) {
    std::string name = tournament.code + " " + report;
    if (round > 0) name += " round " + std::to_string(round);
    return services.workPath(name + ".pdf");
}

void suggestPrintFile(QtPrinter& printer, const std::string& path) {
    if (path.empty()) return;
    const QString file = QString::fromStdString(path);
    QPrinter& qprinter = printer.qprinter();
    // Only the last suffix is dropped: "Y143 standings round 3.pdf" names the document "Y143
    // standings round 3".
    qprinter.setDocName(QFileInfo(file).completeBaseName());
    // With a printer of its own the machine prints on it unless the director chooses the file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) qprinter.setOutputFileName(file);
}

bool printOnPrinter(const Printout& printout, Dialogs& dialogs, const std::string& printFile) {
    QtPrinter printer;
    suggestPrintFile(printer, printFile);
    return PrintReport(printout, printer, dialogs);
}

bool printSlipsOnPrinter(const Tournament& tournament, int round, Dialogs& dialogs,
                         const std::string& printFile) {
    QtPrinter printer;
    suggestPrintFile(printer, printFile);
    if (!SetUpPrinter(printer, dialogs)) return false;
    // The slips are made only after the set-up, because the capacity they are laid out for depends
    // on the font and printer chosen there.
    return sendPrintout(ResultSlipsPrintout(tournament, round, printer.capacity()), printer);
}

}  // namespace quorvane
