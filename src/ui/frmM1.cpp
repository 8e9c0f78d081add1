/*
 * Fills the match program window that belongs to the owner with a grid made for one round, and
 * returns that window to the caller.
 */
#include "ui/frmM1.h"

#include "reports/MatchProgram.h"

namespace quorvane {

frmM1::frmM1(QWidget* owner) : ReportWindow("frmM1", "Match Program by table", owner) {}

frmM1& frmM1::ShowMatchProgramByTable(QWidget* owner, const Tournament& tournament, int round,
                                      Dialogs& dialogs, const DateTime& now) {
    frmM1& window = reportWindow<frmM1>(owner);
    window.showGrid(MatchProgramByTableGrid(tournament, round, now), dialogs, true);
    return window;
}

}  // namespace quorvane
