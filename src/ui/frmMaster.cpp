/*
 * Shows the two sanctioned reports and the combined standings, each in a ReportWindow of its own
 * type that is filled with a grid built from the tournament. The two sanctioned windows get the
 * same fixed frame and scroll bars in their constructors. The combined standings are computed
 * first and then go to the printer or to a window, so that command can return null while the other
 * two return a reference.
 */
#include "ui/frmMaster.h"

#include "reports/DcReports.h"
#include "session/DoubleTournament.h"
#include "ui/Printing.h"

namespace quorvane {

namespace {

// A fixed-size window whose grid scrolls vertically only.
void fixWindow(ReportWindow& window) {
    window.fixBorder();
    window.Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar stays even when all rows fit, so the width left for the columns does not depend on
    // the number of rows.
    window.Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

}  // namespace

frmMaster::frmMaster(QWidget* owner) : ReportWindow("frmMaster", "DC Master List", owner) {
    fixWindow(*this);
}

frmMaster& frmMaster::ShowDCMasterList(QWidget* owner, const Tournament& tournament,
                                       Dialogs& dialogs, const DateTime& now) {
    // The qualified name is needed: inside the class, the member of the same name hides the
    // function that builds the grid. ShowDCReport below does the same.
    return showFixedSizeReport<frmMaster>(owner, quorvane::ShowDCMasterList(tournament, now),
                                          dialogs);
}

frmDCreport::frmDCreport(QWidget* owner)
    : ReportWindow("frmDCreport", "DC Tournament Report", owner) {
    fixWindow(*this);
}

frmDCreport& frmDCreport::ShowDCReport(QWidget* owner, const Tournament& tournament,
                                       Dialogs& dialogs, const DateTime& now) {
    return showFixedSizeReport<frmDCreport>(owner, quorvane::ShowDCReport(tournament, now),
                                            dialogs);
}

frmDouble::frmDouble(QWidget* owner) : ReportWindow("frmDouble", "Combined standings", owner) {
    useStandingsStyle();
}

frmDouble* CombinedStandingsCommand(QWidget* owner, const Tournament& tournament,
                                    Services& services, CombinedOutput output) {
    const bool display = output == CombinedOutput::Display;
    if (display) services.dialogs.setBusy(true);
    CombinedResult result = CombinedStandings(tournament, services);
    // The busy state ends before the result is looked at, so it is already off when a failure
    // message opens.
    if (display) services.dialogs.setBusy(false);
    if (!result.ok) {
        services.dialogs.message(result.failure);
        return nullptr;
    }
    if (!display) {
        printOnPrinter(printCombinedStandings(tournament, result), services.dialogs,
                       printFileName(tournament, services, "combined standings",
                                     tournament.roundState.roundsCompleted));
        return nullptr;
    }
    // Only this path returns a window; a failure and a printout both give nullptr.
    return &showFixedSizeReport<frmDouble>(
        owner, combinedStandingsGrid(tournament, result, services.clock.now()), services.dialogs);
}

}  // namespace quorvane
