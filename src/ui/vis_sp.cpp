/*
 * Builds one of two player grids from the tournament and the given time and puts it into the
 * owner's vis_sp window, so opening one list replaces the other.
 */
#include "ui/vis_sp.h"

#include "reports/PlayerLists.h"

namespace quorvane {

vis_sp::vis_sp(QWidget* owner) : ReportWindow("vis_sp", "List of players sorted by name", owner) {}

vis_sp& vis_sp::ShowMasterList(QWidget* owner, const Tournament& tournament, Dialogs& dialogs,
                               const DateTime& now) {
    vis_sp& window = reportWindow<vis_sp>(owner);
    // The grid is built anew at each call.
    window.showGrid(MasterListGrid(tournament, now), dialogs);
    return window;
}

vis_sp& vis_sp::ShowPlayersByName(QWidget* owner, const Tournament& tournament, Dialogs& dialogs,
                                  const DateTime& now) {
    vis_sp& window = reportWindow<vis_sp>(owner);
    window.showGrid(PlayersByNameGrid(tournament, now), dialogs);
    return window;
}

}  // namespace quorvane
