/*
 * Builds the grid of one round's matches by player, puts it in the window kept for the owner, and
 * returns that window.
 */
#include "ui/frmM2.h"

#include "reports/MatchProgram.h"

namespace quorvane {

frmM2::frmM2(QWidget* owner) : ReportWindow("frmM2", "Match Program by player", owner) {}

frmM2& frmM2::ShowMatchProgramByPlayer(QWidget* owner, const Tournament& tournament, int round,
                                       Dialogs& dialogs, const DateTime& now) {
    frmM2& window = reportWindow<frmM2>(owner);
    window.showGrid(MatchProgramByPlayerGrid(tournament, round, now), dialogs);
    return window;
}

}  // namespace quorvane
