#include "ui/frmStilling.h"

#include "reports/StandingsReport.h"

namespace quorvane {

frmStilling::frmStilling(QWidget* owner) : ReportWindow("frmStilling", "Standings", owner) {
    useStandingsStyle();
}

frmStilling& frmStilling::ShowStandings(QWidget* owner, const Tournament& tournament,
                                        Dialogs& dialogs, const DateTime& now) {
    // The border is fixed at the size each fill gives the window.
    return showFixedSizeReport<frmStilling>(owner, StandingsGrid(tournament, now), dialogs);
}

}  // namespace quorvane
